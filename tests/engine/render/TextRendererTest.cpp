/*
 * Checks text layout and rendering against each other, by measuring text with Layout and searching
 * the pixels that Render draws for ink. Most expected values are relations between two
 * measurements, such as twice the height of one line, so few checks depend on exact glyph sizes.
 * Layout positions count down from the top while image rows count up from the bottom, and FindInk
 * converts the second into the first. The font files are static state of the renderer, so tests
 * that replace them rely on the fixture to restore them.
 */
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using engine::HorizontalAlign;
using engine::TextImage;
using engine::TextLayout;
using engine::TextRenderer;
using engine::TextStyle;
using engine::VerticalAlign;

// Bounds of the clearly inked pixels, in top-down rows.
struct Ink {
    // The limits start inverted, so the first inked pixel sets all four. Without ink maxX stays
    // -1, which is what Any tests, and the minimums carry no meaning.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    bool Any() const { return maxX >= 0; }
};

// The comparison is strict: 0 finds even the faintest ink, while the default skips soft glyph
// edges of up to half alpha.
Ink FindInk(const TextImage& image, int alphaAbove = 128) {
    Ink ink;
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, row).a > alphaAbove) {
                // In an image 60 rows high, row 59 becomes y 0 and row 0 becomes y 59.
                int y = image.height - 1 - row;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// A style change inside a line splits it into runs, so they are joined before the text can be
// compared.
std::string LineText(const engine::TextLine& line) {
    std::string text;
    for (const auto& run : line.runs) text += run.text;
    return text;
}

// GoogleTest builds a new fixture object for each test, so a test may change style without
// affecting the next one.
class TextRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a machine without the fonts
        // reports this message and not a row of failed measurements.
        ASSERT_TRUE(std::filesystem::exists(TextRenderer::CurrentFontFiles().regular))
            << "the DejaVu fonts (fonts-dejavu-core) are needed";
        style.fontSize = 20;
    }
    void TearDown() override {
        // A test may leave paths to broken or missing fonts behind, and these would outlive the
        // fixture object.
        TextRenderer::UseSystemFonts();
        TextRenderer::Shutdown();
    }
    TextStyle style;
};

TEST_F(TextRendererTest, MeasuresSizeAndBoldAndNothingForEmptyText) {
    TextLayout plain = TextRenderer::Layout("A", style);
    TextLayout big = TextRenderer::Layout("<size=200%>A</size>", style);
    ASSERT_GT(plain.preferredHeight, 0);
    // The factor is 1.6 and not 2 to leave room for rounding and hinting of glyph metrics.
    EXPECT_GT(big.preferredHeight, plain.preferredHeight * 1.6f);
    EXPECT_GT(big.preferredWidth, plain.preferredWidth * 1.6f);
    // 200% of the style's size 20 is 40, so the relative and the absolute tag must measure alike.
    EXPECT_NEAR(TextRenderer::Layout("<size=40>A</size>", style).preferredHeight, big.preferredHeight, 1);

    EXPECT_GT(TextRenderer::Layout("<b>Hello</b>", style).preferredWidth, TextRenderer::Layout("Hello", style).preferredWidth);

    // Without rich text the tags are measured as characters.
    TextStyle plainStyle = style;
    plainStyle.richText = false;
    EXPECT_GT(TextRenderer::Layout("<b>A</b>", plainStyle).preferredWidth, plain.preferredWidth * 3);

    TextLayout empty = TextRenderer::Layout("", style);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.preferredWidth, 0);
    EXPECT_EQ(empty.preferredHeight, 0);
}

TEST_F(TextRendererTest, BreaksMakeLinesStackedByLineHeight) {
    TextLayout one = TextRenderer::Layout("A", style);
    // The tag and the newline character are both breaks, so this text has three lines.
    TextLayout three = TextRenderer::Layout("A<br>B\nC", style);
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_FLOAT_EQ(three.preferredHeight, 3 * one.preferredHeight);
    // A line's y is its distance from the top of the block, so the second line starts one line
    // height down.
    EXPECT_FLOAT_EQ(three.lines[1].y, one.preferredHeight);
    EXPECT_EQ(LineText(three.lines[2]), "C");

    // A trailing break leaves an empty last line that still counts, at the size in force at the break.
    EXPECT_FLOAT_EQ(TextRenderer::Layout("A<br>", style).preferredHeight, 2 * one.preferredHeight);
    // One normal line plus an empty one at double size makes about 3 line heights; without the
    // size in force it would be 2.
    EXPECT_GT(TextRenderer::Layout("A<size=200%><br>", style).preferredHeight, 2.5f * one.preferredHeight);

    TextStyle spaced = style;
    spaced.lineSpacing = 2;
    // Spacing scales the height of both lines, the last included: 2 lines times 2 gives 4. Scaling
    // just the gap between them would give 3.
    EXPECT_FLOAT_EQ(TextRenderer::Layout("A<br>B", spaced).preferredHeight, 4 * one.preferredHeight);
}

TEST_F(TextRendererTest, WrapsAtSpacesToFitMaxWidth) {
    // The limit is taken from the measured first two words, so the break falls before the third
    // word whatever the font's widths are.
    const float firstWidth = TextRenderer::Layout("Hello wonderful", style).preferredWidth;
    const char* text = "Hello wonderful world";
    ASSERT_EQ(TextRenderer::Layout(text, style).lines.size(), 1u);

    style.wrap = true;
    style.maxWidth = firstWidth + 1;
    TextLayout wrapped = TextRenderer::Layout(text, style);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The space at which the line breaks belongs to neither line.
    EXPECT_EQ(LineText(wrapped.lines[0]), "Hello wonderful");
    EXPECT_EQ(LineText(wrapped.lines[1]), "world");
    EXPECT_LE(wrapped.preferredWidth, style.maxWidth);
    EXPECT_FLOAT_EQ(wrapped.preferredHeight, 2 * TextRenderer::Layout("A", style).preferredHeight);

    style.maxWidth = 10000;
    EXPECT_EQ(TextRenderer::Layout(text, style).lines.size(), 1u);

    // A word split over styles stays together; a word wider than the limit keeps its own line whole.
    style.maxWidth = 1;
    TextLayout narrow = TextRenderer::Layout("Hel<b>lo</b> there", style);
    ASSERT_EQ(narrow.lines.size(), 2u);
    ASSERT_EQ(narrow.lines[0].runs.size(), 2u);
    EXPECT_EQ(narrow.lines[0].runs[0].text, "Hel");
    EXPECT_TRUE(narrow.lines[0].runs[1].bold);
    // The bold run starts exactly where the regular one ends, so the style change adds no gap
    // inside the word.
    EXPECT_FLOAT_EQ(narrow.lines[0].runs[1].x, narrow.lines[0].runs[0].width);
    EXPECT_EQ(LineText(narrow.lines[1]), "there");

    // maxWidth is still 1 here, which shows that the limit has no effect while wrap is off.
    style.wrap = false;
    EXPECT_EQ(TextRenderer::Layout(text, style).lines.size(), 1u);
}

TEST_F(TextRendererTest, RendersRunColourInsideMeasuredBounds) {
    // The style is black, so red ink can come from the tag alone.
    style.color = engine::Color(0, 0, 0, 1);
    TextLayout layout = TextRenderer::Layout("<color=red>Hello</color>", style);
    TextImage image = TextRenderer::Render("<color=red>Hello</color>", style, 200, 60);
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 60);
    ASSERT_EQ(image.pixels.size(), 200u * 60u);

    int red = 0;
    for (const auto& p : image.pixels) {
        if (p.a == 255 && p.r == 255 && p.g == 0 && p.b == 0) ++red;
        // Partly covered pixels must keep the full red and carry their coverage in alpha. Colour
        // blended towards black at the edges would fail here.
        if (p.a > 0) {
            EXPECT_TRUE(p.r == 255 && p.g == 0 && p.b == 0) << "only red ink";
        }
    }
    EXPECT_GT(red, 20);

    // Left and top alignment: nothing right of the measured width or below the measured height.
    Ink ink = FindInk(image, 0);
    // Without this check an empty image would pass the upper bounds below, since its maximums are
    // -1.
    ASSERT_TRUE(ink.Any());
    EXPECT_LT(ink.maxX, int(std::ceil(layout.preferredWidth)) + 1);
    EXPECT_LT(ink.maxY, int(std::ceil(layout.preferredHeight)));
    EXPECT_LE(ink.minX, 3);
    // Row 0 is the bottom: the ink of top-aligned text sits in the last rows.
    EXPECT_GT(image.height - 1 - ink.maxY, 60 - 1 - int(layout.preferredHeight) - 1);
}

TEST_F(TextRendererTest, UsesStyleColourAndColourAlpha) {
    style.color = engine::Color(1, 1, 1, 1);
    TextImage white = TextRenderer::Render("Hi", style, 0, 0);
    // The last two hex digits are the alpha: 0x80 is 128, the highest value a fully covered pixel
    // should reach below.
    TextImage half = TextRenderer::Render("<color=#0000FF80>Hi</color>", style, 0, 0);
    int whiteInk = 0, maxBlueAlpha = 0;
    for (const auto& p : white.pixels)
        if (p.a == 255 && p.r == 255 && p.g == 255 && p.b == 255) ++whiteInk;
    for (const auto& p : half.pixels) {
        maxBlueAlpha = std::max<int>(maxBlueAlpha, p.a);
        if (p.a > 0) {
            EXPECT_EQ(p.b, 255);
        }
    }
    EXPECT_GT(whiteInk, 10);
    EXPECT_NEAR(maxBlueAlpha, 128, 1);

    // A box of size 0 takes the measured size.
    TextLayout layout = TextRenderer::Layout("Hi", style);
    EXPECT_EQ(white.width, int(std::ceil(layout.preferredWidth)));
    EXPECT_EQ(white.height, int(std::ceil(layout.preferredHeight)));
}

struct AlignCase {
    HorizontalAlign h;
    VerticalAlign v;
    float xShare, yShare;   // share of the free box space before the text
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter. The tables
// are indexed by enum value, so their order must follow that of the enums.
void PrintTo(const AlignCase& c, std::ostream* os) {
    static const char* const h[] = {"Left", "Center", "Right"};
    static const char* const v[] = {"Top", "Middle", "Bottom"};
    *os << h[int(c.h)] << v[int(c.v)];
}

class TextRendererAlign : public TextRendererTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextRendererAlign, PlacesTextInBox) {
    const int boxW = 240, boxH = 100;
    const char* text = "Wide line<br>ab";
    // Rendered before the parameter's alignment is set, so this image has the default alignment to
    // compare against.
    TextImage reference = TextRenderer::Render(text, style, boxW, boxH);
    style.align = GetParam().h;
    style.verticalAlign = GetParam().v;
    TextLayout layout = TextRenderer::Layout(text, style);
    ASSERT_EQ(layout.lines.size(), 2u);
    // Each line on its own: render it alone so its ink is found, against its left-top reference.
    for (const char* line : {"Wide line", "ab"}) {
        TextStyle leftTop = style;
        leftTop.align = HorizontalAlign::Left;
        leftTop.verticalAlign = VerticalAlign::Top;
        // Ink seldom starts exactly at the text's origin. Comparing two renderings of the same
        // line cancels that offset and leaves the shift caused by alignment.
        Ink ref = FindInk(TextRenderer::Render(line, leftTop, boxW, boxH));
        Ink got = FindInk(TextRenderer::Render(line, style, boxW, boxH));
        TextLayout lineLayout = TextRenderer::Layout(line, style);
        ASSERT_TRUE(ref.Any() && got.Any());
        EXPECT_NEAR(got.minX - ref.minX, GetParam().xShare * (boxW - lineLayout.preferredWidth), 1.0) << line;
        EXPECT_NEAR(got.minY - ref.minY, GetParam().yShare * (boxH - lineLayout.preferredHeight), 1.0) << line;
    }
    // Lines of a block align one by one: the short line moves by its own free space.
    Ink block = FindInk(TextRenderer::Render(text, style, boxW, boxH));
    Ink blockRef = FindInk(reference);
    // Vertical alignment moves the block as a whole, so the free space is the box less the height
    // of both lines.
    EXPECT_NEAR(block.minY - blockRef.minY, GetParam().yShare * (boxH - layout.preferredHeight), 1.0);
    EXPECT_NEAR(layout.lines[1].x, GetParam().xShare * (layout.preferredWidth - layout.lines[1].width), 0.01);
}

// In the last case the two shares differ, so swapping the axes would show up there.
INSTANTIATE_TEST_SUITE_P(Alignments, TextRendererAlign, testing::Values(
    AlignCase{HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
    AlignCase{HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
    AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
    AlignCase{HorizontalAlign::Center, VerticalAlign::Top, 0.5f, 0}));

TEST_F(TextRendererTest, RenderWrapsAtBoxWidthWithoutMaxWidth) {
    style.wrap = true;
    const float width = TextRenderer::Layout("one two", style).preferredWidth;
    // Wrapping is on but maxWidth is left unset, so the box width has to act as the limit. The 2
    // extra pixels keep rounding from pushing the second word down.
    TextImage image = TextRenderer::Render("one two three", style, int(width) + 2, 200);
    Ink ink = FindInk(image);
    ASSERT_TRUE(ink.Any());
    EXPECT_LE(ink.maxX, int(width) + 1);
    const float lineHeight = TextRenderer::Layout("A", style).preferredHeight;
    EXPECT_GT(ink.maxY, lineHeight) << "three on the second line";
    // Ink that ends between one and two line heights means exactly two lines were drawn.
    EXPECT_LT(ink.maxY, 2 * lineHeight);
}

// Covers a path that does not exist, a file that is no font and a folder in place of a file.
TEST_F(TextRendererTest, BadFontFilesRenderNothingAndLogOnce) {
    const auto folder = std::filesystem::temp_directory_path() / "isles_text_test";
    std::filesystem::create_directories(folder);
    const auto garbage = folder / "garbage.ttf";
    std::ofstream(garbage, std::ios::binary) << "not a font at all";

    for (const std::string& path : {std::string("/nonexistent/Nope.ttf"), garbage.string(), folder.string()}) {
        // A new capture in each round counts the messages of that path alone.
        engine::LogCapture log;
        TextRenderer::SetFontFiles({path, "", "", ""});
        TextLayout layout = TextRenderer::Layout("<b>Hello</b>", style);
        EXPECT_TRUE(layout.lines.empty()) << path;
        EXPECT_EQ(layout.preferredWidth, 0);
        TextImage image = TextRenderer::Render("Hello", style, 50, 20);
        // The image still has the requested size; it is merely transparent throughout.
        ASSERT_EQ(image.pixels.size(), 50u * 20u);
        EXPECT_FALSE(FindInk(image, 0).Any());
        EXPECT_EQ(TextRenderer::Render("Hello", style, 0, 0).pixels.size(), 0u);
        // Three calls needed the font, yet one line is logged, so the failure is remembered until
        // the font files are set again.
        EXPECT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_TRUE(log.Contains(path));
    }
    std::filesystem::remove_all(folder);

    // A failed font must not stick: after switching back, text has a width again.
    TextRenderer::UseSystemFonts();
    EXPECT_GT(TextRenderer::Layout("Hello", style).preferredWidth, 0);
}

TEST_F(TextRendererTest, MissingBoldFileFallsBackToSyntheticBold) {
    const std::string regular = TextRenderer::CurrentFontFiles().regular;
    TextRenderer::SetFontFiles({regular, "/nonexistent/Bold.ttf", "", ""});
    const float plain = TextRenderer::Layout("Hello", style).preferredWidth;
    // Still wider than regular text, although there is no bold file to take the glyphs from.
    EXPECT_GT(TextRenderer::Layout("<b>Hello</b>", style).preferredWidth, plain);
    EXPECT_TRUE(FindInk(TextRenderer::Render("<b><i>Hello</i></b>", style, 0, 0)).Any());
}

TEST_F(TextRendererTest, OddInputDoesNotBreakLayout) {
    // Sizes beyond reason are clamped; invalid UTF-8 and odd styles still give a picture.
    EXPECT_GT(TextRenderer::Layout("<size=100000>x</size>", style).preferredHeight, 0);
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte character that the space does not
    // complete.
    EXPECT_TRUE(FindInk(TextRenderer::Render("a\xFF\xC3 b", style, 0, 0)).Any());
    style.fontSize = -3;
    style.lineSpacing = std::nanf("");
    // This also catches a NaN that leaks from the spacing into the height, because NaN > 0 is
    // false.
    EXPECT_GT(TextRenderer::Layout("x", style).preferredHeight, 0);
    EXPECT_EQ(TextRenderer::Render("x", style, 100000, 2).width, TextRenderer::MaxImageSide);
}

TEST_F(TextRendererTest, HugeTextsAndDeepTagsStayWithinTheirBounds) {
    std::string nested;
    // The tags are never closed, so each one nests a level deeper and adds a single character.
    for (int i = 0; i < 300; ++i) nested += "<size=" + std::to_string(10 + i) + ">x";
    auto runs = engine::ParseRichText(nested);
    ASSERT_EQ(runs.size(), engine::RichTextMaxDepth) << "deeper tags change nothing, so their text joins one run";
    // Tag i sets size 10 + i, and the deepest one that counts has index limit - 1. With a limit of
    // 100 the last run would have size 109 and hold 300 - 100 + 1 = 201 characters.
    EXPECT_EQ(runs.back().absoluteSize, float(10 + engine::RichTextMaxDepth - 1));
    EXPECT_EQ(runs.back().text.size(), 300 - engine::RichTextMaxDepth + 1);
    // Closing a tag returns to the size around it: after two closings the c is back at 5.
    EXPECT_EQ(engine::ParseRichText("<size=5><size=6><size=7>a</size>b</size>c").back().absoluteSize, 5.0f);

    engine::LogCapture log;
    std::string words;
    while (words.size() < 3 * TextRenderer::MaxTextLength) words += "word\xC3\xA9 ";
    TextLayout layout = TextRenderer::Layout(words, style);
    EXPECT_TRUE(log.Contains("cut to"));
    size_t laidOut = 0;
    for (const auto& line : layout.lines)
        for (const auto& run : line.runs) laidOut += run.text.size();
    EXPECT_LE(laidOut, TextRenderer::MaxTextLength);
    style.wrap = true;
    // Height 0 asks for the measured height, which at this length could grow far beyond the pixel
    // limit.
    TextImage image = TextRenderer::Render(words, style, 2000, 0);
    // The product is computed as long, so that it does not have to fit in an int.
    EXPECT_LE(long(image.width) * image.height, TextRenderer::MaxImagePixels);
}

} // namespace
