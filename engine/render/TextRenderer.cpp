/*
 * Lays out rich text in lines and draws it into an image in memory with SDL_ttf. The text is cut
 * to a byte limit, parsed into styled runs, split into words, wrapped into lines and aligned;
 * Render then draws the runs of that layout one by one and blends them into the pixels. Opened
 * fonts are shared through one state object and looked up by face and pixel size. Changing the
 * font files or shutting down closes them all, so font pointers must not be kept across those
 * calls.
 */
#include "engine/render/TextRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/RichText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace engine {
namespace {

constexpr int kMaxPixelSize = 1024;   // beyond this a tag is a typo, not a title

// Shared by all layouts and renderings. The started and failed flags record the outcome of the one
// start attempt, until Shutdown resets both.
struct FontState {
    bool ttfStarted = false;
    bool ttfFailed = false;
    std::optional<FontFiles> chosen;             // set by SetFontFiles
    std::optional<FontFiles> system;             // looked up once
    std::map<std::pair<int, int>, TTF_Font*> fonts;   // (face, pixel size); null when it cannot open
    std::set<std::string> warned;                // one log line per bad file
};

FontState& State() {
    static FontState state;
    return state;
}

FontFiles LookUpSystemFonts() {
    static const char* const folders[] = {
        "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
        "/usr/local/share/fonts/dejavu", "/usr/local/share/fonts",
    };
    for (const char* folder : folders) {
        std::filesystem::path dir(folder);
        std::error_code error;
        // The form taking an error code reports a missing or unreadable folder as false instead of
        // throwing. A folder is chosen by its regular face alone; FontFor copes when the other
        // three are absent.
        if (!std::filesystem::is_regular_file(dir / "DejaVuSans.ttf", error)) continue;
        return {(dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string(),
                (dir / "DejaVuSans-Oblique.ttf").string(), (dir / "DejaVuSans-BoldOblique.ttf").string()};
    }
    // Nothing found: keep the usual place so the log line names it.
    std::filesystem::path dir(folders[0]);
    return {(dir / "DejaVuSans.ttf").string(), "", "", ""};
}

const FontFiles& Files() {
    FontState& s = State();
    // Files set by the caller win over the system's, and the folders are not searched while they
    // are set.
    if (s.chosen) return *s.chosen;
    if (!s.system) s.system = LookUpSystemFonts();
    return *s.system;
}

void CloseFonts() {
    FontState& s = State();
    for (auto& [key, font] : s.fonts)
        if (font) TTF_CloseFont(font);
    // Also drops the remembered failures, so a file that could not be opened is tried, and if need
    // be logged, again.
    s.fonts.clear();
    s.warned.clear();
}

bool StartTtf() {
    FontState& s = State();
    if (s.ttfStarted) return true;
    // A failed start is remembered, so later texts neither retry nor log it again.
    if (s.ttfFailed) return false;
    if (TTF_Init() != 0) {
        s.ttfFailed = true;
        LogLine(LogLevel::Warning) << "text: font library failed to start: " << TTF_GetError();
        return false;
    }
    s.ttfStarted = true;
    return true;
}

TTF_Font* OpenFile(const std::string& path, int pixelSize, bool logFailure) {
    if (path.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // insert reports true just for a path not yet in the set, which limits the log to one line per
    // file.
    if (!font && logFailure && State().warned.insert(path).second)
        LogLine(LogLevel::Warning) << "text: cannot open font " << path << " (" << TTF_GetError() << ")";
    return font;
}

// Null when even the regular face cannot be opened; a missing bold or italic file falls back to a synthetic style.
TTF_Font* FontFor(bool bold, bool italic, int pixelSize) {
    if (!StartTtf()) return nullptr;
    FontState& s = State();
    // Numbers the faces 0 regular, 1 bold, 2 italic, 3 both; the array of file names below has to
    // keep this order.
    const int face = (bold ? 1 : 0) | (italic ? 2 : 0);
    auto key = std::make_pair(face, pixelSize);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;

    const FontFiles& files = Files();
    const std::string* own[] = {&files.regular, &files.bold, &files.italic, &files.boldItalic};
    // A missing styled face is not logged, since the regular one can take its place; a missing
    // regular face is.
    TTF_Font* font = face == 0 ? OpenFile(files.regular, pixelSize, true) : OpenFile(*own[face], pixelSize, false);
    if (!font && face != 0) {
        font = OpenFile(files.regular, pixelSize, true);
        // The style is set on a font opened for this key alone, so the plain regular font in the
        // cache keeps its normal look.
        if (font) TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    // Null is stored too, so a font that cannot open is not tried again for each run.
    s.fonts[key] = font;
    return font;
}

// An absolute size wins over the scale: font size 20 at scale 1.5 gives 30, while an absolute 12
// gives 12.
int PixelSize(const TextRun& run, const TextStyle& style) {
    float size = run.absoluteSize > 0 ? run.absoluteSize : style.fontSize * run.sizeScale;
    if (!std::isfinite(size)) size = 1;
    // Clamped before rounding because a huge float does not fit an int: 2000 becomes 1024, and 0.2
    // becomes 1.
    return std::clamp(int(std::lround(std::clamp(size, 1.f, float(kMaxPixelSize)))), 1, kMaxPixelSize);
}

int MeasureWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // Text that cannot be measured counts as having no width.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One run's resolved font and metrics.
struct RunFont {
    // Borrowed from the shared cache, which closes it.
    TTF_Font* font = nullptr;
    bool bold = false, italic = false;
    int pixelSize = 0;
    Color color;
    int ascent = 0, height = 0, lineSkip = 0;
};

struct Segment {
    // Since there is one run font per run, two neighbouring runs in the same style still form
    // separate segments.
    int font = 0;         // index into the run fonts
    std::string text;
    int width = 0;
};

// The line being filled: adjacent text of one font is kept together so that, once the line is done, it
// is measured whole with its kerning. While filling, widths are the sums of the pieces, so each piece is
// measured once and a long line costs no more than its length.
struct LineBuilder {
    std::vector<Segment> segments;
    int width = 0;
    bool hasWord = false;

    void Append(int font, const std::string& text, int pieceWidth) {
        if (text.empty()) return;
        // A new segment starts where the font index changes; otherwise the text joins the previous
        // piece.
        if (segments.empty() || segments.back().font != font) segments.push_back({font, "", 0});
        segments.back().text += text;
        width += pieceWidth;
    }
};

// A run of spaces or of non-spaces, possibly spread over several fonts.
struct Group {
    bool space = false;
    std::vector<std::pair<int, std::string>> parts;
};

// Groups ignore style changes: "ab" followed by a bold "cd" is one word of two parts, so wrapping
// cannot separate them.
std::vector<Group> SplitWords(const std::vector<std::pair<int, const TextRun*>>& runs) {
    std::vector<Group> groups;
    for (const auto& [font, run] : runs) {
        for (char c : run->text) {
            // Just the plain space parts words; a tab counts as part of one. Going byte by byte is
            // fine for UTF-8, where no byte of a longer character equals a space.
            bool space = c == ' ';
            if (groups.empty() || groups.back().space != space) groups.push_back({space, {}});
            auto& parts = groups.back().parts;
            if (parts.empty() || parts.back().first != font) parts.push_back({font, ""});
            parts.back().second += c;
        }
    }
    return groups;
}

class LayoutBuilder {
public:
    // Keeps a reference to the style, which must outlive the builder. A builder serves one Build,
    // as fonts, lines and y accumulate and the layout is moved out.
    LayoutBuilder(const TextStyle& style, float wrapWidth) : style(style), wrapWidth(wrapWidth) {
        // Negative spacing becomes 0, which puts all lines at the same height; a value that is not
        // finite becomes 1.
        lineSpacing = std::isfinite(style.lineSpacing) ? std::max(0.f, style.lineSpacing) : 1.f;
    }

    std::optional<TextLayout> Build(std::string_view text) {
        std::vector<TextRun> runs = ParseRichText(text, style.richText);
        if (runs.empty()) return TextLayout{};
        for (const auto& run : runs) {
            RunFont f;
            f.bold = run.bold;
            f.italic = run.italic;
            f.pixelSize = PixelSize(run, style);
            f.font = FontFor(f.bold, f.italic, f.pixelSize);
            // One font that cannot be opened gives up the whole layout, and the caller gets an
            // empty one.
            if (!f.font) return std::nullopt;
            f.color = run.color.value_or(style.color);
            f.ascent = TTF_FontAscent(f.font);
            f.height = TTF_FontHeight(f.font);
            f.lineSkip = TTF_FontLineSkip(f.font);
            // Line breaks get an entry too, which keeps an index into fonts equal to the index of
            // its run.
            fonts.push_back(f);
        }
        std::vector<std::pair<int, const TextRun*>> paragraph;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].lineBreak) {
                // The break's own run supplies the height if the paragraph is empty.
                AddParagraph(paragraph, int(i));
                paragraph.clear();
            } else {
                paragraph.push_back({int(i), &runs[i]});
            }
        }
        // Text ending in a break still has its empty last line, so it adds to the height.
        AddParagraph(paragraph, int(runs.size()) - 1);
        Finish();
        return std::move(layout);
    }

private:
    const TextStyle& style;
    float wrapWidth;
    float lineSpacing = 1;
    std::vector<RunFont> fonts;
    TextLayout layout;
    float y = 0;

    int Width(const Group& group) const {
        int width = 0;
        for (const auto& [font, text] : group.parts) width += MeasureWidth(fonts[size_t(font)].font, text);
        return width;
    }

    void AppendGroup(LineBuilder& line, const Group& group) {
        for (const auto& [font, text] : group.parts) line.Append(font, text, MeasureWidth(fonts[size_t(font)].font, text));
    }

    // emptyFont gives an empty line its height: the style in force at its break.
    void AddParagraph(const std::vector<std::pair<int, const TextRun*>>& runs, int emptyFont) {
        LineBuilder line;
        const std::vector<Group> groups = SplitWords(runs);
        // Spaces wait here until the next word shows whether they stay in the line or fall at a
        // wrap.
        const Group* spaces = nullptr;
        for (const Group& group : groups) {
            if (group.space) { spaces = &group; continue; }
            int spaceWidth = spaces ? Width(*spaces) : 0;
            // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the
            // word moves down. Without hasWord, a word wider than the limit would leave an empty
            // line before it; as it is, the word stays whole and sticks out. A limit of 0 turns
            // wrapping off.
            if (wrapWidth > 0 && line.hasWord && float(line.width + spaceWidth + Width(group)) > wrapWidth) {
                // Wrap before this word; the spaces at the break are dropped.
                AddLine(line, emptyFont);
                line = LineBuilder();
            } else if (spaces) {
                // Spaces in front of a paragraph's first word are kept as an indent.
                AppendGroup(line, *spaces);
            }
            AppendGroup(line, group);
            line.hasWord = true;
            spaces = nullptr;
        }
        // Spaces at the end of a paragraph are kept and count towards the line's width.
        if (spaces) AppendGroup(line, *spaces);
        // Reached for an empty paragraph as well, so each paragraph yields at least one line.
        AddLine(line, emptyFont);
    }

    void AddLine(const LineBuilder& built, int emptyFont) {
        TextLine line;
        int ascent = 0, lineSkip = 0;
        if (built.segments.empty()) {
            ascent = fonts[size_t(emptyFont)].ascent;
            lineSkip = fonts[size_t(emptyFont)].lineSkip;
        }
        float x = 0;
        for (const Segment& segment : built.segments) {
            const RunFont& f = fonts[size_t(segment.font)];
            GlyphRun run;
            run.text = segment.text;
            run.bold = f.bold;
            run.italic = f.italic;
            run.pixelSize = f.pixelSize;
            run.color = f.color;
            run.x = x;
            // Measured afresh over the joined text, so the final width can differ slightly from
            // the sum used for wrapping.
            run.width = float(MeasureWidth(f.font, segment.text));
            run.height = float(f.height);
            x += run.width;
            ascent = std::max(ascent, f.ascent);
            lineSkip = std::max(lineSkip, f.lineSkip);
            line.runs.push_back(std::move(run));
        }
        line.y = y;
        line.width = x;
        // The spacing factor scales the distance to the next line, not the ascent that places the
        // baseline.
        line.height = float(lineSkip) * lineSpacing;
        line.baseline = y + float(ascent);
        // Lets runs of different sizes share a baseline: with ascents of 20 and 12 in a line at y
        // 0, the baseline is 20 and the small run starts at y 8.
        for (size_t i = 0; i < line.runs.size(); ++i)
            line.runs[i].y = line.baseline - float(fonts[size_t(built.segments[i].font)].ascent);
        y += line.height;
        layout.lines.push_back(std::move(line));
    }

    // Runs after all lines are known, because alignment is relative to the widest one: with a
    // widest line of 100, a line of 60 moves by 20 when centred and by 40 when aligned right.
    void Finish() {
        for (const auto& line : layout.lines) layout.preferredWidth = std::max(layout.preferredWidth, line.width);
        layout.preferredHeight = y;
        for (auto& line : layout.lines) {
            float free = layout.preferredWidth - line.width;
            line.x = style.align == HorizontalAlign::Left ? 0 : style.align == HorizontalAlign::Center ? free / 2 : free;
            // From here on run.x includes the line's offset, which Render has to take off again.
            for (auto& run : line.runs) run.x += line.x;
        }
    }
};

TextLayout LayoutWrapped(std::string_view text, const TextStyle& style, float wrapWidth) {
    // The regular face at the base size answers whether there is a font at all.
    TextRun plain;
    if (!FontFor(false, false, PixelSize(plain, style))) return {};
    LayoutBuilder builder(style, wrapWidth);
    return builder.Build(text).value_or(TextLayout{});
}

// Rounds to the nearest step, so 0.5 becomes 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Draws one run's coverage in its colour over the image (straight alpha "over").
void Composite(TextImage& image, SDL_Surface* surface, int left, int top, Color color) {
    const float r = std::clamp(color.r, 0.f, 1.f), g = std::clamp(color.g, 0.f, 1.f),
                b = std::clamp(color.b, 0.f, 1.f), a = std::clamp(color.a, 0.f, 1.f);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int sy = 0; sy < surface->h; ++sy) {
        // Rows and columns outside the image are skipped, so text larger than its box is clipped
        // at the edges.
        int ty = top + sy;
        if (ty < 0 || ty >= image.height) continue;
        // The pitch is the length of a row in bytes and may exceed the width times 4, so rows are
        // stepped by it.
        const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + size_t(sy) * size_t(surface->pitch));
        // The image stores its bottom row first: row 0 from the top goes to the last row of
        // pixels.
        Color32* out = &image.pixels[size_t(image.height - 1 - ty) * size_t(image.width)];
        for (int sx = 0; sx < surface->w; ++sx) {
            int tx = left + sx;
            if (tx < 0 || tx >= image.width) continue;
            // In ARGB8888 the top eight bits are the alpha, here the glyph's coverage.
            float sa = float(row[sx] >> 24) / 255.f * a;
            // Besides saving work, this keeps oa above 0 for the division below.
            if (sa <= 0) continue;
            Color32& d = out[tx];
            float da = d.a / 255.f;
            // Coverage 0.5 over an existing alpha of 0.5 gives 0.75. The colours are weighted by
            // alpha and divided by this total, because the image stores them unmultiplied.
            float oa = sa + da * (1 - sa);
            auto mix = [&](float s, std::uint8_t dst) { return (s * sa + dst / 255.f * da * (1 - sa)) / oa; };
            d = Color32(ToByte(mix(r, d.r)), ToByte(mix(g, d.g)), ToByte(mix(b, d.b)), ToByte(oa));
        }
    }
}

int ImageSide(int box, float measured, const char* what) {
    // A measured side is rounded up, 12.3 to 13, so no partial pixel is lost. Limiting it to one
    // above the maximum keeps the conversion to int in range and still triggers the cut below.
    int side = box > 0 ? box : int(std::ceil(std::min(measured, float(TextRenderer::MaxImageSide) + 1)));
    if (side > TextRenderer::MaxImageSide) {
        LogLine(LogLevel::Warning) << "text: image " << what << " " << side << " cut to " << TextRenderer::MaxImageSide;
        side = TextRenderer::MaxImageSide;
    }
    return std::max(side, 0);
}

// The text laid out: at most MaxTextLength bytes, cut where no UTF-8 character is split.
std::string_view Bounded(std::string_view text) {
    if (text.size() <= TextRenderer::MaxTextLength) return text;
    // text[end] is the first byte to be dropped. If it continues a character (top bits 10), the
    // cut would split that character, so end moves back to the character's first byte, which is
    // dropped too.
    size_t end = TextRenderer::MaxTextLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    LogLine(LogLevel::Warning) << "text: " << text.size() << " bytes of text cut to " << end;
    return text.substr(0, end);
}

} // namespace

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style) {
    // A width of 0 means no wrapping, so maxWidth has no effect while wrap is off.
    return LayoutWrapped(Bounded(text), style, style.wrap ? style.maxWidth : 0);
}

TextImage TextRenderer::Render(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
    // An explicit maxWidth comes before the box's width; with neither, the text is not wrapped.
    float wrapWidth = !style.wrap ? 0 : style.maxWidth > 0 ? style.maxWidth : float(std::max(boxWidth, 0));
    text = Bounded(text);
    TextLayout layout = LayoutWrapped(text, style, wrapWidth);

    TextImage image;
    image.width = ImageSide(boxWidth, layout.preferredWidth, "width");
    image.height = ImageSide(boxHeight, layout.preferredHeight, "height");
    // Each side may be within its limit and the area still too large. The product is taken in 64
    // bits, and the height is cut while the width, on which the wrapping may depend, stays.
    if (image.width > 0 && int64_t(image.width) * image.height > MaxImagePixels) {
        int height = int(MaxImagePixels / image.width);
        LogLine(LogLevel::Warning) << "text: image of " << image.width << " x " << image.height << " cut to "
                                   << image.width << " x " << height;
        image.height = height;
    }
    image.pixels.assign(size_t(image.width) * size_t(image.height), Color32(0, 0, 0, 0));
    // An image with a side of 0 has no pixels to draw into.
    if (image.pixels.empty()) return image;

    // Negative when the text is taller than the image: the top then loses lines under bottom
    // alignment, and both ends do under middle alignment.
    const float freeY = float(image.height) - layout.preferredHeight;
    const float top = style.verticalAlign == VerticalAlign::Top ? 0 : style.verticalAlign == VerticalAlign::Middle ? freeY / 2 : freeY;
    for (const TextLine& line : layout.lines) {
        // Aligned anew against the image, as the layout aligned lines against the widest one and
        // the box may be wider.
        const float freeX = float(image.width) - line.width;
        const float left = style.align == HorizontalAlign::Left ? 0 : style.align == HorizontalAlign::Center ? freeX / 2 : freeX;
        for (const GlyphRun& run : line.runs) {
            // Normally found in the cache, since the layout asked for the same face and size.
            TTF_Font* font = FontFor(run.bold, run.italic, run.pixelSize);
            if (!font || run.text.empty()) continue;
            // Drawn white so the alpha is the glyph coverage; the run's colour is applied while compositing.
            SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!drawn) continue;
            SDL_Surface* argb = drawn->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? drawn : SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
                // Subtracting line.x leaves the run's offset within its line. In an image 200
                // wide, a centred line of 60 starts at 70; a run with x 50 in a line with x 20 is
                // drawn at 70 + 30 = 100.
                Composite(image, argb, int(std::lround(left + run.x - line.x)), int(std::lround(top + run.y)), run.color);
                if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
                // Frees just a converted copy; when no conversion was needed both pointers name
                // one surface, which the next call frees.
                if (argb != drawn) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(drawn);
        }
    }
    return image;
}

void TextRenderer::SetFontFiles(const FontFiles& files) {
    // The cache is keyed by face and size, not by file, so fonts of the old files would otherwise
    // go on being used.
    CloseFonts();
    State().chosen = files;
}

void TextRenderer::UseSystemFonts() {
    CloseFonts();
    State().chosen.reset();
    // Makes the next use search the folders again instead of reusing the earlier result.
    State().system.reset();
}

FontFiles TextRenderer::CurrentFontFiles() { return Files(); }

void TextRenderer::Shutdown() {
    // Fonts have to be closed while the library is still running, so this precedes TTF_Quit.
    CloseFonts();
    FontState& s = State();
    if (s.ttfStarted) TTF_Quit();
    // With both flags cleared, the next text starts the library again. Font files chosen by the
    // caller stay chosen.
    s.ttfStarted = false;
    s.ttfFailed = false;
}

} // namespace engine
