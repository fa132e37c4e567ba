#pragma once
// A motion record: what a timed move looks like (curve, progress per pass, pacing between passes,
// landing sound, what runs at the end). Placing entities build one and hand it to the object's move.
#include "engine/base/Easing.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <optional>

class IObject;

class LerpFunction {
public:
    using IObjectDelegate = std::function<void(IObject*)>;

    // Progress added per pass of the landing record (about 0.57 s at 60 frames per second).
    static constexpr float GROUND_HIT_STEP = 0.03f;

    // A record with this curve, step and wait (none: every frame); no callback, no landing sound.
    static std::shared_ptr<LerpFunction> GetLerpFunction(engine::EasingFunction function, float step,
                                                        std::optional<engine::Wait> wait = std::nullopt);
    // The landing record: EaseOutBounce, step 0.03, every frame, landing sound on.
    static std::shared_ptr<LerpFunction> GetGroundHitFunction();

    engine::EasingFunction function = engine::Easing::Linear;
    float step = 0;
    std::optional<engine::Wait> wait;
    // Runs once with the moved object when the motion reaches its end; set after making the record.
    IObjectDelegate OnFinish;
    // Plays the object's landing sound once, at the bounce's first contact.
    bool playGroundHitSound = false;
};
