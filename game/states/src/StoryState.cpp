/*
 * Shows the story pages one at a time, advancing on a mouse click or a timer, then hands over to
 * the menu. Entering loads the sprites and fades in the current page; update then drives the fade
 * and the timer, and a click and an expired timer both lead to showNextPage or leavePage. A run
 * that starts on page 0 goes on to page 1 and ends there. The page number survives leaving, so the
 * next visit after a finished run shows the ending page alone.
 */
#include "game/states/StoryState.h"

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

constexpr int kPageCount = 3;
constexpr int kEndingPage = 2;

// Reacts to the release of the button, so one press and release advances by one page.
bool isClick(const TEvent& event)
{
    return event.type == kelc::tv3du::EventMouseUp &&
           (event.a.i == kelc::tv3du::MouseLeft || event.a.i == kelc::tv3du::MouseRight);
}

} // namespace

StoryState::~StoryState() { pages.clear(); }

bool StoryState::resume()
{
    if (loaded)
        return true;
    if (!pages.loadFromScript("Data\\Scripts\\Story.dat")) {
        TLog::getInstance()->write("<StoryState: resume()> Unable to load script");
        return false;
    }
    loaded = true;
    return true;
}

void StoryState::onEnter(TEventsListener*)
{
    // The result is not needed here: if the current page has no sprite, update goes to the menu.
    resume();
    // Stays off for as long as this state is active; onLeave turns it on again.
    TScreen2D::instance->applyScale = false;
    for (int i = 0; i < kPageCount; ++i) {
        if (TSprite* sprite = pages.getSprite(static_cast<unsigned>(i))) {
            sprite->alpha = 0.0f;
            sprite->colour = 0x00FFFFFF;
        }
    }
    if (TSprite* sprite = currentPage())
        sprite->fadeIn();
    layout();
    timer = 0;
}

// Every page takes page 0's scale and is centred where page 0 is.
void StoryState::layout()
{
    TSprite* first = pages.getSprite(0);
    if (first == nullptr || first->loadedWidth <= 0.0f || first->loadedHeight <= 0.0f)
        return;
    const TScreen2D& screen = *TScreen2D::instance;
    const float scaleX = fullScreenScale(screen.actualWidth, first->loadedWidth, 0.0f);
    const float scaleY = fullScreenScale(screen.actualHeight, first->loadedHeight, 0.0f);
    for (int i = 0; i < kPageCount; ++i) {
        if (TSprite* sprite = pages.getSprite(static_cast<unsigned>(i))) {
            sprite->scaleX = scaleX;
            sprite->scaleY = scaleY;
        }
    }
    // The scale is set before the width is read. A width of 80 gives x = 50 - 40 = 10, which
    // leaves 10 on each side of a span of 100.
    const float x = 50.0f - first->getWidth() * 0.5f;
    const float y = 50.0f - first->getHeight() * 0.5f;
    for (int i = 0; i < kPageCount; ++i) {
        if (TSprite* sprite = pages.getSprite(static_cast<unsigned>(i))) {
            sprite->x = x;
            sprite->y = y;
        }
    }
}

bool StoryState::onEvent(const TEvent* event)
{
    if (event == nullptr || !isClick(*event))
        return true;
    if (page == 0)
        showNextPage();
    else
        leavePage();
    return true;
}

bool StoryState::update(float dt, unsigned ms)
{
    TSprite* sprite = currentPage();
    // A script without this page has nothing more to show.
    if (sprite == nullptr) {
        page = kEndingPage;
        fadingOut = false;
        changeState(kMenuStateName);
        return true;
    }
    // Must run before the fadingOut test, which waits for the sprite's fade to end.
    sprite->update(dt);
    if (fadingOut) {
        if (sprite->fadeDirection != 0)
            return true;
        // Page 2 is chosen only once page 1 has faded, so it never appears in this visit but is
        // the one the next visit opens with.
        if (page == 1)
            page = kEndingPage;
        fadingOut = false;
        changeState(kMenuStateName);
        return true;
    }
    timer += static_cast<int>(ms);
    if (timer < kPageTime)
        return true;
    if (page == 0)
        showNextPage();
    else
        leavePage();
    return true;
}

bool StoryState::render()
{
    TScreen2D& screen = *TScreen2D::instance;
    screen.beginFrame();
    if (TSprite* sprite = currentPage())
        sprite->draw();
    screen.immediate2D->End2D();
    return true;
}

void StoryState::onLeave(TEventsListener*)
{
    // Both go together: with loaded still true, resume would skip the script and leave the state
    // without pages.
    pages.clear();
    loaded = false;
    TScreen2D::instance->applyScale = true;
}

void StoryState::showNextPage()
{
    page = 1;
    if (TSprite* sprite = currentPage())
        sprite->fadeIn();
    timer = 0;
}

// Only starts the fade; update changes the state when it has finished.
void StoryState::leavePage()
{
    timer = 0;
    fadingOut = true;
    if (TSprite* sprite = currentPage())
        sprite->fadeOut();
}

TSprite* StoryState::currentPage() const { return pages.getSprite(static_cast<unsigned>(page)); }

} // namespace game
