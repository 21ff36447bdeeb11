/*
 * Feeds bitmap font descriptions to the text class and checks its glyph tables, widths and layout
 * positions. Most tests build the description as a string and pass a loader that returns made-up
 * texture numbers, so no picture is needed; the last one goes through real files. Positions and
 * widths are percentages of the screen, which is why the fixture sets up a screen of known size
 * before the font is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/TText.h"

using kelc::tv3du::TGlyphDraw;
using kelc::tv3du::TText;

namespace {

// Fields a test does not care about are fixed: y is 4, and each glyph measures 10 by 12 pixels.
std::string charLine(int id, int page, int xadvance, int xoffset = 0, int yoffset = 0, int x = 0)
{
    return "char id=" + std::to_string(id) + "   x=" + std::to_string(x) + "   y=4   width=10   height=12   xoffset=" +
           std::to_string(xoffset) + "   yoffset=" + std::to_string(yoffset) + "   xadvance=" + std::to_string(xadvance) +
           "   page=" + std::to_string(page) + "  chnl=15\n";
}

// The count is written as given and need not match the glyph lines; the tests use that to show
// that it does not decide how many glyphs are read.
std::string fontText(const std::vector<std::string>& pages, const std::string& chars, int count = 4)
{
    std::string text = "info face=\"Test\" size=32\ncommon lineHeight=32 base=26 scaleW=256 scaleH=256 pages=" +
                       std::to_string(pages.size()) + "\n";
    for (std::size_t i = 0; i < pages.size(); ++i)
        text += "page id=" + std::to_string(i) + " file=\"" + pages[i] + "\"\n";
    return text + "chars count=" + std::to_string(count) + "\n" + chars;
}

// Hands out texture 100, 101, ... and records the paths asked for.
struct PageRecorder {
    std::vector<std::string> paths;
    TText::PageLoader loader()
    {
        // The lambda holds a pointer to the recorder, which therefore has to outlive the loader.
        // The path is stored first, so the first page sees a size of 1 and gets 100.
        return [this](const std::string& path) {
            paths.push_back(path);
            return 100 + static_cast<int>(paths.size()) - 1;
        };
    }
};

struct TextTest : ::testing::Test {
    // At this size 19.2 pixels are one percent across and 12 pixels one percent down, which keeps
    // the expected values round.
    fixture::Screen screen{1920, 1200};
    PageRecorder pages;
    TText font;
};

} // namespace

TEST_F(TextTest, PagesComeFromTheFontFolderAndGlyphsMapToTheirPage)
{
    const std::string text =
        fontText({"Menu_0.png", "Menu_1.png"}, charLine('A', 0, 20) + charLine('B', 1, 22) + charLine('A', 1, 99));
    ASSERT_TRUE(font.loadFromText(text, "Data\\Fonts\\Menu font.fnt", pages.loader()));
    // The folder is cut at the last backslash and joined to the page name with a forward slash.
    EXPECT_EQ(pages.paths, (std::vector<std::string>{"Data\\Fonts/Menu_0.png", "Data\\Fonts/Menu_1.png"}));
    // The repeated 'A' stays in the glyph list, but lookup by code keeps pointing to the first.
    ASSERT_EQ(font.glyphs.size(), 3u);
    ASSERT_EQ(font.glyphsByCode.size(), static_cast<std::size_t>('B') + 1);
    EXPECT_EQ(font.glyphFor(u'A')->texture, 100);
    EXPECT_FLOAT_EQ(font.glyphFor(u'A')->xadvance, 20.0f); // the first glyph of an id wins
    EXPECT_EQ(font.glyphFor(u'B')->texture, 101);
    EXPECT_FLOAT_EQ(font.glyphFor(u'B')->height, 12.0f);
    // 'C' lies one past the table, which ends at the highest id, while '@' lies inside it with an
    // empty slot. Both have to give null.
    EXPECT_EQ(font.glyphFor(u'C'), nullptr);
    EXPECT_EQ(font.glyphFor(u'@'), nullptr);
}

TEST_F(TextTest, AdvanceAndOffsetsInPercent)
{
    ASSERT_TRUE(font.loadFromText(fontText({"p.png"}, charLine('W', 0, 96, 96, 12)), "f.fnt", pages.loader()));
    EXPECT_FLOAT_EQ(font.textWidth(u"W", 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(font.textWidth(u"W", 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(font.textWidth(u"", 1.0f), 0.0f);

    const std::vector<TGlyphDraw> draws = font.layout(10.0f, 20.0f, u"WW", 2.0f);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].x, 10.0f + 5.0f); // 96 px of 1920, not scaled by the argument
    EXPECT_FLOAT_EQ(draws[0].y, 20.0f + 1.0f); // 12 px of 1200
    // Start 10, plus the first glyph's advance of 5 percent doubled to 10, plus the unscaled
    // offset of 5.
    EXPECT_FLOAT_EQ(draws[1].x, 10.0f + 10.0f + 5.0f);
    EXPECT_TRUE(font.layout(0, 0, u"", 1.0f).empty());
}

TEST_F(TextTest, OffsetsFollowApplyScaleButTheAdvanceAlwaysScales)
{
    // Built after the fixture's screen, this one supplies the size and scale that the font uses
    // below.
    fixture::Screen small(800, 600); // scale 0.5
    ASSERT_TRUE(font.loadFromText(fontText({"p.png"}, charLine('W', 0, 96, 16, 12)), "f.fnt", pages.loader()));
    small->applyScale = false;
    const std::vector<TGlyphDraw> draws = font.layout(0, 0, u"WW", 1.0f);
    ASSERT_EQ(draws.size(), 2u);
    // 16 of 800 pixels and 12 of 600 are both 2 percent, with no halving because applyScale is
    // off.
    EXPECT_FLOAT_EQ(draws[0].x, 2.0f);
    EXPECT_FLOAT_EQ(draws[0].y, 2.0f);
    // The advance is 96 of 800 pixels, 12 percent, halved to 6 all the same; with the offset the
    // second glyph stands at 8.
    EXPECT_FLOAT_EQ(draws[1].x, 96 * 100.0f / 800 * 0.5f + 2.0f);
}

TEST_F(TextTest, CodesWithoutGlyphsAreSkippedAndTabsLineFeedsNeedTheirGlyph)
{
    ASSERT_TRUE(font.loadFromText(fontText({"p.png"}, charLine('\t', 0, 10) + charLine('\n', 0, 30) + charLine('a', 0, 48)),
                                  "f.fnt", pages.loader()));
    // 'z' has no glyph, U+4E00 lies beyond the table.
    const std::vector<TGlyphDraw> draws = font.layout(0, 0, u"a\tz\u4E00\na", 1.0f);
    ASSERT_EQ(draws.size(), 2u);
    // The first 'a' advances 2.5 and the tab adds 0.2 * 40 = 8, giving 10.5. The tab's own advance
    // of 10 pixels plays no part here, and the line feed does not take x back to the start.
    EXPECT_FLOAT_EQ(draws[1].x, 2.5f + (1.0f - 0.8f) * 40.0f);
    // The width counts the advances of tab and line feed like any glyph.
    EXPECT_FLOAT_EQ(font.textWidth(u"a\tz\u4E00\na", 1.0f), (48 + 10 + 30 + 48) * 100.0f / 1920);

    font.clear();
    EXPECT_TRUE(font.glyphs.empty());
    EXPECT_TRUE(font.glyphsByCode.empty());
    ASSERT_TRUE(font.loadFromText(fontText({"p.png"}, charLine('\t', 0, 10) + charLine('a', 0, 48)), "f.fnt",
                                  pages.loader()));
    // The tab itself is not drawn, so entry 0 is the 'a'. With a factor of 0 the tab moves the
    // full 40.
    EXPECT_FLOAT_EQ(font.layout(0, 0, u"\ta", 1.0f)[0].x, 40.0f); // the cleared tab factor stays 0
}

TEST_F(TextTest, MalformedPageAndCountLinesFailTheLoad)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"no file key", "info face=\"x\"\nchars count=1\n" + charLine('a', 0, 1)},
        {"opening quote only", "page id=0 file=\"broken.png\nchars count=1\n" + charLine('a', 0, 1)},
        {"no quote at all", "page id=0 file=broken.png\nchars count=1\n"},
        {"no chars count", "page id=0 file=\"p.png\"\n" + charLine('a', 0, 1)},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps one failed load from influencing the next.
        TText text;
        EXPECT_FALSE(text.loadFromText(c.text, "f.fnt", pages.loader())) << c.name;
    }
    TText empty;
    EXPECT_FALSE(empty.loadFromText("", "f.fnt", pages.loader()));

    TText unloadable;
    // A loader reports failure with 0. One such page fails the whole load and leaves no glyphs
    // behind.
    const TText::PageLoader failing = [](const std::string&) { return 0; };
    EXPECT_FALSE(unloadable.loadFromText(fontText({"p.png"}, charLine('a', 0, 1)), "f.fnt", failing));
    EXPECT_TRUE(unloadable.glyphs.empty());
}

TEST_F(TextTest, OutOfRangeIdsPagesAndCountsAreSkipped)
{
    std::vector<std::string> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back("p" + std::to_string(i) + ".png");
    // The first three ids are negative or above the 16-bit range, and pages 12 and -1 have no
    // texture. Page 11 is the last one accepted, so 'd' gets texture 100 + 11 = 111.
    const std::string chars = charLine(-5, 0, 1) + charLine(70000, 0, 1) + charLine(99999999, 0, 1) +
                              charLine('b', 12, 1) + charLine('c', -1, 1) + charLine('d', 11, 7) +
                              "char id=101 x=1 y=2\n" + charLine('f', 0, 3);
    // A count of two billion must neither reserve memory for that many glyphs nor keep the reader
    // going past the end of the text.
    ASSERT_TRUE(font.loadFromText(fontText(thirteen, chars, 2000000000), "f.fnt", pages.loader()));
    EXPECT_EQ(pages.paths.size(), TText::kMaxPages);
    // Id 101 lacks its keys, so its glyph takes the values of the next line and that line is
    // passed over; the reader still reaches the end of the text.
    std::vector<int> ids;
    for (const auto& glyph : font.glyphs)
        ids.push_back(glyph.id);
    EXPECT_EQ(ids, (std::vector<int>{'d', 101}));
    EXPECT_EQ(font.glyphFor(u'd')->texture, 111);
    EXPECT_FLOAT_EQ(font.glyphFor(u'e')->xadvance, 3.0f);

    TText negative;
    // A negative count does not stop the reading either; the one glyph line is still taken.
    EXPECT_TRUE(negative.loadFromText(fontText({"p.png"}, charLine('a', 0, 1), -40), "f.fnt", pages.loader()));
    EXPECT_EQ(negative.glyphs.size(), 1u);
}

TEST_F(TextTest, LoadReadsTheFileAndFailsWhenItIsMissing)
{
    TempFolder folder;
    // The page is named without a folder in the font, so it has to lie beside the font file to be
    // found.
    fixture::writePicture(folder / "page.tga", 16, 16);
    folder.write("Font.fnt", fontText({"page.tga"}, charLine('a', 0, 8)));
    ASSERT_TRUE(font.load(folder / "Font.fnt"));
    ASSERT_NE(font.glyphFor(u'a'), nullptr);
    EXPECT_NE(font.glyphFor(u'a')->texture, 0);

    TText missing;
    EXPECT_FALSE(missing.load(folder / "None.fnt"));
    // A file that exists but is empty fails just like a missing one.
    folder.write("Empty.fnt", "");
    EXPECT_FALSE(missing.load(folder / "Empty.fnt"));
}
