/*
 * Turns marked-up text into a flat list of styled runs in one pass over the bytes. ParseRichText
 * hands the tags that ParseTag understands to Parser::Apply and other characters to Parser::Char.
 * The parser gathers characters in pending and closes them into a run when a tag, a line break or
 * the end of the text arrives. ParseTag keeps no state, so nesting lives in the Parser alone.
 * StripTags goes through the same parser and therefore agrees with it on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The effect of one size tag: a factor with absolute 0, or a pixel size with scale 1. The
// innermost tag replaces both values, so percentages do not multiply: 50% inside 200% gives 0.5,
// not 1.
struct SizeState {
    float scale = 1;
    float absolute = 0;
};

struct Tag {
    enum class Kind { Bold, EndBold, Italic, EndItalic, Size, EndSize, Colour, EndColour, Break } kind;
    SizeState size;
    Color colour;
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Whole string must be a finite positive number; from_chars keeps this independent of the locale.
std::optional<float> ParsePositive(std::string_view s) {
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
    float value = 0;
    // The fixed format takes no exponent, so "1e2" stops at the e, end falls short and the tag
    // stays literal. Words such as "inf" do parse, which is why the result is also tested for
    // being finite.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> ParseColour(std::string_view s) {
    if (!s.empty() && s[0] == '#') {
        s.remove_prefix(1);
        if (s.size() != 6 && s.size() != 8) return std::nullopt;
        // Alpha starts at 255, so the six-digit form comes out opaque.
        std::uint8_t channel[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one channel: FF8000 fills 255, 128, 0 and leaves alpha alone. The
            // length check above guarantees that s[i + 1] exists.
            channel[i / 2] = std::uint8_t(hi * 16 + lo);
        }
        return Color(channel[0] / 255.f, channel[1] / 255.f, channel[2] / 255.f, channel[3] / 255.f);
    }
    struct Named { std::string_view name; Color colour; };
    static constexpr Named names[] = {
        {"black", {0, 0, 0}},       {"white", {1, 1, 1}},         {"red", {1, 0, 0}},
        {"green", {0, 1, 0}},       {"blue", {0, 0, 1}},          {"yellow", {1, 1, 0}},
        {"orange", {1, 0.5f, 0}},   {"purple", {0.63f, 0.13f, 0.94f}}, {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& named : names)
        if (EqualsNoCase(s, named.name)) return named.colour;
    return std::nullopt;
}

// The inside of <...>; empty when the parser does not understand it (then it stays literal).
std::optional<Tag> ParseTag(std::string_view body) {
    using K = Tag::Kind;
    if (EqualsNoCase(body, "b")) return Tag{K::Bold, {}, {}};
    if (EqualsNoCase(body, "/b")) return Tag{K::EndBold, {}, {}};
    if (EqualsNoCase(body, "i")) return Tag{K::Italic, {}, {}};
    if (EqualsNoCase(body, "/i")) return Tag{K::EndItalic, {}, {}};
    if (EqualsNoCase(body, "br")) return Tag{K::Break, {}, {}};
    if (EqualsNoCase(body, "/size")) return Tag{K::EndSize, {}, {}};
    if (EqualsNoCase(body, "/color")) return Tag{K::EndColour, {}, {}};
    // Splits at the first '=' and trims nothing, so a space before the '=' makes the name unknown
    // and the tag literal.
    size_t eq = body.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view name = body.substr(0, eq), value = body.substr(eq + 1);
    if (EqualsNoCase(name, "size")) {
        bool percent = !value.empty() && value.back() == '%';
        if (percent) value.remove_suffix(1);
        auto number = ParsePositive(value);
        if (!number) return std::nullopt;
        // "150%" gives scale 1.5 and absolute 0; "24" gives scale 1 and absolute 24.
        return Tag{K::Size, percent ? SizeState{*number / 100.f, 0} : SizeState{1, *number}, {}};
    }
    if (EqualsNoCase(name, "color")) {
        auto colour = ParseColour(value);
        if (!colour) return std::nullopt;
        return Tag{K::Colour, {}, *colour};
    }
    return std::nullopt;
}

// Leaves out text and lineBreak; Flush checks lineBreak itself before it joins runs.
bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.sizeScale == b.sizeScale &&
           a.absoluteSize == b.absoluteSize && a.color == b.color;
}

class Parser {
public:
    static constexpr size_t maxTagDepth = RichTextMaxDepth;

    std::vector<TextRun> runs;

    void Char(char c) { pending += c; }

    void Break() {
        Flush();
        TextRun run = Current();
        run.lineBreak = true;
        runs.push_back(std::move(run));
    }

    void Apply(const Tag& tag) {
        using K = Tag::Kind;
        if (tag.kind == K::Break) { Break(); return; }
        // Pending text belongs to the style before this tag, and Flush reads the style through
        // Current, so it has to run before the state changes.
        Flush();
        switch (tag.kind) {
        case K::Bold: ++bold; break;
        // Bold and italic are counters: two opening tags need two closing ones, and a stray
        // closing tag is ignored instead of taking the count below zero.
        case K::EndBold: if (bold > 0) --bold; break;
        case K::Italic: ++italic; break;
        case K::EndItalic: if (italic > 0) --italic; break;
        // Past the depth limit a tag changes nothing, and neither does its closing tag.
        case K::Size: if (sizes.size() < maxTagDepth) sizes.push_back(tag.size); else ++sizesBeyond; break;
        // Closings use up the surplus first. With 33 sizes open, the first closing only brings
        // sizesBeyond back to 0 and the second pops the 32nd size.
        case K::EndSize: if (sizesBeyond > 0) --sizesBeyond; else if (!sizes.empty()) sizes.pop_back(); break;
        case K::Colour: if (colours.size() < maxTagDepth) colours.push_back(tag.colour); else ++coloursBeyond; break;
        case K::EndColour: if (coloursBeyond > 0) --coloursBeyond; else if (!colours.empty()) colours.pop_back(); break;
        case K::Break: break;
        }
    }

    void Flush() {
        if (pending.empty()) return;
        TextRun run = Current();
        // Joins text whose style came out unchanged, such as around a tag pair with nothing
        // inside. A line-break run is not extended, because its text must stay empty.
        if (!runs.empty() && !runs.back().lineBreak && SameStyle(runs.back(), run)) {
            runs.back().text += pending;
        } else {
            run.text = pending;
            runs.push_back(std::move(run));
        }
        pending.clear();
    }

private:
    std::string pending;
    int bold = 0, italic = 0;
    std::vector<SizeState> sizes;   // closing a size returns to the one before
    std::vector<Color> colours;
    size_t sizesBeyond = 0, coloursBeyond = 0; // open tags past the depth limit

    TextRun Current() const {
        TextRun run;
        run.bold = bold > 0;
        run.italic = italic > 0;
        if (!sizes.empty()) { run.sizeScale = sizes.back().scale; run.absoluteSize = sizes.back().absolute; }
        if (!colours.empty()) run.color = colours.back();
        return run;
    }
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, bool parseTags) {
    Parser parser;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') { parser.Break(); continue; }
        if (c == '\r') {
            // Skips the LF of a CR LF pair, which would otherwise give a second break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            parser.Break();
            continue;
        }
        if (c == '<' && parseTags) {
            // A '<' before the closing '>' means this one was never a tag.
            size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && text[close] == '>') {
                if (auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
                    parser.Apply(*tag);
                    // Moves to the '>' and the loop's own step goes past it. For a tag that is not
                    // understood, i stays put, so the '<' is added as text and reading resumes
                    // right behind it.
                    i = close;
                    continue;
                }
            }
        }
        parser.Char(c);
    }
    // Text after the last tag or break is still pending here.
    parser.Flush();
    return std::move(parser.runs);
}

std::string StripTags(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text)) {
        if (run.lineBreak) out += '\n';
        else out += run.text;
    }
    return out;
}

} // namespace engine
