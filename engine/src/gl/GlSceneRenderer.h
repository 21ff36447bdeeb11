#pragma once

#include "gl/GlProgram.h"
#include "scene/SceneView.h"

#include <string>
#include <vector>

namespace gl {

class GlDevice;

// Draws a scene's view into the current frame: unlit, texture x object colour x vertex
// colour; opaque objects first, then blended ones from back to front.
class GlSceneRenderer : public tvscene::SceneRenderer {
public:
    explicit GlSceneRenderer(GlDevice& device);
    ~GlSceneRenderer() override;

    bool init(std::string& error);
    void drawScene(const tvscene::SceneView& view) override;

private:
    void drawItem(const tvscene::SceneView& view, const tvscene::DrawItem& item);
    void drawPart(const tvscene::SceneView& view, const tvscene::DrawPart& part);

    GlDevice& device_;
    GlProgram program_;
    GLint mvpLocation_ = -1;
    GLint colorLocation_ = -1;
    GLint alphaLocation_ = -1;
    GLint opaqueLocation_ = -1;
    std::vector<const tvscene::DrawItem*> blended_;
    bool cullingOn_ = true;
};

} // namespace gl
