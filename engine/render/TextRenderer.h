#pragma once
// Text measuring and drawing on SDL2_ttf with the DejaVu faces. A service below the UI: it knows no widgets.
// Main thread only. Fonts open on first use and stay cached per (face, pixel size) until Shutdown.
#include "engine/base/Math.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 14;                          // pixels; <size=N%> is relative to it
    Color color{0, 0, 0, 1};                      // for runs without their own colour
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = false;                            // break lines at spaces to fit maxWidth
    float maxWidth = 0;                           // 0 = none (Render then wraps at the box width)
    float lineSpacing = 1;                        // times the font's line height
    bool richText = true;                         // false: tags are plain text
};

// A piece of one line drawn in one font. Positions are pixels from the layout's top-left, y downwards.
struct GlyphRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    int pixelSize = 0;
    Color color;
    float x = 0, y = 0;                           // top-left of the run's box
    float width = 0, height = 0;
};

struct TextLine {
    std::vector<GlyphRun> runs;
    float x = 0, y = 0;                           // aligned within preferredWidth
    float width = 0, height = 0;
    float baseline = 0;                           // y of the baseline, from the layout's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float preferredWidth = 0;                     // widest line
    float preferredHeight = 0;                    // sum of the line heights
};

// Straight (not premultiplied) alpha; row 0 is the BOTTOM row, as textures expect.
struct TextImage {
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    Color32 At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Font files by face; an empty or missing bold/italic face is drawn from the regular one with a synthetic style.
struct FontFiles {
    std::string regular, bold, italic, boldItalic;
};

class TextRenderer {
public:
    // Bounds of what is laid out and drawn; beyond them the text or image is cut with a log line.
    static constexpr size_t MaxTextLength = 20000;            // bytes of text
    static constexpr int MaxImageSide = 4096;                 // pixels of a text image's side
    static constexpr long MaxImagePixels = 4096L * 1024L;     // pixels of a text image in all

    // Lines, runs and measured bounds of the text; empty when no font can be opened.
    static TextLayout Layout(std::string_view text, const TextStyle& style);
    // The text drawn into a transparent box (a size <= 0 takes the measured size), aligned by the style;
    // with wrap and no maxWidth, lines wrap at the box width.
    static TextImage Render(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);

    // Uses these files instead of the system's DejaVu fonts; closes the fonts opened so far.
    static void SetFontFiles(const FontFiles& files);
    // Back to looking the DejaVu fonts up in the system's font folders.
    static void UseSystemFonts();
    // The files in use (the lookup result when none were set).
    static FontFiles CurrentFontFiles();
    // Closes every cached font and the font library.
    static void Shutdown();
};

} // namespace engine
