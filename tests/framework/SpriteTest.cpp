/*
 * Checks the animation and sizing of TSprite and the way TSpriteFactory builds sprites from script
 * sections. The fade and bobbing tests need no screen: they drive update with fixed time steps and
 * compare the public fields. Sizes come from setTexture and the current layer, so those tests
 * create a fixture::Screen and write real pictures into a temporary folder. The factory tests
 * write script files, load them and look at the parallel names and sprites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "framework/TSprite.h"
#include "framework/TSpriteFactory.h"

using kelc::tv3du::TSprite;
using kelc::tv3du::TSpriteFactory;

TEST(Sprite, FadeInClampsAtMaxAlpha)
{
    TSprite sprite;
    sprite.fadeIn();
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        sprite.update(0.1f);
        alphas.push_back(sprite.alpha);
    }
    // Alpha rises by 800 per second, so 0.1 s adds 80; the fourth step would reach 320 and is held
    // at 255, which also ends the fade. The vectors are compared exactly, without a tolerance.
    EXPECT_EQ(alphas, (std::vector<float>{80, 160, 240, 255}));
    EXPECT_EQ(sprite.fadeDirection, 0);
    EXPECT_EQ(sprite.colour, 0xFFFFFFFFu);
}

TEST(Sprite, FadeOutTurnsARunningFadeAndRestartsAStillOne)
{
    TSprite fading;
    fading.fadeIn();
    fading.update(0.1f); // 80
    fading.fadeOut();
    // A running fade turns round from where it is: 80 - 800 * 0.05 = 40. The next step would give
    // -40 and is clamped to 0.
    fading.update(0.05f);
    EXPECT_FLOAT_EQ(fading.alpha, 40.0f);
    fading.update(0.1f);
    EXPECT_FLOAT_EQ(fading.alpha, 0.0f);
    EXPECT_EQ(fading.fadeDirection, 0);

    TSprite still;
    still.alpha = 10.0f;
    still.maxAlpha = 200.0f;
    still.fadeOut();
    // With no fade running, fadeOut starts from maxAlpha, so the alpha of 10 jumps to 200 before
    // it falls.
    EXPECT_FLOAT_EQ(still.alpha, 200.0f);
    EXPECT_EQ(still.fadeDirection, -1);
}

TEST(Sprite, UpdateMakesTheColourWhiteWithTheCurrentAlpha)
{
    TSprite sprite;
    sprite.colour = 0xFF336699;
    sprite.update(0.016f);
    EXPECT_EQ(sprite.colour, 0xFFFFFFFFu);

    sprite.colour = 0x20FF0000;
    sprite.fadeIn();
    sprite.update(0.1f); // alpha 80
    // update rebuilds the whole colour, so the red set above is lost; alpha 80 is 0x50 in the top
    // byte.
    EXPECT_EQ(sprite.colour, 0x50FFFFFFu);
}

TEST(Sprite, BobbingTurnsWhenTheSpeedReachesTheAmplitude)
{
    TSprite sprite;
    sprite.bobbing = true;
    sprite.y = 10.0f;
    float expectedY = 10.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 5; ++i) {
        sprite.update(0.1f);
        // The speed changes by 0.7 * 0.1 = 0.07 per update, and y then moves by the full speed,
        // not by speed times elapsed time. The order matters: the first step already moves y by
        // 0.07.
        velocity += 0.07f;
        expectedY += velocity;
    }
    EXPECT_NEAR(sprite.bobVelocity, 0.35f, 1e-5f);
    EXPECT_NEAR(sprite.y, expectedY, 1e-4f);
    EXPECT_FLOAT_EQ(sprite.bobDirection, -1.0f); // |0.35| >= 0.3 turned it round
    sprite.update(0.1f);
    // 0.35 - 0.07 = 0.28 is back below the limit of 0.3, so the direction isn't turned a second
    // time.
    EXPECT_NEAR(sprite.bobVelocity, 0.28f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite.bobDirection, -1.0f);
}

TEST(Sprite, SizesInPercentFollowTheLayerScale)
{
    TempFolder folder;
    fixture::writePicture(folder / "sheet.tga", 256, 128);
    const std::string sheet = folder / "sheet.tga";

    fixture::Screen screen(800, 600); // scale 0.5
    TSprite sprite;
    ASSERT_TRUE(sprite.setTexture(sheet, 32, 16, 96, 64));
    EXPECT_FLOAT_EQ(sprite.srcX, 32.0f);
    EXPECT_FLOAT_EQ(sprite.loadedWidth, 96.0f);
    // Source pixels become a percentage of the screen and then take the layer scale: 96 * 100 /
    // 800 * 0.5 = 6.
    EXPECT_FLOAT_EQ(sprite.width, 96 * 100.0f / 800 * 0.5f);
    EXPECT_FLOAT_EQ(sprite.height, 64 * 100.0f / 600 * 0.5f);

    sprite.scaleX = 2.0f;
    EXPECT_FLOAT_EQ(sprite.getWidth(), 2 * 96 * 100.0f / 800 * 0.5f);
    screen->applyScale = false;
    // getHeight works from the layer's state at the time of the call, so switching applyScale off
    // gives 10.67 instead of 5.33 without loading the texture again.
    EXPECT_FLOAT_EQ(sprite.getHeight(), 64 * 100.0f / 600);

    TSprite copy = sprite;
    EXPECT_EQ(copy.texture, sprite.texture);

    // A failed setTexture must leave the sprite usable, with its old texture and source rectangle.
    const int before = sprite.texture;
    EXPECT_FALSE(sprite.setTexture(folder / "missing.tga", 0, 0, 1, 1));
    EXPECT_EQ(sprite.texture, before);
    EXPECT_FLOAT_EQ(sprite.srcX, 32.0f);
}

namespace {

struct SpriteFactoryTest : ::testing::Test {
    TempFolder folder;
    fixture::Screen screen{1920, 1200};

    SpriteFactoryTest() { fixture::writePicture(folder / "atlas.tga", 64, 64); }

    // Builds one complete section. Extra lines go at the end, which lets a test add the optional
    // position keys; without them the position is 0.
    std::string section(const std::string& name, const std::string& picture, const std::string& extra = "") const
    {
        return "[" + name + "]\nTexture filename=" + (folder / picture) +
               "\nTexture x=1\nTexture y=2\nTexture width=30\nTexture height=40\n" + extra + "\n";
    }

    std::string script(const std::string& name, const std::string& text) const
    {
        return folder.write(name, text);
    }
};

} // namespace

TEST_F(SpriteFactoryTest, LoadsSpritesInScriptOrderAndAppendsLaterScripts)
{
    TSpriteFactory factory;
    ASSERT_TRUE(factory.loadFromScript(script(
        "a.dat", section("Play", "atlas.tga", "Position x=12.5\nPosition y=7") + section("Quit", "atlas.tga"))));
    ASSERT_TRUE(factory.loadFromScript(script("b.dat", section("Back", "atlas.tga"))));
    EXPECT_EQ(factory.names, (std::vector<std::string>{"Play", "Quit", "Back"}));
    const TSprite* play = factory.getSprite(0);
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->x, 12.5f);
    EXPECT_FLOAT_EQ(play->y, 7.0f);
    EXPECT_FLOAT_EQ(play->srcY, 2.0f);
    EXPECT_FLOAT_EQ(play->srcHeight, 40.0f);
    EXPECT_FLOAT_EQ(factory.getSprite(1)->x, 0.0f);
    EXPECT_EQ(factory.getSprite(3), nullptr);
}

TEST_F(SpriteFactoryTest, SectionsOfOneNameTakeTheKeysOfTheFirst)
{
    const std::string second = "[Card]\nTexture filename=" + (folder / "atlas.tga") +
                               "\nTexture x=9\nTexture y=9\nTexture width=9\nTexture height=9\nPosition x=50\n";
    TSpriteFactory factory;
    ASSERT_TRUE(factory.loadFromScript(script("dup.dat", section("Card", "atlas.tga") + second)));
    ASSERT_EQ(factory.sprites.size(), 2u);
    // Keys are looked up by section name, and the first section that has the key wins. Both
    // sections still yield a sprite, but the second gets Texture x=1 from the first, not its own
    // 9.
    EXPECT_FLOAT_EQ(factory.getSprite(1)->srcX, 1.0f);
    EXPECT_FLOAT_EQ(factory.getSprite(1)->x, 50.0f); // the key the first section lacks comes from the second
}

TEST_F(SpriteFactoryTest, AFailingSectionEmptiesTheWholeFactory)
{
    struct Case {
        const char* name;
        std::string third;
    };
    const Case cases[] = {
        {"missing picture", section("Three", "missing.tga")},
        {"missing key", "[Three]\nTexture filename=" + (folder / "atlas.tga") +
                            "\nTexture x=0\nTexture y=0\nTexture width=4\n"},
    };
    for (const Case& c : cases) {
        TSpriteFactory factory;
        ASSERT_TRUE(factory.loadFromScript(script("first.dat", section("Zero", "atlas.tga"))));
        EXPECT_FALSE(factory.loadFromScript(
            script("bad.dat", section("One", "atlas.tga") + section("Two", "atlas.tga") + c.third)))
            << c.name;
        // The failure also removes Zero from the earlier, successful script, not just One and Two
        // from this one. Indexes obtained before a failed load are therefore no longer valid.
        EXPECT_TRUE(factory.sprites.empty()) << c.name;
        EXPECT_TRUE(factory.names.empty()) << c.name;
    }
    TSpriteFactory factory;
    EXPECT_FALSE(factory.loadFromScript(folder / "no such script.dat"));
}
