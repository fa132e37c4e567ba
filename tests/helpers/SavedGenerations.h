#pragma once
// What the kill test's saver writes in its generation g, so the test can tell each file whole and
// of one generation from a torn or mixed one: every file is a pure function of its generation.
#include "engine/base/Json.h"
#include "engine/base/NumberText.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace killtest {

// The rooms the saver keeps: two demo rooms and a custom room with its thumbnail.
inline const std::vector<std::string>& Rooms() {
    static const std::vector<std::string> rooms{"Room", "LampsAndCupboards", "CustomRoom1"};
    return rooms;
}
inline const std::string kThumbnail = "CustomRoom1.png";
inline const std::string kCustomAsset = "CharacterBehaviour/kill-test";
inline const std::string kCustomTemplate = "demo-ball";

// A room file: the room's shipped records with the first one moved by the generation, then records
// of a template no pack has (kept and written back as they are), enough to make the write take a while.
inline std::string RoomText(const engine::Json& shipped, std::int64_t g) {
    engine::Json room = shipped.is_object() ? shipped : engine::Json::object();
    engine::Json& items = room["items"];
    if (!items.is_array()) items = engine::Json::array();
    if (!items.empty() && items[0].is_object())
        items[0]["pos_x"] = engine::NumberText::FormatFloat(float(g % 7) * 0.25f - 1.0f);
    for (int i = 0; i < 200; ++i)
        items.push_back({{"guid", "kill-test-kept"}, {"generation", g}, {"pos_x", std::to_string(i)}, {"pos_y", "0"}});
    return engine::json::Dump(room);
}

// The generation a room file was written in; -1 when it carries none.
inline std::int64_t RoomGeneration(const engine::Json& room) {
    const engine::Json& items = engine::json::Get(room, "items");
    if (!items.is_array() || items.empty()) return -1;
    const engine::Json& last = items.back();
    return last.is_object() && last.contains("generation") && last["generation"].is_number_integer()
               ? last["generation"].get<std::int64_t>()
               : -1;
}

// The custom room's thumbnail: a 96 x 96 picture whose first pixel spells the generation.
inline std::vector<std::uint8_t> ThumbnailPng(std::int64_t g) {
    engine::Texture picture(96, 96);
    std::vector<engine::Color32> pixels(96 * 96);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {std::uint8_t(i * 7 + g), std::uint8_t(i / 96 + g * 3), std::uint8_t(g), 255};
    pixels[0] = {std::uint8_t(g & 0xff), std::uint8_t((g >> 8) & 0xff), std::uint8_t((g >> 16) & 0xff), 255};
    picture.SetPixels(pixels);
    return picture.EncodeToPNG();
}
inline std::int64_t ThumbnailGeneration(const engine::Texture& picture) {
    engine::Color32 first = picture.GetPixel(0, 0);
    return std::int64_t(first.r) | std::int64_t(first.g) << 8 | std::int64_t(first.b) << 16;
}

// The customisation the saver's toy gives in generation g.
inline engine::Json CustomNode(std::int64_t g) {
    return {{"generation", g}, {"colour", "colour " + std::to_string(g)}, {"stickers", std::string(4000, char('a' + g % 26))}};
}

// The preference note of generation g: long, so a torn preference file would show.
inline std::string PreferenceNote(std::int64_t g) { return std::string(20000, char('A' + g % 26)); }

} // namespace killtest
