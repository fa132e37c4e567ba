#pragma once
// Small content files for tests: packs with their catalogue, scene files and pictures, written into a
// test's temporary folder.
#include "engine/base/Json.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Writes text at folder/relative (parent folders made).
void WriteText(const std::filesystem::path& folder, std::string_view relative, std::string_view text);
void WriteJson(const std::filesystem::path& folder, std::string_view relative, const engine::Json& value);
// A pack folder root/name with catalogue.json listing assets ({"name", "guid", "path", "type"} each).
std::filesystem::path WritePack(const std::filesystem::path& root, const std::string& name,
                                const engine::Json& assets = engine::Json::array());
// PNG bytes of a width x height picture of one colour.
std::vector<std::uint8_t> TinyPng(int width, int height);
void WritePng(const std::filesystem::path& folder, std::string_view relative, int width, int height);

} // namespace testsupport
