/*
 * Sends an object dropped into the gap to the closest of its safe points. The handler first makes
 * sure a usable point exists, because the search has no failure value, then starts the move
 * prepared by Init.
 */
#include "core/ground/IOGap.h"

#include "engine/base/Easing.h"
#include "engine/base/Log.h"

ENGINE_REGISTER(IOGap, ENGINE_FIELD(SafePoints))

void IOGap::Init() {
    id = ID::GAP;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::BOUNDARIES});
    lerpFrom = LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.1f);
}

bool IOGap::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    engine::Log::Info("Inside FallSafe Interaction Handler");
    bool anyPoint = false;
    // A list entry can be an empty reference, so a list that is not empty proves nothing; without
    // this check the object would be sent to a default vector.
    for (const auto& point : SafePoints) anyPoint = anyPoint || point;
    if (!anyPoint) return false; // nowhere to send it: the next candidate or the floor takes it
    interactee->MoveTo(MoveToNearestSafePoint(interactee), lerpFrom, false);
    return true;
}

engine::Vector3 IOGap::MoveToNearestSafePoint(IObject* interactee) const {
    engine::Vector3 answer;
    bool first = true;
    float best = 9999;
    engine::Vector3 from = interactee->PositionAfterSettingBottom(interactee->Position().y);
    for (const auto& ref : SafePoints) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        engine::Vector3 p = point->Position();
        // The first usable point is the fallback answer, kept as it is when no point is nearer
        // than 9999.
        if (first) {
            answer = p;
            first = false;
        }
        // The distance includes z, so a point at another depth counts as farther.
        float d = (from - p).Magnitude();
        engine::LogLine() << "currDist = " << d;
        if (d < best) {
            best = d;
            answer = {p.x, interactee->PositionAfterSettingBottom(p.y).y, interactee->Position().z};
        }
    }
    return answer;
}
