/*
 * Checks how TStateManager registers states, switches between them, delivers queued events and
 * translates window messages into events. LoggingState writes each registration, change and event
 * callback into one log shared by the states of a test, so comparing the log checks both the calls
 * and their order across states. Messages go through translateMessage into the events vector, and
 * dispatchEvents hands them to the current state from the back, newest first. A state may change
 * the current state or queue more events while it handles one, and the later tests fix what
 * happens then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TScreen2D.h"
#include "framework/TStateManager.h"
#include "platform/Messages.h"

using namespace kelc::tv3du;

namespace {

// Records callbacks as "name action (other state)"; events are logged as "type:value" with the
// numeric event type, e.g. "play event 5:3" for a key-up with value 3. The log is held by
// reference and must outlive the state.
class LoggingState : public TEventsListener {
public:
    LoggingState(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void onRegistered(TEventsListener* current) override { log_.push_back(name_ + " registered" + suffix(current)); }
    void onUnregistered(TEventsListener* current) override
    {
        log_.push_back(name_ + " unregistered" + suffix(current));
    }
    void onLeave(TEventsListener* next) override { log_.push_back(name_ + " leave" + suffix(next)); }
    void onEnter(TEventsListener* previous) override { log_.push_back(name_ + " enter" + suffix(previous)); }
    // Logs first, so the entry comes before the leave and enter lines that changeState adds.
    // queueOnEvent is cleared after one use; otherwise each delivery would queue another event and
    // dispatchEvents would never run out. The result is false for the event whose value equals
    // stopOn.
    bool onEvent(const TEvent* event) override
    {
        log_.push_back(name_ + " event " + std::to_string(event->type) + ":" + std::to_string(event->a.i));
        if (changeOnEvent != nullptr)
            changeOnEvent->changeState(changeTo);
        if (queueOnEvent != nullptr) {
            queueOnEvent->events.push_back(TEvent::withInts(EventKeyDown, 9));
            queueOnEvent = nullptr;
        }
        return event->a.i != stopOn;
    }
    bool update(float, unsigned) override { return true; }
    bool render() override { return true; }

    const std::string& name() const { return name_; }
    int stopOn = -1;
    TStateManager* changeOnEvent = nullptr;
    std::string changeTo;
    TStateManager* queueOnEvent = nullptr;  // queues one key-down 9 during the next event

private:
    // dynamic_cast of a null pointer gives null, so having no other state is logged as "(none)".
    static std::string suffix(TEventsListener* other)
    {
        auto* state = dynamic_cast<LoggingState*>(other);
        return state == nullptr ? " (none)" : " (" + state->name() + ")";
    }

    std::string name_;
    std::vector<std::string>& log_;
};

// log is declared before the two states that refer to it, so it is built before them and destroyed
// after them.
struct StateManagerTest : ::testing::Test {
    TStateManager manager;
    std::vector<std::string> log;
    LoggingState menu{"menu", log};
    LoggingState play{"play", log};
};

} // namespace

TEST_F(StateManagerTest, NamesAreWholeAndCaseSensitive)
{
    manager.registerState(&menu, "Menu state");
    manager.registerState(&play, "Menu state"); // same name: first registration kept
    manager.registerState(&play, "menu state"); // differs in case: a second state
    manager.registerState(nullptr, "Nothing");
    EXPECT_EQ(manager.names, (std::vector<std::string>{"Menu state", "menu state"}));
    EXPECT_EQ(manager.states, (std::vector<TEventsListener*>{&menu, &play}));

    // An unknown name changes nothing, so current is still null here. The log below shows that the
    // duplicate name and the null state caused no onRegistered call either.
    manager.changeState("MENU STATE");
    EXPECT_EQ(manager.current, nullptr);
    manager.changeState("menu state");
    EXPECT_EQ(manager.current, &play);
    EXPECT_EQ(log, (std::vector<std::string>{"menu registered (none)", "play registered (none)", "play enter (none)"}));
}

TEST_F(StateManagerTest, ChangeCallsLeaveThenEnterAndTakesEffectAtOnce)
{
    manager.registerState(&menu, "Menu");
    manager.registerState(&play, "Play");
    manager.changeState("Menu");
    manager.changeState("Play");
    // Changing to the state that is already current still runs leave and enter, with the state
    // itself as the other one. The unknown "Shop" after it calls nothing and keeps Play.
    manager.changeState("Play");
    manager.changeState("Shop");
    EXPECT_EQ(manager.current, &play);
    EXPECT_EQ(log, (std::vector<std::string>{"menu registered (none)", "play registered (none)", "menu enter (none)",
                                             "menu leave (play)", "play enter (menu)", "play leave (play)",
                                             "play enter (play)"}));
}

TEST_F(StateManagerTest, UnregisterKeepsTheCurrentStateAndTheOrder)
{
    LoggingState shop("shop", log);
    manager.registerState(&menu, "Menu");
    manager.registerState(&play, "Play");
    manager.registerState(&shop, "Shop");
    manager.changeState("Play");
    log.clear();
    // Unregistering drops the name but doesn't leave the state: no onLeave is logged and current
    // still points to it, so the object must stay alive after this.
    manager.unregisterState("Play");
    manager.unregisterState("Intro");
    EXPECT_EQ(manager.current, &play);
    EXPECT_EQ(manager.names, (std::vector<std::string>{"Menu", "Shop"}));
    EXPECT_EQ(log, (std::vector<std::string>{"play unregistered (play)"}));
}

TEST_F(StateManagerTest, EventsGoNewestFirstAndFalseLeavesOlderOnesQueued)
{
    manager.events.push_back(TEvent::withInts(EventMouseDown, 1));
    manager.events.push_back(TEvent::withInts(EventMouseUp, 2));
    manager.events.push_back(TEvent::withInts(EventKeyUp, 3));
    EXPECT_TRUE(manager.dispatchEvents()); // no current state: they wait
    EXPECT_EQ(manager.events.size(), 3u);

    manager.registerState(&play, "Play");
    manager.changeState("Play");
    log.clear();
    play.stopOn = 2;
    EXPECT_FALSE(manager.dispatchEvents());
    // Event 3 is delivered, then event 2, whose false result ends the dispatch. The refused event
    // has been taken off the queue as well, so just event 1 remains for a later call.
    EXPECT_EQ(log, (std::vector<std::string>{"play event 5:3", "play event 7:2"}));
    ASSERT_EQ(manager.events.size(), 1u);
    EXPECT_EQ(manager.events.front().type, EventMouseDown);
}

TEST_F(StateManagerTest, StateChangedByAnEventReceivesTheRemainingEvents)
{
    manager.registerState(&menu, "Menu");
    manager.registerState(&play, "Play");
    manager.changeState("Menu");
    menu.changeOnEvent = &manager;
    menu.changeTo = "Play";
    manager.events.push_back(TEvent::withInts(EventKeyUp, 1));
    manager.events.push_back(TEvent::withInts(EventKeyUp, 2));
    log.clear();
    EXPECT_TRUE(manager.dispatchEvents());
    // The current state is read again for each event: menu gets event 2 and switches, so event 1
    // goes to play in the same dispatch.
    EXPECT_EQ(log, (std::vector<std::string>{"menu event 5:2", "menu leave (play)", "play enter (menu)",
                                             "play event 5:1"}));
    EXPECT_TRUE(manager.events.empty());
}

TEST_F(StateManagerTest, EventQueuedDuringDeliveryIsDeliveredOnceAndTheOthersStay)
{
    manager.registerState(&play, "Play");
    manager.changeState("Play");
    manager.events.push_back(TEvent::withInts(EventKeyUp, 1));
    manager.events.push_back(TEvent::withInts(EventKeyUp, 2));
    play.queueOnEvent = &manager;
    log.clear();
    EXPECT_TRUE(manager.dispatchEvents());
    // The new event lands at the back and is therefore next, ahead of the older 1. An event has to
    // leave the queue before its delivery: popping the back afterwards would drop the 9 and
    // deliver 2 again.
    EXPECT_EQ(log, (std::vector<std::string>{"play event 5:2", "play event 4:9", "play event 5:1"}));
    EXPECT_TRUE(manager.events.empty());
}

TEST(TranslateMessage, IntegerEvents)
{
    using platform::makeLParam;
    struct Case {
        unsigned message;
        std::uint32_t wParam;
        int type;
        int a;
    };
    // Characters keep the low 16 bits, so 0x12345 becomes 0x2345. The wheel distance is the signed
    // high word of wParam divided by 120 and cut towards zero: -250 gives -2, and -60 gives 0 but
    // still queues an event.
    const Case cases[] = {
        {platform::WM_CHAR, 0x12345u, EventChar, 0x2345},
        {platform::WM_KEYDOWN, 27, EventKeyDown, 27},
        {platform::WM_KEYUP, 13, EventKeyUp, 13},
        {platform::WM_LBUTTONDOWN, 0, EventMouseDown, MouseLeft},
        {platform::WM_RBUTTONDOWN, 0, EventMouseDown, MouseRight},
        {platform::WM_MBUTTONDOWN, 0, EventMouseDown, MouseMiddle},
        {platform::WM_LBUTTONUP, 0, EventMouseUp, MouseLeft},
        {platform::WM_RBUTTONUP, 0, EventMouseUp, MouseRight},
        {platform::WM_MBUTTONUP, 0, EventMouseUp, MouseMiddle},
        {platform::WM_MOUSEWHEEL, makeLParam(0, static_cast<std::uint16_t>(-120)), EventMouseWheel, -1},
        {platform::WM_MOUSEWHEEL, makeLParam(0, static_cast<std::uint16_t>(-60)), EventMouseWheel, 0},
        {platform::WM_MOUSEWHEEL, makeLParam(0, 360), EventMouseWheel, 3},
        {platform::WM_MOUSEWHEEL, makeLParam(0, static_cast<std::uint16_t>(-250)), EventMouseWheel, -2},
        {platform::WM_CLOSE, 0, EventClose, 0},
    };
    for (const Case& c : cases) {
        TStateManager manager;
        // The 5,6 in lParam must not leak into the event; b is expected to be 0 for these
        // messages.
        ASSERT_TRUE(manager.translateMessage(c.message, c.wParam, makeLParam(5, 6))) << c.message;
        ASSERT_EQ(manager.events.size(), 1u);
        const TEvent& event = manager.events.back();
        EXPECT_EQ(event.type, c.type) << c.message;
        EXPECT_EQ(event.a.i, c.a) << c.message;
        EXPECT_EQ(event.b.i, 0) << c.message;
    }
}

TEST(TranslateMessage, MouseMoveInPercentOfTheLayerAndResizeInPixels)
{
    TScreen2D screen;
    screen.actualWidth = 800.0f;
    screen.actualHeight = 600.0f;
    // translateMessage finds the layer through the global instance, which points at a local object
    // during this test.
    TScreen2D* const saved = TScreen2D::instance;
    TScreen2D::instance = &screen;

    TStateManager manager;
    EXPECT_TRUE(manager.translateMessage(platform::WM_MOUSEMOVE, 0, platform::makeLParam(400, 150)));
    EXPECT_TRUE(manager.translateMessage(platform::WM_SIZE, 0, platform::makeLParam(1024, 768)));
    EXPECT_FALSE(manager.translateMessage(platform::WM_SYSKEYDOWN, 18, 0));
    EXPECT_FALSE(manager.translateMessage(platform::WM_QUIT, 0, 0));
    // Restored before the ASSERT below, which could return early and leave the global pointing at
    // a destroyed screen.
    TScreen2D::instance = saved;

    ASSERT_EQ(manager.events.size(), 2u);
    EXPECT_EQ(manager.events[0].type, EventMouseMove);
    // 400 of 800 is 50% and 150 of 600 is 25%; the resize below keeps its pixels. The two refused
    // messages add nothing to the queue.
    EXPECT_FLOAT_EQ(manager.events[0].a.f, 50.0f);
    EXPECT_FLOAT_EQ(manager.events[0].b.f, 25.0f);
    EXPECT_EQ(manager.events[1].type, EventResize);
    EXPECT_FLOAT_EQ(manager.events[1].a.f, 1024.0f);
    EXPECT_FLOAT_EQ(manager.events[1].b.f, 768.0f);
}
