/*
 * Steps a waiting text through its frames and resamples a picture into a newly allocated one,
 * leaving the source unchanged.
 */
#include "core/util/Utilities.h"

std::string Utilities::GetIncreasingDots(const std::string& dots) {
    if (dots.empty()) return ".";
    if (dots == ".") return "..";
    if (dots == "..") return "...";
    // Empty text starts the cycle again at ".", so it has four frames.
    if (dots == "...") return "";
    return ".";
}

std::shared_ptr<engine::Texture> Utilities::ScaleTexture(const engine::Texture& source, int targetWidth,
                                                         int targetHeight) {
    auto result = std::make_shared<engine::Texture>(targetWidth, targetHeight, source.name);
    result->filterMode = source.filterMode;
    // Samples start at 0 and stop short of 1: width 4 reads 0, 0.25, 0.5 and 0.75.
    for (int y = 0; y < result->Height(); ++y)
        for (int x = 0; x < result->Width(); ++x)
            result->SetPixel(x, y, source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(targetWidth),
                                                           static_cast<float>(y) / static_cast<float>(targetHeight)));
    result->Apply();
    return result;
}
