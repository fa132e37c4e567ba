#pragma once
// Helpers of the scripted runs in tests/app: screen rectangles from a listing, taps written as script
// lines, the saved room file and the colour a screenshot shows.
#include "engine/base/Json.h"
#include "engine/base/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// A listed entity's screen rectangle in pixels (left, top, width, height).
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
    bool Holds(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
    // Shares more than an edge with o.
    bool Overlaps(const ScreenRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// The "rect" of a listing line; empty for a null entity.
ScreenRect RectOf(const engine::Json& entity);

// Every line of a listing (as `--list-entities` prints it or a `list` step writes it), in order; lines that are
// not JSON objects are left out.
std::vector<engine::Json> ListingLines(const std::string& text);

// A tap on the rectangle's middle as script lines: the finger held `hold` seconds, then `after` seconds
// of waiting (no wait line for 0).
std::string TapOn(const ScreenRect& r, double hold = 0, double after = 0);

// A drag as script lines, from the middle of `from` in twelve steps, that lets the held thing go with its
// middle over the middle of `onto`: a held thing rides `lift` pixels above the finger.
std::string DragOnto(const ScreenRect& from, const ScreenRect& onto, int lift);

// The room file "<room>.json" that a run with `--data <dataDir>/save` left in its storage; null when
// there is none or it is not JSON.
engine::Json SavedRoom(const std::filesystem::path& dataDir, const std::string& room);

// The mean colour of the square of 2 * radius + 1 pixels around (x, y) of a PNG screenshot (y counted
// from the top); transparent black when the file cannot be read.
engine::Color MeanColour(const std::filesystem::path& shot, int x, int y, int radius = 3);

} // namespace testsupport
