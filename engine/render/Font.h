#pragma once
// A font file as an asset (TrueType or OpenType), loaded by path from a pack or the built-in
// resources. It holds the file's bytes; the text renderer opens faces itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    // A font of these bytes; null and a log line when they are not a TrueType or OpenType file.
    static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes);

    const std::string& Name() const { return name; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::string name;
    std::vector<std::uint8_t> bytes;
};

} // namespace engine
