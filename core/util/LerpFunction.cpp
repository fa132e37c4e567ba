/*
 * Builds motion records, a fresh one per call, so a caller can set OnFinish on its own without
 * affecting other moves.
 */
#include "core/util/LerpFunction.h"

std::shared_ptr<LerpFunction> LerpFunction::GetLerpFunction(engine::EasingFunction function, float step,
                                                            std::optional<engine::Wait> wait) {
    auto record = std::make_shared<LerpFunction>();
    record->function = function;
    record->step = step;
    record->wait = std::move(wait);
    return record;
}

std::shared_ptr<LerpFunction> LerpFunction::GetGroundHitFunction() {
    // At step 0.03 progress reaches 1 on the 34th pass.
    auto record = GetLerpFunction(engine::Easing::EaseOutBounce, GROUND_HIT_STEP);
    record->playGroundHitSound = true;
    return record;
}
