/*
 * Puts a 2D layer behind the global screen pointer for one scope. The constructor saves the
 * window's current mode, writes the given size into it and then publishes a screen that the object
 * owns; the destructor undoes this. Two of these must not overlap, because the destructor sets the
 * pointer to null instead of restoring an earlier one.
 */
#pragma once

#include <memory>

#include "engine/CTVImmediate2D.h"
#include "engine/CTVTextureManager.h"
#include "framework/TScreen2D.h"
#include "framework/TWindow.h"

namespace fixture {

// TScreen2D::instance for the life of the object, at a given mode size, with a texture list;
// without a window its drawing goes nowhere.
class Screen {
public:
    Screen(int width, int height)
    {
        kelc::tv3du::TVideoMode& mode = kelc::tv3du::TWindow::instance.currentMode;
        savedMode_ = mode;
        mode.width = width;
        mode.height = height;
        screen_ = std::make_unique<kelc::tv3du::TScreen2D>();
        screen_->textureManager = std::make_unique<CTVTextureManager>();
        screen_->immediate2D = std::make_unique<CTVImmediate2D>();
        screen_->setActualResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
        kelc::tv3du::TScreen2D::instance = screen_.get();
    }
    ~Screen()
    {
        // Cleared before the screen is destroyed, so that the global pointer does not outlive the
        // object it refers to.
        kelc::tv3du::TScreen2D::instance = nullptr;
        screen_.reset();
        kelc::tv3du::TWindow::instance.currentMode = savedMode_;
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    kelc::tv3du::TScreen2D* operator->() const { return screen_.get(); }
    kelc::tv3du::TScreen2D& operator*() const { return *screen_; }

private:
    std::unique_ptr<kelc::tv3du::TScreen2D> screen_;
    kelc::tv3du::TVideoMode savedMode_;
};

} // namespace fixture
