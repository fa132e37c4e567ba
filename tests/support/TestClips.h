#pragma once
// Clips the tests make for themselves (WebM, VP8 and Opus, encoded by the build's clip encoder): each
// picture is one flat colour from a table, so a picture's colour tells which one shows.
#include "engine/base/Math.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace testsupport {

struct TestClip {
    int width = 64, height = 36;
    int framesPerSecond = 10;
    int frames = 20;
    bool sound = false; // a quiet tone
};

// The colour of picture `index` of a test clip.
engine::Color32 TestClipColour(int index);
// The picture index whose colour is nearest to c, or -1 when none is near (within 40 a channel).
int TestClipIndexOf(engine::Color32 c);
// Encodes the clip into folder/relative (parent folders made); fails the test when it cannot.
std::filesystem::path WriteTestClip(const std::filesystem::path& folder, std::string_view relative,
                                    const TestClip& clip = {});
std::vector<std::uint8_t> TestClipBytes(const TestClip& clip = {});

} // namespace testsupport
