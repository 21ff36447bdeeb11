/*
 * Holds one fade in the globals and works out its progress from the clock at each query, so
 * nothing has to advance it. Starting a fade replaces the one before.
 */
#include "engine/CTVGraphicEffect.h"

#include <algorithm>

#include "scene/Globals.h"
#include "scene/SceneView.h"

namespace {

void startFade(tvscene::FadeState::Kind kind, float milliseconds)
{
    tvscene::FadeState& fade = tvscene::globals().fade;
    fade.kind = kind;
    fade.startMs = tvscene::nowMs();
    // Zero, negative and NaN lengths become 0, which fadeProgress treats as over before it would
    // divide.
    fade.durationMs = milliseconds > 0.0f ? milliseconds : 0.0f;
}

// 0 at the start of the running fade, 1 once it is over.
float fadeProgress(const tvscene::FadeState& fade)
{
    if (fade.durationMs <= 0.0f)
        return 1.0f;
    const float elapsed = static_cast<float>(tvscene::nowMs() - fade.startMs);
    // After 500 ms of 2000 this is 0.25, so fadeAlpha gives 0.75 fading in and 0.25 fading out.
    return std::clamp(elapsed / fade.durationMs, 0.0f, 1.0f);
}

}  // namespace

void CTVGraphicEffect::FadeIn(float milliseconds)
{
    startFade(tvscene::FadeState::Kind::In, milliseconds);
}

void CTVGraphicEffect::FadeOut(float milliseconds)
{
    startFade(tvscene::FadeState::Kind::Out, milliseconds);
}

bool CTVGraphicEffect::IsFadeFinished() const
{
    const tvscene::FadeState& fade = tvscene::globals().fade;
    return fade.kind == tvscene::FadeState::Kind::None || fadeProgress(fade) >= 1.0f;
}

float tvscene::fadeAlpha()
{
    const FadeState& fade = globals().fade;
    switch (fade.kind) {
    case FadeState::Kind::In:
        return 1.0f - fadeProgress(fade);
    case FadeState::Kind::Out:
        return fadeProgress(fade);
    case FadeState::Kind::None:
        break;
    }
    return 0.0f;
}
