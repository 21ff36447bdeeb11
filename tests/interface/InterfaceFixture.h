#pragma once

// A 2D layer that stands without a window, for the interface tests.

#include <memory>

#include "engine/CTVImmediate2D.h"
#include "engine/CTVTextureManager.h"
#include "framework/TScreen2D.h"
#include "framework/TSprite.h"
#include "framework/TWindow.h"

namespace fixture {

// TScreen2D::instance for the life of the object at a mode size; drawing goes nowhere.
class Screen {
public:
    Screen(int width, int height)
    {
        kelc::tv3du::TVideoMode& mode = kelc::tv3du::TWindow::instance.currentMode;
        savedMode_ = mode;
        mode.width = width;
        mode.height = height;
        screen_ = new kelc::tv3du::TScreen2D();
        screen_->textureManager = std::make_unique<CTVTextureManager>();
        screen_->immediate2D = std::make_unique<CTVImmediate2D>();
        screen_->setActualResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
        kelc::tv3du::TScreen2D::instance = screen_;
    }
    ~Screen()
    {
        kelc::tv3du::TScreen2D::instance = nullptr;
        delete screen_;
        kelc::tv3du::TWindow::instance.currentMode = savedMode_;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

private:
    kelc::tv3du::TScreen2D* screen_;
    kelc::tv3du::TVideoMode savedMode_;
};

// A sprite with a source rectangle of the given pixel size and no texture; on the 1920 x 1200
// screen 12 pixels of height are 1 percent.
inline kelc::tv3du::TSprite sizedSprite(float width, float height)
{
    kelc::tv3du::TSprite sprite;
    sprite.srcWidth = width;
    sprite.srcHeight = height;
    sprite.loadedWidth = width;
    sprite.loadedHeight = height;
    return sprite;
}

} // namespace fixture
