/*
 * Steps a StoryState by hand, with 16 ms updates and mouse events, and checks which page it shows,
 * how long each stays, where it is placed and when it hands over to the menu. The fixture writes a
 * script of three pages, loads it and registers both the story and a visit counter under the names
 * used for changing state. Tests then enter the story by name and watch its page counter: 0 and 1
 * belong to the first visit, 2 to later ones. Leaving drops the loaded pages, and the next entry
 * reads the script again.
 */
#include "game/states/StoryState.h"

#include "StatesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using game::StoryState;
using kelc::tv3du::TEvent;

namespace {

// Registering during static initialisation puts the environment in place before the tests run.
// GoogleTest owns the object, so the pointer is not deleted here.
[[maybe_unused]] auto* const kPrivateFolder = ::testing::AddGlobalTestEnvironment(new fixture::PrivateFolder);

// A Story.dat of `count` pages, each a width x height rectangle of one small picture.
void writeStory(int count, int width = 1024, int height = 768)
{
    fixture::writePicture("Data/Images/Story.tga", 8, 8);
    std::string text;
    // Position 7, 9 is not a centred place, so the layout test would notice pages left where the
    // script puts them.
    for (int i = 0; i < count; ++i)
        text += "[Page " + std::to_string(i) + "]\nTexture filename=Data\\Images\\Story.tga\nTexture x=0\n"
                "Texture y=0\nTexture width=" + std::to_string(width) + "\nTexture height=" +
                std::to_string(height) + "\nPosition x=7\nPosition y=9\n\n";
    fixture::writeFile("Data/Scripts/Story.dat", text);
}

class StoryStateTest : public fixture::StateTest {
protected:
    void SetUp() override
    {
        // The base set-up clears the textures and creates the screen, and the script has to be on
        // disk before resume() reads it.
        StateTest::SetUp();
        writeStory(3);
        ASSERT_TRUE(story.resume());
        enroll(story, "Story state");
        enroll(next, "Menu state");
    }

    // Frames of 16 ms until the menu is entered or limitMs have passed; the time it took.
    int runUntilMenu(int limitMs = 60000)
    {
        // Comparing with the count at the start, not with zero, lets a test call this again for a
        // second visit.
        const int before = next.entered;
        int elapsed = 0;
        while (next.entered == before && elapsed < limitMs) {
            story.update(0.016f, 16);
            elapsed += 16;
        }
        // The frame that enters the menu is counted. On a timeout the result is at least limitMs,
        // which fails the callers' checks.
        return elapsed;
    }
    void click(int button)
    {
        const TEvent release = TEvent::withInts(kelc::tv3du::EventMouseUp, button);
        EXPECT_TRUE(story.onEvent(&release));
    }
    kelc::tv3du::TSprite& page(int index) { return *story.pages.getSprite(static_cast<unsigned>(index)); }

    StoryState story;
};

TEST_F(StoryStateTest, FirstVisitShowsTwoPagesForTenSecondsEachThenFadesToTheMenu)
{
    enter("Story state");
    EXPECT_FALSE(screen->applyScale);
    EXPECT_EQ(page(0).fadeDirection, 1);
    EXPECT_EQ(page(0).alpha, 0.0f);

    int elapsed = 0;
    // Ten seconds are 625 frames of 16 ms, so the tolerance is one frame.
    while (story.page == 0 && elapsed < 60000) {
        story.update(0.016f, 16);
        elapsed += 16;
    }
    EXPECT_NEAR(elapsed, 10000, 16);
    EXPECT_EQ(page(0).alpha, 255.0f);
    EXPECT_EQ(page(1).fadeDirection, 1);

    elapsed += runUntilMenu();
    // 255 alpha at 800 per second: about 0.32 s of fading out after the second page's time.
    EXPECT_NEAR(elapsed, 20320, 40);
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(current(), &next);
    // Page 2 is kept for the next visit, although the pages themselves are released on leaving.
    EXPECT_EQ(story.page, 2);
    EXPECT_FALSE(story.fadingOut);
    EXPECT_TRUE(story.pages.sprites.empty());
    EXPECT_FALSE(story.loaded);
    EXPECT_TRUE(screen->applyScale);
}

TEST_F(StoryStateTest, OnlyLeftAndRightReleasesTurnThePage)
{
    const std::vector<std::tuple<TEvent, int>> cases = {
        {TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseLeft), 1},
        {TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseRight), 1},
        {TEvent::withInts(kelc::tv3du::EventMouseUp, kelc::tv3du::MouseMiddle), 0},
        {TEvent::withInts(kelc::tv3du::EventMouseDown, kelc::tv3du::MouseLeft), 0},
        {TEvent::withInts(kelc::tv3du::EventKeyUp, 13), 0},
        {TEvent::withInts(kelc::tv3du::EventClose, 0), 0},
    };
    for (const auto& [event, pageAfter] : cases) {
        story.page = 0;
        enter("Story state");
        story.update(0.1f, 100); // page 0 half faded in
        EXPECT_TRUE(story.onEvent(&event));
        EXPECT_EQ(story.page, pageAfter) << "event " << event.type << " button " << event.a.i;
        // An ignored event leaves the 100 ms of the one update in the timer, while a turned page
        // starts again from 0. onEvent() returns true in both cases.
        EXPECT_EQ(story.timer, pageAfter == 1 ? 0 : 100);
        if (pageAfter == 1) {
            EXPECT_EQ(page(1).alpha, 0.0f); // fades in from transparent
            EXPECT_EQ(page(1).fadeDirection, 1);
        }
    }
}

TEST_F(StoryStateTest, ClicksLeadThroughBothPagesAndLaterVisitsShowTheEndingPage)
{
    enter("Story state");
    click(kelc::tv3du::MouseLeft);
    story.update(0.016f, 16);
    click(kelc::tv3du::MouseRight);
    // The second click starts the fade-out instead of moving on to page 2. At 12.8 alpha a frame,
    // 255 takes 20 frames, or 320 ms.
    EXPECT_TRUE(story.fadingOut);
    EXPECT_EQ(page(1).fadeDirection, -1);
    EXPECT_LT(runUntilMenu(), 400);
    ASSERT_EQ(story.page, 2);

    enter("Story state"); // after the last goal
    ASSERT_TRUE(story.loaded);
    EXPECT_EQ(page(2).fadeDirection, 1);
    EXPECT_EQ(page(2).alpha, 0.0f);
    EXPECT_NEAR(runUntilMenu(), 10320, 40);
    EXPECT_EQ(next.entered, 2);
    EXPECT_EQ(story.page, 2);
}

// Pages of 1024 x 768 take the scale 1 + (W - w) / W, 1 + (H - h) / H and are centred; a
// client under half their size, where that scale would be 0 or less, is filled instead.
TEST_F(StoryStateTest, PagesAreScaledFromTheFirstPageAndCentred)
{
    struct Case {
        int width, height;
        float scaleX, scaleY;
        float drawnWidth, drawnHeight; // percent of the client area
    };
    // For 1920 x 1200 the x scale is 1 + 896 / 1920 = 1.466667, and 1024 * 1.466667 / 1920 gives
    // 78.2222 %. At 400 x 300 the rule would give 1 - 624 / 400 = -0.56, so the scale is 400 /
    // 1024 = 0.390625.
    const std::vector<Case> cases = {
        {1920, 1200, 1.466667f, 1.36f, 78.2222f, 87.04f}, // dark margins of 10.9 % and 6.5 %
        {1024, 768, 1.0f, 1.0f, 100.0f, 100.0f},
        {800, 600, 0.72f, 0.72f, 92.16f, 92.16f},
        {1366, 768, 1.250366f, 1.0f, 93.7317f, 100.0f},
        {512, 384, 0.5f, 0.5f, 100.0f, 100.0f}, // the rule gives 0 here
        {400, 300, 0.390625f, 0.390625f, 100.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The new screen must exist before the story is entered, because the expected scales
        // depend on its size.
        useScreen(c.width, c.height);
        enter("Story state");
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(page(i).scaleX, c.scaleX, 1e-5f);
            EXPECT_NEAR(page(i).scaleY, c.scaleY, 1e-5f);
            EXPECT_NEAR(page(i).getWidth(), c.drawnWidth, 1e-3f);
            EXPECT_NEAR(page(i).getHeight(), c.drawnHeight, 1e-3f);
            EXPECT_NEAR(page(i).x, 50.0f - c.drawnWidth / 2.0f, 1e-3f);
            EXPECT_NEAR(page(i).y, 50.0f - c.drawnHeight / 2.0f, 1e-3f);
        }
        EXPECT_TRUE(story.render());
        enter("Menu state");
    }
}

TEST_F(StoryStateTest, MissingPagesEndTheStoryInsteadOfBeingShown)
{
    // Drops the three pages loaded by the set-up, so that entering reads the one-page script.
    story.onLeave(nullptr);
    writeStory(1);
    enter("Story state");
    click(kelc::tv3du::MouseLeft); // page 1 is not there
    EXPECT_EQ(story.page, 1);
    EXPECT_TRUE(story.render());
    // With no page to fade out, a single update is enough to reach the menu.
    story.update(0.016f, 16);
    EXPECT_EQ(next.entered, 1);
    EXPECT_EQ(story.page, 2);

    std::filesystem::remove("Data/Scripts/Story.dat");
    enter("Story state");
    EXPECT_FALSE(story.loaded);
    EXPECT_NE(fixture::debugLog().find("<StoryState: resume()> Unable to load script"), std::string::npos);
    click(kelc::tv3du::MouseLeft);
    story.update(0.016f, 16);
    EXPECT_EQ(next.entered, 2);
}

} // namespace
