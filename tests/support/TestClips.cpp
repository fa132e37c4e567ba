/*
 * Makes video clips whose pictures can be told apart after lossy encoding. WriteTestClip paints
 * each picture with TestClipColour, and a test hands a decoded colour to TestClipIndexOf to learn
 * which picture it sees. TestClipBytes goes through WriteTestClip and a temporary folder to give
 * the same clip as bytes.
 */
#include "support/TestClips.h"

#include "engine/base/Files.h"
#include "tools/ClipEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace testsupport {
namespace {
// Far apart in every channel pair, so a lossy encoding still tells them apart.
constexpr engine::Color32 kColours[] = {
    {230, 30, 30, 255},  {30, 200, 40, 255},  {30, 60, 230, 255},  {240, 220, 30, 255},
    {220, 40, 220, 255}, {40, 220, 220, 255}, {240, 240, 240, 255}, {20, 20, 20, 255},
};
constexpr int kColourCount = int(sizeof kColours / sizeof kColours[0]);
} // namespace

// The double remainder keeps negative indices inside the table: 8 gives entry 0 and -1 gives entry
// 7.
engine::Color32 TestClipColour(int index) { return kColours[((index % kColourCount) + kColourCount) % kColourCount]; }

// Any two table colours differ by more than 80 in some channel, so at most one entry can match.
// The answer is a table index: picture 9 comes back as 1.
int TestClipIndexOf(engine::Color32 c) {
    for (int i = 0; i < kColourCount; ++i) {
        const engine::Color32 k = kColours[i];
        if (std::abs(int(c.r) - k.r) <= 40 && std::abs(int(c.g) - k.g) <= 40 && std::abs(int(c.b) - k.b) <= 40) return i;
    }
    return -1;
}

std::filesystem::path WriteTestClip(const std::filesystem::path& folder, std::string_view relative, const TestClip& clip) {
    std::filesystem::path file = folder / std::filesystem::path(relative);
    std::filesystem::create_directories(file.parent_path());
    cliptool::ClipSpec spec;
    spec.width = clip.width;
    spec.height = clip.height;
    spec.framesPerSecond = clip.framesPerSecond;
    spec.frames = clip.frames;
    spec.videoBitRate = 2000000; // flat colours stay flat
    spec.paint = [](int index, cliptool::Picture& picture) {
        const engine::Color32 c = TestClipColour(index);
        picture.Fill(c.r, c.g, c.b);
    };
    if (clip.sound)
        spec.sound = [](double t, float& left, float& right) { left = right = 0.2f * float(std::sin(t * 2 * M_PI * 440)); };
    std::string error;
    // EXPECT records the failure but goes on, so the path is returned even when encoding failed.
    EXPECT_TRUE(cliptool::Encode(file, spec, &error)) << error;
    return file;
}

std::vector<std::uint8_t> TestClipBytes(const TestClip& clip) {
    char folder[] = "/tmp/isles-clip-XXXXXX";
    // mkdtemp writes the final name over the X characters, which is why folder is a writable
    // array.
    if (!mkdtemp(folder)) return {};
    auto file = WriteTestClip(folder, "clip.webm", clip);
    auto bytes = engine::Files::ReadBytes(file).value_or(std::vector<std::uint8_t>{});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return bytes;
}

} // namespace testsupport
