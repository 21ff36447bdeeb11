/*
 * Keeps one textured rectangle placed in percent of the screen, with an alpha fade and an optional
 * vertical bob. setTexture chooses the image and its source rectangle, update advances the fade
 * and rebuilds colour from alpha, and draw hands the result to TScreen2D::instance, which must
 * exist for loading, measuring and drawing.
 */
#include "framework/TSprite.h"

#include <cmath>

#include "framework/TScreen2D.h"

#include "engine/CTVTextureManager.h"

namespace kelc::tv3du {

namespace {


float layerScale(const TScreen2D& screen) { return screen.applyScale ? screen.scaleX : 1.0f; }

} // namespace

bool TSprite::setTexture(const std::string& path, unsigned x_, unsigned y_, unsigned width_, unsigned height_)
{
    TScreen2D& screen = *TScreen2D::instance;
    const int loaded = screen.textureManager->LoadTexture(path, "", -1, -1, TV_COLORKEY_NONE, true);
    // A failed load leaves the previous texture and sizes in place.
    if (loaded == 0)
        return false;
    texture = loaded;
    srcX = static_cast<float>(x_);
    srcY = static_cast<float>(y_);
    srcWidth = static_cast<float>(width_);
    srcHeight = static_cast<float>(height_);
    loadedWidth = srcWidth;
    loadedHeight = srcHeight;
    const float s = layerScale(screen);
    // Size in percent of the screen: 256 pixels on a 1024-wide screen at scale 1 give 25.
    width = srcWidth * 100.0f / screen.actualWidth * s;
    height = srcHeight * 100.0f / screen.actualHeight * s;
    return true;
}

void TSprite::computeSize()
{
    const TScreen2D& screen = *TScreen2D::instance;
    const float s = layerScale(screen);
    width = scaleX * srcWidth * 100.0f / screen.actualWidth * s;
    height = scaleY * srcHeight * 100.0f / screen.actualHeight * s;
}

float TSprite::getWidth()
{
    // Computed anew on each call, as the screen's size or scale may have changed.
    computeSize();
    return width;
}

float TSprite::getHeight()
{
    computeSize();
    return height;
}

void TSprite::draw()
{
    TScreen2D::instance->drawTexture(texture, colour, x, y, srcX, srcY, srcWidth, srcHeight, scaleX, scaleY,
                                     angle, centreFactor);
}

void TSprite::fadeIn()
{
    // Only a fade from rest starts at the end value; reversing a running fade continues from the
    // current alpha without a jump.
    if (fadeDirection == 0)
        alpha = 0.0f;
    fadeDirection = 1;
}

void TSprite::fadeOut()
{
    if (fadeDirection == 0)
        alpha = maxAlpha;
    fadeDirection = -1;
}

void TSprite::update(float dt)
{
    alpha += fadeSpeed * static_cast<float>(fadeDirection) * dt;
    if (alpha >= maxAlpha) {
        alpha = maxAlpha;
        fadeDirection = 0;
    } else if (alpha <= 0.0f) {
        alpha = 0.0f;
        fadeDirection = 0;
    }
    // Alpha goes into the top byte above white: 128 gives 0x80FFFFFF. This needs maxAlpha to be at
    // most 255.
    colour = (static_cast<std::uint32_t>(static_cast<int>(alpha)) << 24) + 0xFFFFFFu;

    if (!bobbing)
        return;
    bobVelocity += dt * bobAcceleration * bobDirection;
    y += bobVelocity;
    if (std::fabs(bobVelocity) >= bobAmplitude)
        bobDirection = -bobDirection;
}

} // namespace kelc::tv3du
