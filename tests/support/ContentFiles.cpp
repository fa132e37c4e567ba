/*
 * Writes small content files for tests, with text and picture bytes both going through the
 * engine's atomic file writes.
 */
#include "support/ContentFiles.h"

#include "engine/base/Files.h"
#include "engine/render/Texture.h"

namespace testsupport {

void WriteText(const std::filesystem::path& folder, std::string_view relative, std::string_view text) {
    engine::Files::WriteTextAtomic(folder / std::string(relative), text);
}

void WriteJson(const std::filesystem::path& folder, std::string_view relative, const engine::Json& value) {
    WriteText(folder, relative, engine::json::Dump(value, 2));
}

std::filesystem::path WritePack(const std::filesystem::path& root, const std::string& name,
                                const engine::Json& assets) {
    auto folder = root / name;
    // The catalogue is what makes the folder a pack; files named in assets are not made here, so a
    // test that needs them writes them itself.
    WriteJson(folder, "catalogue.json", engine::Json{{"name", name}, {"assets", assets}});
    return folder;
}

// Encoded by the engine's own texture code, so equal sizes give equal bytes that a test can
// compare.
std::vector<std::uint8_t> TinyPng(int width, int height) {
    engine::Texture texture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture.SetPixel(x, y, engine::Color32(200, 40, 40, 255));
    return texture.EncodeToPNG();
}

void WritePng(const std::filesystem::path& folder, std::string_view relative, int width, int height) {
    engine::Files::WriteBytesAtomic(folder / std::string(relative), TinyPng(width, height));
}

} // namespace testsupport
