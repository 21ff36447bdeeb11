#pragma once

// Controls the program's one screen fade (a black overlay drawn by CTVEngine::PresentFrame).
// Every CTVGraphicEffect object addresses the same fade. Timed by the wall clock.
class CTVGraphicEffect {
public:
    // Brightens from black over `milliseconds`, starting from black whatever was shown.
    void FadeIn(float milliseconds);
    // Darkens to black over `milliseconds`; once finished the screen stays black until a fade-in.
    void FadeOut(float milliseconds);
    // True while no fade transition is running.
    bool IsFadeFinished() const;
};
