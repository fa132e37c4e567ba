/*
 * Checks the rich text parser by flattening the runs it returns into one readable string and
 * comparing that with an expected literal. A table of inputs drives a parameterized test through
 * `Describe`, covering nested tags, sizes, colours, line breaks and markup that must survive as
 * text. Two plain tests cover the mode with tags switched off, and `StripTags`. A change to the
 * notation in `Describe` has to be matched in the expected strings.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <ostream>
#include <string>

namespace {

using engine::TextRun;

// Shortest form, free of the process locale.
std::string Number(float value) {
    // 32 characters are ample for the shortest form of a float. `to_chars` writes no terminating
    // zero, so the string is built from the range up to the returned end.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// One run as `"text"{attributes}`, a break as BR{attributes}; default attributes are left out.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& run : runs) {
        if (!out.empty()) out += ' ';
        out += run.lineBreak ? "BR" : "\"" + run.text + "\"";
        std::string attrs;
        if (run.bold) attrs += "b,";
        if (run.italic) attrs += "i,";
        // An absolute size takes precedence: the scale is printed only when the run has none. A
        // scale of 1 is the default and prints nothing.
        if (run.absoluteSize > 0) attrs += "px" + Number(run.absoluteSize) + ",";
        else if (run.sizeScale != 1) attrs += "x" + Number(run.sizeScale) + ",";
        if (run.color) {
            static const char hex[] = "0123456789ABCDEF";
            attrs += '#';
            for (float v : {run.color->r, run.color->g, run.color->b, run.color->a}) {
                // Adding a half rounds to the nearest byte instead of cutting off: 0.5 gives 128,
                // printed as 80.
                int byte = int(v * 255 + 0.5f);
                attrs += hex[byte / 16];
                attrs += hex[byte % 16];
            }
            attrs += ',';
        }
        // Each attribute ends in a comma, so the last one is dropped here: "b,i," becomes {b,i}.
        if (!attrs.empty()) out += "{" + attrs.substr(0, attrs.size() - 1) + "}";
    }
    return out;
}

struct ParseCase {
    const char* input;
    const char* runs;
};

// Keeps the listed test names plain: letters and digits of the input only.
void PrintTo(const ParseCase& c, std::ostream* os) {
    std::string name;
    // The cast matters because `isalnum` is undefined for negative values, which a plain char may
    // hold. "<b>x" becomes "_b_x".
    for (const char* p = c.input; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    *os << name;
}

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    EXPECT_EQ(Describe(engine::ParseRichText(GetParam().input)), GetParam().runs) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(Tags, RichTextParse, testing::Values(
    ParseCase{"Hello", "\"Hello\""},
    ParseCase{"", ""},
    ParseCase{"<b>Bold</b> text", "\"Bold\"{b} \" text\""},
    ParseCase{"<B>x</B>", "\"x\"{b}"},
    ParseCase{"<b>a<b>b</b>c</b>d", "\"abc\"{b} \"d\""},
    ParseCase{"<i>x</i><b><i>y</i></b>", "\"x\"{i} \"y\"{b,i}"},
    ParseCase{"</b>x</size></color>", "\"x\""},
    // Percentages are of the base size, not of the enclosing size, so <size=100%> is back to normal.
    ParseCase{"<size=200%>A<size=50%>B</size>C</size>D", "\"A\"{x2} \"B\"{x0.5} \"C\"{x2} \"D\""},
    ParseCase{"<size=60%>Art<size=100%><br>", "\"Art\"{x0.6} BR"},
    ParseCase{"<size=12.5%>s", "\"s\"{x0.125}"},
    ParseCase{"<size=20>Big<size=50%>half</size></size>", "\"Big\"{px20} \"half\"{x0.5}"},
    ParseCase{"<b>T</b><br>", "\"T\"{b} BR"},
    ParseCase{"<b>a<br>b</b>", "\"a\"{b} BR{b} \"b\"{b}"},
    ParseCase{"a<br>b\nc\r\nd\re", "\"a\" BR \"b\" BR \"c\" BR \"d\" BR \"e\""},
    ParseCase{"\n\n", "BR BR"},
    ParseCase{"<color=#FF000080>x</color><color=blue>y</color>", "\"x\"{#FF000080} \"y\"{#0000FFFF}"},
    ParseCase{"<color=red>a<color=#00ff00>b</color>c</color>d", "\"a\"{#FF0000FF} \"b\"{#00FF00FF} \"c\"{#FF0000FF} \"d\""},
    ParseCase{"Please read our <color=blue> Terms</color>.", "\"Please read our \" \" Terms\"{#0000FFFF} \".\""},
    // Tags the parser does not understand stay as text, merged with their neighbours.
    ParseCase{"<wave>hi</wave>", "\"<wave>hi</wave>\""},
    ParseCase{"a<sprite=1>b", "\"a<sprite=1>b\""},
    ParseCase{"<size=abc>x", "\"<size=abc>x\""},
    ParseCase{"<size=>x<size=%>", "\"<size=>x<size=%>\""},
    ParseCase{"<size=-5%>x<size=0>", "\"<size=-5%>x<size=0>\""},
    ParseCase{"<size=inf>x<size=1e3>", "\"<size=inf>x<size=1e3>\""},
    ParseCase{"<color=#12>x<color=#GG0000>", "\"<color=#12>x<color=#GG0000>\""},
    ParseCase{"<color=nocolour>x", "\"<color=nocolour>x\""},
    ParseCase{"<b >x< b>", "\"<b >x< b>\""},
    ParseCase{"a < b <b", "\"a < b <b\""},
    ParseCase{"<b<b>x</b>", "\"<b\" \"x\"{b}"},
    ParseCase{"1<2>3", "\"1<2>3\""}));

TEST(RichText, PlainModeKeepsTagsButBreaksLines) {
    // With the second argument false, <br> is ordinary text, while the newline still ends the run.
    EXPECT_EQ(Describe(engine::ParseRichText("<b>x</b><br>\ny", false)), "\"<b>x</b><br>\" BR \"y\"");
}

TEST(RichText, StripTagsKeepsTextBreaksAndLiteralTags) {
    // <br> and \r\n each become a single \n, and the unknown <wave> is kept.
    EXPECT_EQ(engine::StripTags("<b>Title</b><br><size=60%>cat<size=100%>\r\nx<wave> <color=red>y</color>"),
              "Title\ncat\nx<wave> y");
    // The two bytes of the accented letter must come through unchanged.
    EXPECT_EQ(engine::StripTags("caf\xC3\xA9 <i>ok</i>"), "caf\xC3\xA9 ok");
}

} // namespace
