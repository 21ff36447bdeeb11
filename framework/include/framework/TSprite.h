#pragma once

#include <cstdint>
#include <string>

namespace kelc::tv3du {

// A rectangle cut from an engine texture, placed in percent of the client area, with scale,
// rotation, an alpha fade and optional vertical bobbing. Copies share the texture, which
// belongs to the engine's texture list.
class TSprite {
public:
    TSprite() = default;
    TSprite(const TSprite&) = default;
    TSprite& operator=(const TSprite&) = default;
    virtual ~TSprite() = default;

    bool setTexture(const std::string& path, unsigned x, unsigned y, unsigned width, unsigned height);
    // Advances the fade and the bobbing; the colour becomes white with the current alpha.
    void update(float dt);
    void draw();
    float getWidth();
    float getHeight();
    void fadeIn();
    void fadeOut();

    int texture = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float srcX = 0.0f;
    float srcY = 0.0f;
    float srcWidth = 0.0f;
    float loadedWidth = 0.0f;
    float srcHeight = 0.0f;
    float loadedHeight = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    float centreFactor = 0.0f;
    std::uint32_t colour = 0xFFFFFFFF;
    float alpha = 255.0f;
    float maxAlpha = 255.0f;
    int fadeDirection = 0;
    float fadeSpeed = 800.0f;
    bool bobbing = false;
    float bobAmplitude = 0.3f;
    float bobAcceleration = 0.7f;
    float bobVelocity = 0.0f;
    float bobDirection = 1.0f;

private:
    void computeSize();
};

} // namespace kelc::tv3du
