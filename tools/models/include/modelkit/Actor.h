#pragma once

#include "modelkit/Mesh.h"

#include <functional>
#include <string>
#include <vector>

namespace modelkit {

constexpr int kFramesPerSecond = 30;

// A node's pose at a (fractional) frame of the actor's one timeline.
using Animation = std::function<Pose(float frame)>;

struct Node {
    std::string name;
    int parent = -1;
    Mesh mesh;
    Pose rest;
    Animation animation;  // empty: the node holds its rest pose
};

// A hierarchy of meshes moved by keyframes over frames 0 .. lastFrame.
class Actor {
public:
    explicit Actor(int lastFrame) : lastFrame_(lastFrame) {}

    int add(const std::string& name, int parent, Mesh mesh, const Pose& rest = {});
    void animate(int node, Animation animation);

    int lastFrame() const { return lastFrame_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    std::vector<Node>& nodes() { return nodes_; }

    Pose poseAt(int node, float frame) const;
    Mat4 worldAt(int node, float frame) const;
    // The whole actor at one frame, merged into one mesh.
    Mesh flatten(float frame) const;

private:
    int lastFrame_;
    std::vector<Node> nodes_;
};

}  // namespace modelkit
