/*
 * Eases, rotates and prints vectors, working on copies so the caller's values stay as they were.
 */
#include "core/util/VectorExtension.h"

#include "engine/base/NumberText.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

Vector3 VectorExtension::Lerp(Vector3 start, Vector3 end, float alpha, engine::EasingFunction function) {
    // Limited before function sees it, so an alpha of 1.5 gives the same result as 1.
    float t = engine::Mathf::Clamp01(alpha);
    return {function(start.x, end.x, t), function(start.y, end.y, t), function(start.z, end.z, t)};
}

Vector3 VectorExtension::Rotate2D(Vector3 v, Vector2 origin, float degrees) {
    // Degrees become radians here: (2, 0) about (1, 0) by 90 has dx 1, dy 0 and lands near (1, 1).
    float radians = degrees * 0.017453292f;
    float s = std::sin(radians), c = std::cos(radians);
    float dx = v.x - origin.x, dy = v.y - origin.y;
    return {origin.x + dx * c - dy * s, origin.y + dx * s + dy * c, 0};
}

std::string VectorExtension::ToString(Vector3 v, bool enUS_Culture) {
    int decimals = enUS_Culture ? 4 : 2;
    auto f = [decimals](float value) { return engine::NumberText::FormatFixed(value, decimals); };
    std::string text = "(";
    return text.append(f(v.x)).append(", ").append(f(v.y)).append(", ").append(f(v.z)).append(")");
}
