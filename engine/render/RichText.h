#pragma once
// Rich-text markup split into styled runs. Knows nothing of fonts or drawing.
// Tags: <b>, <i>, <size=N%> (of the base size), <size=N> (pixels), <color=#RRGGBB[AA]|name>, their closing
// forms, and <br>. Newlines (LF, CR LF, CR) break lines too. Unknown or malformed tags stay as literal text.
#include "engine/base/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;             // UTF-8, never holds a line break
    bool lineBreak = false;       // this run is a line break (text empty); it still carries the style in force
    bool bold = false;
    bool italic = false;
    float sizeScale = 1;          // times the base font size; used when absoluteSize is 0
    float absoluteSize = 0;       // pixels, from <size=N>; 0 when the size is relative
    std::optional<Color> color;   // empty: the caller's default colour
    bool operator==(const TextRun&) const = default;
};

// Size and colour tags nest this deep; deeper ones (and their closing tags) change nothing.
constexpr size_t RichTextMaxDepth = 32;

// Splits text into runs; adjacent text of the same style is one run. With parseTags false only newlines count.
std::vector<TextRun> ParseRichText(std::string_view text, bool parseTags = true);

// The text without the tags the parser understands; <br> and CR LF become "\n", literal tags stay.
std::string StripTags(std::string_view text);

} // namespace engine
