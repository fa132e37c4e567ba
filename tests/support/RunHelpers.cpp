/*
 * Writes the input of a scripted run and reads back its results. ListingLines parses a printed
 * listing, RectOf takes the rectangle of one entity, and TapOn and DragOnto turn such rectangles
 * into finger steps for a later script. SavedRoom and MeanColour look at the files a run left. The
 * functions share no state.
 */
#include "support/RunHelpers.h"

#include "engine/base/Files.h"
#include "engine/render/Texture.h"

#include <sstream>

namespace testsupport {

ScreenRect RectOf(const engine::Json& entity) {
    if (entity.is_null()) return {};
    const engine::Json& r = entity["rect"];
    return {engine::json::AsInt(r[0]), engine::json::AsInt(r[1]), engine::json::AsInt(r[2]), engine::json::AsInt(r[3])};
}

std::vector<engine::Json> ListingLines(const std::string& text) {
    std::vector<engine::Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Log output may stand between the entities, so a line that does not open an object is
        // passed over before parsing.
        if (line.empty() || line[0] != '{') continue;
        if (auto j = engine::json::Parse(line); j && j->is_object()) lines.push_back(*j);
    }
    return lines;
}

std::string TapOn(const ScreenRect& r, double hold, double after) {
    std::ostringstream s;
    s << "down 0 " << r.cx() << " " << r.cy() << "\n";
    if (hold > 0) s << "wait " << hold << "\n";
    s << "up 0 " << r.cx() << " " << r.cy() << "\n";
    if (after > 0) s << "wait " << after << "\n";
    return s.str();
}

std::string DragOnto(const ScreenRect& from, const ScreenRect& onto, int lift) {
    // Screen y grows downwards, so adding lift puts the finger below the target: with a middle at
    // y 200 and lift 30 the finger ends at 230 and the held thing at 200.
    const int x1 = onto.cx(), y1 = onto.cy() + lift;
    std::ostringstream s;
    s << "down 0 " << from.cx() << " " << from.cy() << "\nwait 0.3\n";
    // Multiplying before dividing makes step 12 land exactly on the target: from 100 to 220 the
    // finger passes 110, 120 and so on up to 220.
    for (int i = 1; i <= 12; ++i)
        s << "move 0 " << from.cx() + (x1 - from.cx()) * i / 12 << " " << from.cy() + (y1 - from.cy()) * i / 12 << "\nframes 2\n";
    s << "wait 0.2\nup 0 " << x1 << " " << y1 << "\n";
    return s.str();
}

engine::Json SavedRoom(const std::filesystem::path& dataDir, const std::string& room) {
    auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / (room + ".json")).value_or(""));
    return saved ? *saved : engine::Json();
}

engine::Color MeanColour(const std::filesystem::path& shot, int x, int y, int radius) {
    auto picture = engine::Texture::LoadFromFile(shot.string());
    if (!picture) return {};
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx, ++n) {
            // GetPixel counts rows from the bottom, so y is flipped: in a picture 720 high, y 0
            // reads row 719.
            engine::Color32 p = picture->GetPixel(x + dx, picture->Height() - 1 - (y + dy));
            r += p.r / 255.0f, g += p.g / 255.0f, b += p.b / 255.0f;
        }
    return {r / n, g / n, b / n, 1};
}

} // namespace testsupport
