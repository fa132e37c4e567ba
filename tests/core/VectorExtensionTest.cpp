/*
 * Checks the vector helpers for setting coordinates, eased interpolation, turning in the plane and
 * text output. Results involving sines and cosines are compared with a tolerance.
 */
#include "core/util/VectorExtension.h"

#include <gtest/gtest.h>

#include <clocale>

using engine::Vector3;

namespace {

TEST(VectorExtensionTest, SettersReplaceOneCoordinate) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtension::SetX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtension::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtension::SetZ(v, 9), Vector3(1, 2, 9));
    EXPECT_EQ(VectorExtension::SetXYZ(v, 4, 5, 6), Vector3(4, 5, 6));
}

TEST(VectorExtensionTest, LerpClampsAlphaAndEasesEachCoordinate) {
    Vector3 start{0, 10, -4}, end{2, 20, 4};
    EXPECT_EQ(VectorExtension::Lerp(start, end, -0.5f, engine::Easing::Linear), start);
    EXPECT_EQ(VectorExtension::Lerp(start, end, 1.5f, engine::Easing::EaseOutBounce), end);
    // EaseInQuad turns 0.5 into 0.25, so x = 0 + 0.25 * 2, y = 10 + 0.25 * 10 and z = -4 + 0.25 *
    // 8.
    Vector3 half = VectorExtension::Lerp(start, end, 0.5f, engine::Easing::EaseInQuad);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.y, 12.5f);
    EXPECT_FLOAT_EQ(half.z, -2.0f);
}

TEST(VectorExtensionTest, Rotate2DTurnsCounterClockwiseAboutOriginAndDropsZ) {
    Vector3 r = VectorExtension::Rotate2D({1, 0, 5}, {0, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    EXPECT_EQ(r.z, 0);
    // The point lies (1, 0) from the centre; turned clockwise that is (0, -1), and adding (2, 1)
    // gives (2, 0).
    Vector3 about = VectorExtension::Rotate2D({3, 1, 0}, {2, 1}, -90);
    EXPECT_NEAR(about.x, 2, 1e-6);
    EXPECT_NEAR(about.y, 0, 1e-6);
}

TEST(VectorExtensionTest, ToStringUsesAPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the next setlocale call may overwrite the text that old points to.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may be missing; the text must not change either way
    EXPECT_EQ(VectorExtension::ToString({1.5f, -0.25f, 3}, true), "(1.5000, -0.2500, 3.0000)");
    EXPECT_EQ(VectorExtension::ToString({1.5f, -0.25f, 3}, false), "(1.50, -0.25, 3.00)");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
