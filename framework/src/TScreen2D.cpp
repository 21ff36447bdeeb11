/*
 * Draws textured quads and queued text on a layer where positions are percentages of the screen
 * and one scale, derived from a design resolution, serves both axes. beginFrame takes the window's
 * current size, recomputes the scale and opens the 2D pass. drawTexture then draws at once through
 * quadFor, while queueText holds its items until flushText. init creates the engine objects and so
 * must come before drawing; destroy releases them together with the shared instance.
 */
#include "framework/TScreen2D.h"

#include "framework/TLog.h"
#include "framework/TWindow.h"

#include "engine/CTVImmediate2D.h"
#include "engine/CTVMathLibrary.h"
#include "engine/CTVScreen2DText.h"
#include "engine/CTVTextureManager.h"

namespace kelc::tv3du {

TScreen2D* TScreen2D::instance = nullptr;

// The third value becomes fitMode: 0 scales by width, 1 by height. The 4:3 sizes here use height,
// the wider ones width.
const std::array<TScreen2D::FitRow, 9> TScreen2D::fitTable{{
    {800, 600, 1},
    {1024, 768, 1},
    {1280, 720, 0},
    {1280, 960, 1},
    {1366, 768, 0},
    {1440, 900, 0},
    {1600, 1200, 1},
    {1920, 1080, 0},
    {1920, 1200, 0},
}};

TScreen2D::TScreen2D()
{
    takeModeSize();
    // Serves until init looks the size up in fitTable.
    setScale(actualHeight / designHeight);
    texts.reserve(16);
}

TScreen2D::~TScreen2D() = default;

void TScreen2D::takeModeSize()
{
    const TVideoMode& mode = TWindow::instance.currentMode;
    actualWidth = static_cast<float>(mode.width);
    actualHeight = static_cast<float>(mode.height);
}

void TScreen2D::setScale(float scale)
{
    scaleX = scale;
    scaleY = scale;
}

void TScreen2D::init()
{
    immediate2D = std::make_unique<CTVImmediate2D>();
    text2D = std::make_unique<CTVScreen2DText>();
    textureManager = std::make_unique<CTVTextureManager>();
    mathLibrary = std::make_unique<CTVMathLibrary>();
    immediate2D->SetBlendingMode(true, 1);
    immediate2D->SetAlphaTest(false, 128);
    takeModeSize();
    lookupFitMode();
    text2D->NormalFont_Create("", "Arial", 38, false, false, false);
}

void TScreen2D::destroy()
{
    TScreen2D* screen = instance;
    if (screen == nullptr)
        return;
    // The textures go while their manager still exists; it is null when init has not run.
    if (screen->textureManager)
        screen->textureManager->DeleteAllTextures(true);
    screen->textureManager.reset();
    screen->text2D.reset();
    screen->immediate2D.reset();
    screen->mathLibrary.reset();
    delete screen;
    instance = nullptr;
}

// Needs an exact match of both sizes. A size outside the table leaves fitMode and the scale as
// they were, which is why setActualResolution sets a width-based scale before calling this.
void TScreen2D::lookupFitMode()
{
    for (const FitRow& row : fitTable) {
        if (static_cast<float>(row.width) != actualWidth || static_cast<float>(row.height) != actualHeight)
            continue;
        fitMode = row.fitMode;
        setScale(fitMode == 0 ? actualWidth / designWidth : actualHeight / designHeight);
        return;
    }
}

void TScreen2D::setActualResolution(unsigned width, unsigned height)
{
    actualWidth = static_cast<float>(width);
    actualHeight = static_cast<float>(height);
    setScale(actualWidth / designWidth);
    lookupFitMode();
    TLog::getInstance()->write("<TScreen2D: setActualResolution()> Changing resolution to %f x %f",
                               actualWidth, actualHeight);
}

void TScreen2D::beginFrame()
{
    // The window's mode replaces any size given to setActualResolution, but the fitMode found
    // there stays in use for the scale.
    takeModeSize();
    setScale(fitMode == 0 ? actualWidth / designWidth : actualHeight / designHeight);
    if (immediate2D)
        immediate2D->Begin2D();
}

TQuad TScreen2D::quadFor(int texture, std::uint32_t colour, float x, float y, float srcX, float srcY,
                        float srcWidth, float srcHeight, float sizeScaleX, float sizeScaleY, float angle,
                        float centreFactor) const
{
    const TV_TEXTURE info = textureManager->GetTextureInfo(texture);
    const float tw = static_cast<float>(info.Width);
    const float th = static_cast<float>(info.Height);
    const float s = scaleX;
    TQuad quad;
    quad.texture = texture;
    quad.colour = colour;
    // Source pixels become fractions of the texture: srcX 64 and srcWidth 128 in a 256-wide
    // texture give u1 0.25 and u2 0.75.
    quad.u1 = srcX / tw;
    quad.v1 = srcY / th;
    quad.u2 = (srcX + srcWidth) / tw;
    quad.v2 = (srcY + srcHeight) / th;
    // Percent to pixels: x 50 on a 1280-wide screen gives 640.
    quad.x = x * 0.01f * actualWidth;
    quad.y = y * 0.01f * actualHeight;
    const float sizeFactor = applyScale ? s : 1.0f;
    quad.width = srcWidth * sizeScaleX * sizeFactor;
    quad.height = srcHeight * sizeScaleY * sizeFactor;
    quad.angle = angle;
    // The rotation centre uses the layer's scale whether or not sizes do.
    quad.centreX = srcWidth * s * sizeScaleX * centreFactor;
    quad.centreY = srcHeight * s * sizeScaleY * centreFactor;
    return quad;
}

void TScreen2D::drawTexture(int texture, std::uint32_t colour, float x, float y, float srcX, float srcY,
                            float srcWidth, float srcHeight, float sizeScaleX, float sizeScaleY, float angle,
                            float centreFactor)
{
    const TQuad q = quadFor(texture, colour, x, y, srcX, srcY, srcWidth, srcHeight, sizeScaleX, sizeScaleY, angle,
                            centreFactor);
    // An optional recording of what is drawn; quads are appended here and not cleared.
    if (drawnQuads != nullptr)
        drawnQuads->push_back(q);
    immediate2D->DrawTexture(q.texture, q.x, q.y, q.width, q.height, q.angle, q.centreX, q.centreY, q.colour,
                             q.colour, q.colour, q.colour, q.u1, q.v1, q.u2, q.v2);
}

// Overwrites slots left from earlier flushes before growing the list. Only the first textCount
// items are live; the ones behind them are stale.
void TScreen2D::queueText(const std::string& text, float x, float y, std::uint32_t colour)
{
    const auto slot = static_cast<std::size_t>(textCount);
    if (slot < texts.size())
        texts[slot] = TextItem{text, x, y, colour};
    else
        texts.push_back(TextItem{text, x, y, colour});
    textCount = static_cast<int>(slot) + 1;
}

// Percentages turn into pixels here rather than in queueText, so the screen size at the flush
// decides. Resetting textCount alone keeps the slots for reuse.
void TScreen2D::flushText()
{
    for (int i = 0; i < textCount; ++i) {
        const TextItem& item = texts[static_cast<std::size_t>(i)];
        text2D->NormalFont_DrawText(item.text, item.x * 0.01f * actualWidth, item.y * 0.01f * actualHeight,
                                    item.colour, 0);
    }
    textCount = 0;
}

} // namespace kelc::tv3du
