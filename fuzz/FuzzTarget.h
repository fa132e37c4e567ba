#pragma once
// One reader's fuzz entry. Built with libFuzzer each target is its own program; in the ordinary build
// every target registers by name in the replay program, which runs saved inputs through it.
//
//   ISLES_FUZZ_TARGET(input_script) { Parse(std::string_view(reinterpret_cast<const char*>(data), size)); }
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Registration {
    Registration(const char* name, Entry entry);
};

// The target of that name in this program, or null.
Entry Find(std::string_view name);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz

#ifdef ISLES_LIBFUZZER
#define ISLES_FUZZ_TARGET(name)                                                                        \
    static void IslesFuzz_##name(const std::uint8_t* data, std::size_t size);                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {               \
        IslesFuzz_##name(data, size);                                                                  \
        return 0;                                                                                      \
    }                                                                                                  \
    static void IslesFuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define ISLES_FUZZ_TARGET(name)                                                                        \
    static void IslesFuzz_##name(const std::uint8_t* data, std::size_t size);                         \
    static const fuzz::Registration islesFuzzRegistration_##name(#name, IslesFuzz_##name);            \
    static void IslesFuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
