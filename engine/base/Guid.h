#pragma once
// New GUIDs as text: random (version 4, RFC 4122 variant), 36 characters, lower case, hyphenated
// ("3f2b8c1e-9a4d-4e7f-b2c6-0d5e8a1f3c27"). They name saved files, so they come from a source of their own
// seeded by the system, never from the game's seedable Random, which repeats from run to run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    using Bytes = std::array<std::uint8_t, 16>;
    // Sixteen random bytes; the version and variant bits are set over them.
    using Generator = std::function<Bytes()>;

    // A new GUID in its text form.
    static std::string NewText();
    // True for the 36-character lower-case hyphenated form of a version 4 GUID.
    static bool IsWellFormed(std::string_view text);
    // Replaces the source of random bytes (tests); null puts the system's source back.
    static void SetGenerator(Generator generator);
};

} // namespace engine
