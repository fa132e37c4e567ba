#pragma once
// Points on quadratic and cubic Bezier curves (de Casteljau), t limited to 0..1.
#include "engine/base/Math.h"

class Bezier {
public:
    Bezier() = delete;

    static engine::Vector3 EvaluateQuadratic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float t) {
        return engine::Mathf::EvaluateQuadratic(a, b, c, t);
    }
    static engine::Vector3 EvaluateCubic(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d,
                                         float t) {
        return engine::Mathf::EvaluateCubic(a, b, c, d, t);
    }
};
