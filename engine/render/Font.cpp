/*
 * Accepts a font's bytes after a look at their leading tag and hands them on unparsed. The
 * registration at the end of the code routes .ttf and .otf load requests through that same check.
 */
#include "engine/render/Font.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"

#include <cstring>

namespace engine {

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    // The four-byte tag a font file starts with: TrueType 1.0, Apple's "true", OpenType "OTTO", a collection.
    static const char* const kTags[] = {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"};
    bool known = false;
    // The tags are compared with memcmp because the first one contains zero bytes, where a string
    // comparison would stop.
    for (const char* tag : kTags)
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), tag, 4) == 0) known = true;
    if (!known) {
        LogLine(LogLevel::Warning) << "Font '" << name << "': not a TrueType or OpenType file";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->name = std::move(name);
    font->bytes = std::move(bytes);
    return font;
}

namespace {
// The flag exists so that its initializer runs the registration during static initialization.
const bool fontLoaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<Font>([](const LoadRequest& r) { return Font::FromBytes(r.Name(), r.bytes); },
                                 {".ttf", ".otf"});
    return true;
}();
} // namespace

} // namespace engine
