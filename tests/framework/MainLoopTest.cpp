/*
 * Runs the framework's main loop against a scripted host and recording states, with no window,
 * engine or real clock. The host takes one Step for each pumpMessage() call and answers the focus
 * and frame time queries from it, while clock readings come from a queue of their own. The tests
 * fill the script, let runMainLoop() return, and then compare what the host and the states noted
 * down.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/TMainLoop.h"

using kelc::tv3du::TEvent;
using kelc::tv3du::TEventsListener;
using kelc::tv3du::TMainLoopHost;
using kelc::tv3du::TStateManager;

namespace {

// Each pass of the loop takes one step: a message (or the quit message) or a free pass
// with a given focus, engine frame time and clock reading at the end of the pass.
struct Step {
    // Steps are built as Step{pump, active, frameTime}, so the order of these members matters.
    TMainLoopHost::Pump pump = TMainLoopHost::Pump::None;
    bool active = true;
    float frameTime = 16.0f;
};

class ScriptedHost : public TMainLoopHost {
public:
    std::deque<Step> steps;
    std::deque<unsigned> clock;
    std::vector<std::string> calls;
    Step currentStep;

    Pump pumpMessage() override
    {
        // A used-up script reads as a quit message, so a test without one still ends.
        if (steps.empty())
            return Pump::Quit;
        // Copied before it leaves the queue, because isActive() and frameTime() are asked about it
        // later in the same pass.
        currentStep = steps.front();
        steps.pop_front();
        return currentStep.pump;
    }
    bool isActive() const override { return currentStep.active; }
    float frameTime() override { return currentStep.frameTime; }
    void beginFrame() override { calls.push_back("begin"); }
    void presentFrame() override { calls.push_back("present"); }
    unsigned timeGetTime() override
    {
        // Once the readings run out the last one repeats, so time stands still; without any
        // readings it stays at 0.
        const unsigned now = clock.empty() ? last : clock.front();
        if (!clock.empty())
            clock.pop_front();
        last = now;
        return now;
    }

private:
    unsigned last = 0;
};

class RecordingState : public TEventsListener {
public:
    explicit RecordingState(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    std::vector<float> dts;
    std::vector<unsigned> mss;
    bool eventResult = true;
    bool updateResult = true;
    bool renderResult = true;
    TStateManager* switchOnUpdate = nullptr;
    std::string switchTo;

    bool onEvent(const TEvent* event) override
    {
        log_.push_back(name_ + " event " + std::to_string(event->a.i));
        return eventResult;
    }
    bool update(float dt, unsigned ms) override
    {
        log_.push_back(name_ + " update");
        dts.push_back(dt);
        mss.push_back(ms);
        // Switches in the middle of the update, before the loop goes on to render.
        if (switchOnUpdate != nullptr)
            switchOnUpdate->changeState(switchTo);
        return updateResult;
    }
    bool render() override
    {
        log_.push_back(name_ + " render");
        return renderResult;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

Step frame(float frameTime, bool active = true) { return Step{TMainLoopHost::Pump::None, active, frameTime}; }
Step messageStep() { return Step{TMainLoopHost::Pump::Handled, true, 0.0f}; }

struct MainLoopTest : ::testing::Test {
    ScriptedHost host;
    TStateManager states;
    std::vector<std::string> log;
    // Keeps a reference to log and therefore has to be declared after it.
    RecordingState play{"play", log};

    void makeCurrent(RecordingState& state, const std::string& name)
    {
        states.registerState(&state, name);
        states.changeState(name);
    }
};

} // namespace

TEST_F(MainLoopTest, MsIsOnePassBehindAndMessagesDoNotAdvanceTheClock)
{
    makeCurrent(play, "Play");
    // Two start readings, then one reading at the end of each pass without a message.
    host.clock = {1000, 1000, 1016, 1050, 1090};
    host.steps = {frame(16), messageStep(), messageStep(), frame(16), frame(16)};
    kelc::tv3du::runMainLoop(host, states);
    ASSERT_EQ(play.mss.size(), 3u);
    // The first frame gets 0, and each later one the time between the two readings before it: 1016
    // - 1000 = 16, then 1050 - 1016 = 34. The last reading, 1090, reaches no frame. Message steps
    // take no reading; otherwise these numbers would shift.
    EXPECT_EQ(play.mss[0], 0u);
    EXPECT_EQ(play.mss[1], 16u);
    EXPECT_EQ(play.mss[2], 34u);
}

TEST_F(MainLoopTest, FrameTimeClamps)
{
    struct Case {
        float frameTime;
        float dt;
    };
    // dt is the frame time in seconds, held between 0.001 and 0.1: 250 ms becomes 0.1, 0 becomes
    // 0.001 and 16 passes through as 0.016.
    const Case cases[] = {{250.0f, 0.1f}, {100.0f, 0.1f}, {99.0f, 0.099f}, {0.0f, 0.001f}, {16.0f, 0.016f}};
    makeCurrent(play, "Play");
    for (const Case& c : cases)
        host.steps.push_back(frame(c.frameTime));
    kelc::tv3du::runMainLoop(host, states);
    ASSERT_EQ(play.dts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(play.dts[i], cases[i].dt) << "frame time " << cases[i].frameTime;
}

TEST_F(MainLoopTest, UnfocusedPassesDrawNothingButAdvanceTheClock)
{
    makeCurrent(play, "Play");
    states.events.push_back(TEvent::withInts(kelc::tv3du::EventKeyDown, 65));
    host.clock = {0, 0, 10, 30, 60};
    host.steps = {frame(16, false), frame(16, false), frame(16)};
    kelc::tv3du::runMainLoop(host, states);
    // The event waits in the queue through both unfocused passes and is handed out in the first
    // focused one.
    EXPECT_EQ(log, (std::vector<std::string>{"play event 65", "play update", "play render"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "present"}));
    ASSERT_EQ(play.mss.size(), 1u);
    // The unfocused passes ended at 10 and 30, so the focused frame gets 20 and not the whole time
    // since the start.
    EXPECT_EQ(play.mss[0], 20u);
}

TEST_F(MainLoopTest, WithoutAStateFramesAreStillBegunAndPresented)
{
    host.steps = {frame(16), frame(16)};
    kelc::tv3du::runMainLoop(host, states);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"begin", "present", "begin", "present"}));
}

TEST_F(MainLoopTest, StateChangedInUpdateIsRenderedInTheSameFrame)
{
    RecordingState menu("menu", log);
    states.registerState(&menu, "Menu");
    makeCurrent(play, "Play");
    play.switchOnUpdate = &states;
    play.switchTo = "Menu";
    host.steps = {frame(16)};
    kelc::tv3du::runMainLoop(host, states);
    // The new state is rendered without having had an update of its own in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"play update", "menu render"}));
}

TEST_F(MainLoopTest, FalseFromAStateEndsTheLoop)
{
    struct Case {
        const char* name;
        bool event, update, render;
        // Events and updates run before beginFrame(), so a false from either leaves no host call.
        // A false from render comes after it and the frame is not presented.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"event", false, true, true, {}},
        {"update", true, false, true, {}},
        {"render", true, true, false, {"begin"}},
    };
    for (const Case& c : cases) {
        ScriptedHost scripted;
        TStateManager manager;
        std::vector<std::string> calls;
        RecordingState state("s", calls);
        state.eventResult = c.event;
        state.updateResult = c.update;
        state.renderResult = c.render;
        manager.registerState(&state, "S");
        manager.changeState("S");
        manager.events.push_back(TEvent::withInts(kelc::tv3du::EventKeyUp, 1));
        scripted.steps = {frame(16), frame(16)};
        kelc::tv3du::runMainLoop(scripted, manager);
        EXPECT_EQ(scripted.calls, c.calls) << c.name;
        // One of the two steps must be left, which shows that no second pass was started.
        EXPECT_EQ(scripted.steps.size(), 1u) << c.name << ": the loop went on after false";
    }
}

TEST_F(MainLoopTest, QuitMessageEndsTheLoop)
{
    makeCurrent(play, "Play");
    host.steps = {frame(16), Step{TMainLoopHost::Pump::Quit}, frame(16)};
    kelc::tv3du::runMainLoop(host, states);
    EXPECT_EQ(play.dts.size(), 1u);
    // The quit step is taken from the script, but the frame after it is not.
    EXPECT_EQ(host.steps.size(), 1u);
}
