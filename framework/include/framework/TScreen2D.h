#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CTVImmediate2D.h"
#include "engine/CTVMathLibrary.h"
#include "engine/CTVScreen2DText.h"
#include "engine/CTVTextureManager.h"

namespace kelc::tv3du {

struct TextItem {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    std::uint32_t colour = 0;
};

// One textured rectangle as the engine draws it: pixels of the client area, rotation about
// corner + centre, texture coordinates from the source rectangle.
struct TQuad {
    int texture = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float angle = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    std::uint32_t colour = 0;
    float u1 = 0.0f;
    float v1 = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};

// The one 2D layer over the 3D scene. Positions are percent of the client area; sizes are
// pixels of a 1920 x 1200 design screen times one scale chosen for the actual resolution.
class TScreen2D {
public:
    struct FitRow {
        int width;
        int height;
        int fitMode; // 0: scale by width, 1: scale by height
    };
    static const std::array<FitRow, 9> fitTable;

    static TScreen2D* instance;

    TScreen2D();
    ~TScreen2D();
    TScreen2D(const TScreen2D&) = delete;
    TScreen2D& operator=(const TScreen2D&) = delete;

    void init();
    // Releases every texture, the layer and what it holds; instance becomes null.
    static void destroy();

    void setActualResolution(unsigned width, unsigned height);
    void lookupFitMode();
    void beginFrame();
    // The rectangle that drawTexture hands to the engine.
    TQuad quadFor(int texture, std::uint32_t colour, float x, float y, float srcX, float srcY, float srcWidth,
                  float srcHeight, float scaleX, float scaleY, float angle, float centreFactor) const;
    void drawTexture(int texture, std::uint32_t colour, float x, float y, float srcX, float srcY,
                     float srcWidth, float srcHeight, float scaleX, float scaleY, float angle,
                     float centreFactor);
    void queueText(const std::string& text, float x, float y, std::uint32_t colour);
    void flushText();

    std::unique_ptr<CTVImmediate2D> immediate2D;
    std::unique_ptr<CTVScreen2DText> text2D;
    std::unique_ptr<CTVTextureManager> textureManager;
    std::unique_ptr<CTVMathLibrary> mathLibrary;
    float designWidth = 1920.0f;
    float designHeight = 1200.0f;
    float actualWidth = 0.0f;
    float actualHeight = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool applyScale = true;
    int fitMode = 0;
    std::vector<TextItem> texts;
    int textCount = 0;
    // When set, drawTexture also appends every quad here, so a frame's layout can be checked
    // without a device.
    std::vector<TQuad>* drawnQuads = nullptr;

private:
    void setScale(float scale);
    void takeModeSize();
};

} // namespace kelc::tv3du
