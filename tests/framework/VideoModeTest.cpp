/*
 * Writes small config files into a temporary folder, runs TVideoMode's load and save on them, and
 * compares the resulting fields or the exact file text. Most tests load again what they saved, so
 * reader and writer are also checked against each other. A save edits the text in place: keys it
 * finds are rewritten where they stand, absent ones are added, and foreign sections stay. The log
 * check opens debug.txt by a relative name, so it needs the working directory to be the one the
 * log is written in.
 */
#include "framework/TVideoMode.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using kelc::tv3du::TVideoMode;

// No newline follows the last value, and the exact comparisons rely on that: a save must keep the
// tail of the file as it was.
const std::string kStartupFile =
    "[Video mode]\nResolution width=800\nResolution height=600\nColors depth=32\n"
    "Fullscreen=1\nVSync=1\nAntialiasing=0\nTexture filter=1\nGamma=1.0\n\n"
    "[Audio]\nMusic=0.8\nEffect=0.8";

// Compares field by field, so that a failure shows which value is off. Gamma gets a float
// comparison because it passes through text.
void expectMode(const TVideoMode& m, const TVideoMode& e)
{
    EXPECT_EQ(m.width, e.width);
    EXPECT_EQ(m.height, e.height);
    EXPECT_EQ(m.colorDepth, e.colorDepth);
    EXPECT_EQ(m.fullscreen, e.fullscreen);
    EXPECT_EQ(m.vsync, e.vsync);
    EXPECT_EQ(m.antialiasing, e.antialiasing);
    EXPECT_FLOAT_EQ(m.gamma, e.gamma);
    EXPECT_EQ(m.textureFilter, e.textureFilter);
}

// Each test gets a new fixture and so an empty folder. dir must be declared before path, whose
// initialiser uses it.
class VideoModeTest : public ::testing::Test {
protected:
    TempFolder dir;
    const std::string path = dir / "Config.dat";
};

TEST_F(VideoModeTest, StartupFileReadsAndRewritesInPlace)
{
    dir.write("Config.dat", kStartupFile);
    TVideoMode mode;
    ASSERT_TRUE(TVideoMode::loadFromConfigFile(path, mode));
    // The initialisers follow the struct, not the file: gamma comes before the texture filter here
    // and after it in the text.
    expectMode(mode, {800, 600, 32, true, true, 0, 1.0f, 1});

    ASSERT_TRUE(TVideoMode::saveToConfigFile(path, mode));
    std::string expected = kStartupFile;
    // Gamma is written in its shortest form, so 1.0 becomes 1. This is the one difference after
    // saving unchanged values; 9 is the length of "Gamma=1.0".
    expected.replace(expected.find("Gamma=1.0"), 9, "Gamma=1");
    EXPECT_EQ(dir.read("Config.dat"), expected);

    // 800 becomes 1280, one character longer, so the save must shift the text behind it instead of
    // overwriting it.
    ASSERT_TRUE(TVideoMode::saveToConfigFile(path, {1280, 1024, 16, false, false, 4, 1.25f, 2}));
    EXPECT_EQ(dir.read("Config.dat"),
              "[Video mode]\nResolution width=1280\nResolution height=1024\nColors depth=16\n"
              "Fullscreen=0\nVSync=0\nAntialiasing=4\nTexture filter=2\nGamma=1.25\n\n"
              "[Audio]\nMusic=0.8\nEffect=0.8");
}

TEST_F(VideoModeTest, ValuesConvertAndFormat)
{
    // Numbers other than 0 read as true, and text that is no number reads as 0, so "no" gives
    // false and "x" gives 0.0. The newline at the end of an expected gamma rules out longer forms:
    // "Gamma=1\n" does not match "Gamma=1.0".
    const struct {
        const char* fullscreen;
        const char* gamma;
        bool readFullscreen;
        float readGamma;
        const char* writtenGamma;
    } cases[] = {
        {"2", "1.25", true, 1.25f, "Gamma=1.25"},
        {"0", "1.0", false, 1.0f, "Gamma=1\n"},
        {"-1", "0.8000001", true, 0.8f, "Gamma=0.8\n"},
        {"no", "x", false, 0.0f, "Gamma=0\n"},
    };
    for (const auto& c : cases) {
        dir.write("Config.dat", std::string("[Video mode]\nGamma=") + c.gamma +
                                    "\nResolution width=1\nResolution height=2\nColors depth=32\n"
                                    "Fullscreen=" + c.fullscreen +
                                    "\nVSync=1\nAntialiasing=2\nTexture filter=0\n[x]\ny=z");
        TVideoMode mode;
        ASSERT_TRUE(TVideoMode::loadFromConfigFile(path, mode)) << c.gamma;
        EXPECT_EQ(mode.fullscreen, c.readFullscreen) << c.fullscreen;
        EXPECT_FLOAT_EQ(mode.gamma, c.readGamma) << c.gamma;
        ASSERT_TRUE(TVideoMode::saveToConfigFile(path, mode));
        const std::string text = dir.read("Config.dat");
        EXPECT_NE(text.find(std::string("Fullscreen=") + (c.readFullscreen ? "1" : "0")),
                  std::string::npos);
        EXPECT_NE(text.find(c.writtenGamma), std::string::npos) << text;
    }
}

TEST_F(VideoModeTest, KeysAreTakenFromTheirFirstOccurrence)
{
    // Reordered keys over two sections, with later duplicates that must not win.
    dir.write("Config.dat",
              "[Video mode]\nGamma=2.5\nVSync=0\nColors depth=16\nResolution width=1024\n"
              "[Audio]\nMusic=1\n"
              "[Video mode]\nResolution width=640\nResolution height=768\nFullscreen=1\n"
              "Antialiasing=8\nTexture filter=2\nGamma=1.0");
    TVideoMode mode;
    ASSERT_TRUE(TVideoMode::loadFromConfigFile(path, mode));
    // Width 1024 and gamma 2.5 come from the first section. Height 768, fullscreen, antialiasing 8
    // and texture filter 2 stand only in the second, so the search goes on past [Audio].
    expectMode(mode, {1024, 768, 16, true, false, 8, 2.5f, 2});

    const TVideoMode chosen {1920, 1200, 32, false, true, 2, 1.5f, 1};
    ASSERT_TRUE(TVideoMode::saveToConfigFile(path, chosen));
    TVideoMode back;
    ASSERT_TRUE(TVideoMode::loadFromConfigFile(path, back));
    // The save has to change the same occurrences that the load reads. Had it changed only the
    // later width of 640, 1024 would come back here instead of 1920.
    expectMode(back, chosen);
    EXPECT_NE(dir.read("Config.dat").find("[Audio]\nMusic=1\n"), std::string::npos);
}

TEST_F(VideoModeTest, MissingKeyFailsAndLogs)
{
    dir.write("Config.dat", "[Video mode]\nResolution width=1024\nResolution height=768\n"
                            "Fullscreen=0\nVSync=0\nAntialiasing=0\nTexture filter=0\nGamma=1\n");
    // Filled with ones to show how far a failed load gets. Colors depth is absent, so width and
    // height are already stored, while depth and fullscreen keep their old values although the
    // file says Fullscreen=0. A caller must not take the mode as unchanged after false.
    TVideoMode mode {1, 1, 1, true, true, 1, 1.0f, 1};
    const bool loaded = TVideoMode::loadFromConfigFile(path, mode);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(mode.width, 1024);
    EXPECT_EQ(mode.height, 768);
    EXPECT_EQ(mode.colorDepth, 1);
    EXPECT_TRUE(mode.fullscreen);
    // The program's log, in its private working folder.
    std::ifstream log("debug.txt", std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(log), {})
                  .find("TVideoMode: loadFromConfigFile(): Error loading config file: " + path + "\n"),
              std::string::npos);

    TVideoMode none;
    EXPECT_FALSE(TVideoMode::loadFromConfigFile(dir / "none.dat", none));
}

TEST_F(VideoModeTest, MissingKeysAndSectionsAreAdded)
{
    // A key missing from the first section: start-up appended the defaults after it.
    dir.write("Config.dat",
              "[Video mode]\nResolution width=1024\nResolution height=768\nFullscreen=0\n"
              "VSync=0\nAntialiasing=0\nTexture filter=0\nGamma=1\n\n" + kStartupFile);
    const TVideoMode chosen {1600, 1200, 16, true, false, 4, 0.9f, 2};
    ASSERT_TRUE(TVideoMode::saveToConfigFile(path, chosen));
    const std::string text = dir.read("Config.dat");
    // The text up to the first blank line is the first section. It gets no Colors depth line,
    // because that key is found later in the file.
    EXPECT_EQ(text.substr(0, text.find("\n\n")),
              "[Video mode]\nResolution width=1600\nResolution height=1200\nFullscreen=1\n"
              "VSync=0\nAntialiasing=4\nTexture filter=2\nGamma=0.9");
    // In the appended defaults only the depth changes, from 32 to 16. Their width and height are
    // second occurrences and stay 800 and 600.
    EXPECT_NE(text.find("Resolution width=800\nResolution height=600\nColors depth=16\n"),
              std::string::npos);

    // Each text lacks at least one key that a load needs, so the load after the save succeeds only
    // if the save added it. The second one lacks just Antialiasing.
    const struct {
        const char* name;
        const char* before;
    } files[] = {
        {"no section", "[Audio]\nMusic=0.8"},
        {"one key missing", "[Video mode]\nResolution width=5\nResolution height=6\n"
                            "Colors depth=7\nFullscreen=1\nVSync=1\nTexture filter=1\nGamma=1"},
        {"empty file", ""},
    };
    for (const auto& f : files) {
        dir.write("Config.dat", f.before);
        ASSERT_TRUE(TVideoMode::saveToConfigFile(path, chosen)) << f.name;
        TVideoMode back;
        ASSERT_TRUE(TVideoMode::loadFromConfigFile(path, back)) << f.name;
        expectMode(back, chosen);
    }
    EXPECT_TRUE(TVideoMode::saveToConfigFile(dir / "Fresh.dat", chosen));
    // A file that does not exist is created, starting with the section header. 34 is the length of
    // the expected text.
    EXPECT_EQ(dir.read("Fresh.dat").substr(0, 34), "[Video mode]\nResolution width=1600");
    // The folder "no" does not exist, and a save does not create folders.
    EXPECT_FALSE(TVideoMode::saveToConfigFile(dir / "no/Config.dat", chosen));
}

}  // namespace
