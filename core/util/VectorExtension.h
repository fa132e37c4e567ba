#pragma once
// Small vector helpers; vectors go in and come out by value.
#include "engine/base/Easing.h"
#include "engine/base/Math.h"

#include <string>

class VectorExtension {
public:
    VectorExtension() = delete;

    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector3 SetXYZ(engine::Vector3, float x, float y, float z) { return {x, y, z}; }
    static engine::Vector3 Clone(engine::Vector3 v) { return v; }
    // Each coordinate eased on its own by function at alpha, alpha limited to 0..1.
    static engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 end, float alpha, engine::EasingFunction function);
    // The point's x and y turned about origin by degrees (counter-clockwise when positive); z becomes 0.
    static engine::Vector3 Rotate2D(engine::Vector3 v, engine::Vector2 origin, float degrees);
    // "(x, y, z)": four decimals with enUS_Culture, else the default two; '.' as the point either way.
    static std::string ToString(engine::Vector3 v, bool enUS_Culture);
};
