#pragma once

#include "gl/Batch2D.h"
#include "gl/GlModel.h"
#include "gl/GlProgram.h"
#include "scene/SceneView.h"

#include <string>
#include <vector>

namespace gl {

class GlDevice;

// Draws a scene's view into the current frame: unlit, texture x object colour x vertex
// colour; opaque objects first, then blended ones from back to front. Objects outside the
// view and nodes the pose scales to nothing are not submitted. Each object's node matrices go
// into one buffer per frame, so an object's calls depend on its triangles, not its nodes.
class GlSceneRenderer : public tvscene::SceneRenderer {
public:
    explicit GlSceneRenderer(GlDevice& device);
    ~GlSceneRenderer() override;

    bool init(std::string& error);
    void drawScene(const tvscene::SceneView& view) override;

private:
    struct Visible {
        const tvscene::DrawItem* item;
        const GlModel* model;
        int base;  // first node matrix in the frame's buffer
    };

    const GlModel* modelOf(const tvscene::ModelData& model);
    void collect(const tvscene::SceneView& view);
    void draw(const Visible& v);
    // The group's triangles that belong to shown nodes, in runs of joined pieces.
    void drawShown(const GlModel::Group& group, const std::vector<bool>& shown, DrawStats& stats);
    void drawRun(const GlModel::NodeRange& run, DrawStats& stats);
    // Makes the program of a variant current with the object's uniforms; false when the
    // variant cannot be built.
    bool use(int key, const Visible& v);

    static constexpr int kTextured = 1;
    static constexpr int kAlphaTested = 2;
    static constexpr int kOpaque = 4;  // the opaque pass, which writes alpha 1
    static constexpr int kVariants = 8;

    struct Variant {
        GlProgram program;
        bool tried = false;  // a failed build is not tried again
        GLint base = -1;
        GLint color = -1;
        GLint alpha = -1;
    };

    bool build(int key, std::string& error);
    // The variant's program, built on first use; null when it cannot be built.
    Variant* variant(int key);

    GlDevice& device_;
    Variant variants_[kVariants];
    const Variant* current_ = nullptr;
    const tvscene::DrawItem* currentItem_ = nullptr;
    bool opaquePass_ = true;
    GLuint matrixBuffer_ = 0;
    GLuint matrixTexture_ = 0;
    std::vector<float> matrices_;
    std::vector<Visible> opaque_;
    std::vector<Visible> blended_;
    bool cullingOn_ = true;
};

} // namespace gl
