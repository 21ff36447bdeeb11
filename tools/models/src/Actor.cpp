/*
 * Builds a tree of named parts and resolves it at a frame: a part's local pose is carried through
 * its parents to a world matrix, which flatten uses to merge the meshes into one.
 */
#include "modelkit/Actor.h"

namespace modelkit {

int Actor::add(const std::string& name, int parent, Mesh mesh, const Pose& rest)
{
    nodes_.push_back({name, parent, std::move(mesh), rest, {}});
    return static_cast<int>(nodes_.size()) - 1;
}

void Actor::animate(int node, Animation animation)
{
    nodes_[node].animation = std::move(animation);
}

Pose Actor::poseAt(int node, float frame) const
{
    const Node& n = nodes_[node];
    // An animation replaces the rest pose outright; the two are not combined.
    return n.animation ? n.animation(frame) : n.rest;
}

Mat4 Actor::worldAt(int node, float frame) const
{
    const Mat4 local = poseAt(node, frame).matrix();
    const int parent = nodes_[node].parent;
    return parent < 0 ? local : worldAt(parent, frame) * local;
}

Mesh Actor::flatten(float frame) const
{
    Mesh all;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        all.place(nodes_[i].mesh, worldAt(static_cast<int>(i), frame));
    return all;
}

}  // namespace modelkit
