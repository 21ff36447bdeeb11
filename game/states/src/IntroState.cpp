/*
 * Shows three logos cut from one picture, one after another, then changes to the story state. load
 * creates the sprites and prepares their slides; update runs the fades and calls the handler of
 * the current phase, which goes through 0, 3, 6 and 8. A handler whose time is up starts the exit
 * of its logo, and the first two start the next logo's entry with it, so two logos move at once in
 * phases 3 and 6. Leaving the state unloads the logos, after which update and render skip them.
 */
#include "game/states/IntroState.h"

#include <algorithm>
#include <vector>

#include "framework/TLog.h"
#include "framework/TScreen2D.h"
#include "game/states/FullScreenScale.h"
#include "game/states/StateNames.h"

namespace game {
namespace {

using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TLog;
using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;

constexpr const char* kIntroPicture = "Data\\Images\\Intro.png";
// Taken off the first logo's scale.
constexpr float kFirstLogoMargin = 0.02f;

struct LogoSource {
    unsigned x, y, width, height;
    const char* logName;
};

constexpr LogoSource kFirstLogo{446, 0, 1024, 768, "Publisher logo"};
constexpr LogoSource kSecondLogo{1, 1, 446, 633, "Producer logo"};
constexpr LogoSource kThirdLogo{0, 772, 800, 400, "Publisher logo 2"};

// Creates the sprite in its field at once, so a failed load leaves it to unload.
bool loadLogo(std::unique_ptr<TSprite>& logo, const LogoSource& source)
{
    logo = std::make_unique<TSprite>();
    if (logo->setTexture(kIntroPicture, source.x, source.y, source.width, source.height))
        return true;
    TLog::getInstance()->write("<IntroState: load()> %s loading FAILED", source.logName);
    return false;
}

void startFade(TSprite& logo, float speed, bool in)
{
    logo.fadeSpeed = speed;
    if (in)
        logo.fadeIn();
    else
        logo.fadeOut();
}

} // namespace

// Covers rate * dt of the distance left, so the slide slows as it nears target. From 100 towards
// 20 with rate * dt at 0.25 it goes to 80, then 65. The cap at 1 makes a long frame land on the
// target instead of overshooting it.
float IntroMotion::step(float dt)
{
    value += (target - value) * std::min(rate * dt, 1.0f);
    return value;
}

bool IntroState::load()
{
    if (!loadLogo(logoFirst, kFirstLogo) || !loadLogo(logoThird, kThirdLogo) || !loadLogo(logoSecond, kSecondLogo))
        return false;
    logoSecond->x = 50.0f - logoSecond->getWidth() * 0.5f;
    logoSecond->y = 0.0f - logoSecond->getHeight();
    layout();
    startFade(*logoFirst, fadeInSpeed, true);
    const float secondHeight = logoSecond->getHeight();
    const float thirdWidth = logoThird->getWidth();
    // The slide runs from just above the screen to the centre: a height of 60 gives -60 to 50 - 30
    // = 20.
    motionSecond = {-secondHeight, 50.0f - secondHeight * 0.5f, slideRate};
    motionThird = {-thirdWidth, 50.0f - thirdWidth * 0.5f, slideRate};
    logoSecond->fadeSpeed = fadeInSpeed;
    return true;
}

// The first logo is drawn without the layer scale; the others keep it.
void IntroState::layout()
{
    TScreen2D& screen = *TScreen2D::instance;
    // The first logo is measured with the same setting render draws it with, so that the centring
    // holds on screen.
    screen.applyScale = false;
    logoFirst->scaleX = fullScreenScale(screen.actualWidth, logoFirst->loadedWidth, kFirstLogoMargin);
    logoFirst->scaleY = fullScreenScale(screen.actualHeight, logoFirst->loadedHeight, kFirstLogoMargin);
    logoFirst->x = 50.0f - logoFirst->getWidth() * 0.5f;
    logoFirst->y = 50.0f - logoFirst->getHeight() * 0.5f;
    screen.applyScale = true;
    motionFirst = {100.0f, logoFirst->x, slideRate};
    // Parks the third logo to the left until phase 6, when its x comes from motionThird, which
    // starts at minus its width.
    logoThird->x = -100.0f;
    logoThird->y = 50.0f - logoThird->getHeight() * 0.5f;
}

bool IntroState::onEvent(const TEvent*) { return true; }

bool IntroState::update(float dt, unsigned ms)
{
    if (!logoFirst || !logoSecond || !logoThird)
        return true;
    logoFirst->update(dt);
    logoSecond->update(dt);
    logoThird->update(dt);
    switch (phase) {
    case 0: updateFirstPhase(dt, ms); break;
    case 3: updateSecondPhase(dt, ms); break;
    case 6: updateThirdPhase(dt, ms); break;
    case 8: updateLastPhase(dt, ms); break;
    default: break;
    }
    return true;
}

// The first logo slides in from the right and fades in, then sinks away and fades out.
void IntroState::updateFirstPhase(float dt, unsigned ms)
{
    TScreen2D& screen = *TScreen2D::instance;
    screen.applyScale = false;
    logoFirst->x = motionFirst.step(dt);
    const float centre = 50.0f - logoFirst->getWidth() * 0.5f;
    // The slide comes from the right, so an x at or below the centre means it has arrived; value
    // is pinned too, so the next step starts from there.
    if (logoFirst->x <= centre) {
        logoFirst->x = centre;
        motionFirst.value = centre;
    }
    if (phaseOver(ms, phaseTime)) {
        phase = 3;
        // The same motion now drives y instead of x, from where the logo stands to the bottom edge
        // at 100; updateSecondPhase steps it.
        motionFirst = {logoFirst->y, 100.0f, slideRate};
        logoSecond->fadeIn();
        startFade(*logoFirst, fadeOutSpeed, false);
    }
    screen.applyScale = true;
}

// The second logo drops in from the top, then leaves to the right.
void IntroState::updateSecondPhase(float dt, unsigned ms)
{
    logoSecond->y = motionSecond.step(dt);
    logoFirst->y = motionFirst.step(dt);
    if (!phaseOver(ms, phaseTime))
        return;
    phase = 6;
    motionSecond = {logoSecond->x, 100.0f, slideRate};
    startFade(*logoSecond, fadeOutSpeed, false);
    startFade(*logoThird, fadeInSpeed, true);
}

// The third logo slides in from the left, then sinks away.
void IntroState::updateThirdPhase(float dt, unsigned ms)
{
    logoThird->x = motionThird.step(dt);
    logoSecond->x = motionSecond.step(dt);
    if (!phaseOver(ms, phaseTime))
        return;
    phase = 8;
    motionThird = {logoThird->y, 100.0f, slideRate};
    startFade(*logoThird, fadeOutSpeed, false);
}

void IntroState::updateLastPhase(float dt, unsigned ms)
{
    logoThird->y = motionThird.step(dt);
    if (phaseOver(ms, phaseTime / 6))
        changeState(kStoryStateName);
}

// Adds ms at every call, so a handler may ask only once per update. What runs past length is
// dropped: with a length of 3000, 2990 + 20 ends the phase and the next starts from 0, not 10.
bool IntroState::phaseOver(unsigned ms, int length)
{
    timer += static_cast<int>(ms);
    if (timer < length)
        return false;
    timer = 0;
    return true;
}

bool IntroState::render()
{
    TScreen2D& screen = *TScreen2D::instance;
    screen.beginFrame();
    screen.applyScale = false;
    if (logoFirst)
        logoFirst->draw();
    screen.applyScale = true;
    if (logoSecond)
        logoSecond->draw();
    if (logoThird)
        logoThird->draw();
    screen.immediate2D->End2D();
    return true;
}

void IntroState::onLeave(TEventsListener*) { unload(); }

// The logos are cut from one picture: each distinct texture is deleted once.
void IntroState::unload()
{
    std::vector<int> deleted;
    for (std::unique_ptr<TSprite>* logo : {&logoFirst, &logoSecond, &logoThird}) {
        if (!*logo)
            continue;
        const int texture = (*logo)->texture;
        if (texture != 0 && std::find(deleted.begin(), deleted.end(), texture) == deleted.end()) {
            TScreen2D::instance->textureManager->DeleteTexture(texture);
            deleted.push_back(texture);
        }
        // The emptied pointer makes a second unload, as when release follows onLeave, pass over
        // this logo.
        logo->reset();
    }
}

} // namespace game
