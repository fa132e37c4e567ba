/*
 * Turns sixteen random bytes into GUID text and checks such text. NewText takes its bytes from an
 * installed generator or else from the seeded engine, then forces the version and variant bits
 * that IsWellFormed later looks for. One Source holds all shared state, and its mutex guards it.
 */
#include "engine/base/Guid.h"

#include <mutex>
#include <random>
#include <utility>

namespace engine {
namespace {

struct Source {
    std::mutex mutex;
    Guid::Generator installed;
    std::mt19937_64 engine;
    bool seeded = false;
};

// Built on first use, so it also works during the start-up of other static objects.
Source& TheSource() {
    static Source source;
    return source;
}

// 128 bits of the system's entropy seed the generator once; later GUIDs come from it.
Guid::Bytes SystemBytes(Source& s) {
    // The caller holds the mutex, which protects both seeded and engine.
    if (!s.seeded) {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        s.engine.seed(seed);
        s.seeded = true;
    }
    Guid::Bytes bytes;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t v = s.engine();
        for (int i = 0; i < 8; ++i) bytes[size_t(half * 8 + i)] = std::uint8_t(v >> (8 * i));
    }
    return bytes;
}

constexpr bool IsHyphenAt(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

} // namespace

std::string Guid::NewText() {
    Source& s = TheSource();
    Bytes bytes;
    {
        std::lock_guard lock(s.mutex);
        // The generator runs under the lock, so it must not call NewText or SetGenerator.
        bytes = s.installed ? s.installed() : SystemBytes(s);
    }
    // The low four bits stay random: 0xab becomes 0x4b.
    bytes[6] = std::uint8_t((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = std::uint8_t((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes land at text positions 8, 13, 18 and 23, as IsHyphenAt
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

bool Guid::IsWellFormed(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsHyphenAt(i)) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Position 14 is the high digit of byte 6 and position 19 that of byte 8.
    return text[14] == '4' && (text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b');
}

void Guid::SetGenerator(Generator generator) {
    Source& s = TheSource();
    std::lock_guard lock(s.mutex);
    s.installed = std::move(generator);
}

} // namespace engine
