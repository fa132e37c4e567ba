#include "objects/props/IOToyCar.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IOToyCar, ENGINE_FIELD(isPointingRight) ENGINE_FIELD(smoke) ENGINE_FIELD(smokePoint)
                              ENGINE_FIELD(headLight) ENGINE_FIELD(isHeavyCar))

namespace {
// The repeats are harmless: a filter is a set.
constexpr int kCarFilter[] = {ID::DELETE,  ID::GROUND,  ID::WALL,          ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                              ID::BOUNDARIES, ID::BASKET, ID::CHAIR,       ID::BASKET,        ID::DUSTBIN,
                              ID::CONVEYOR_BELT, ID::GIFTPAPER, ID::DELETE, ID::GAP};
} // namespace

void IOToyCar::Init() {
    id = ID::TOYCAR;
    interval = -1;
    ShowHeadLight(false);
    onReleaseFilter.AddInteractors(kCarFilter);
    if (isHeavyCar) onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
}

void IOToyCar::ShowHeadLight(bool on) {
    if (engine::SceneObject* light = headLight.Get()) light->SetActive(on);
}

void IOToyCar::IUpdate() {
    IObject::IUpdate();
    if (interval != -1 && interval < PUFF_INTERVAL) interval += engine::Time::DeltaTime();
}

engine::Vector3 IOToyCar::OnPositionUpdate(engine::Vector3 newPosition) {
    // Landing and sliding motions write the position too; only the child's drive lights and puffs.
    if (IsSelected()) {
        ShowHeadLight(true);
        // At least, not above: a count that stops at exactly 0.2 would never puff again.
        if (interval == -1 || interval >= PUFF_INTERVAL) {
            CarSmokeAnimation(newPosition.x >= GetTransform()->Position().x);
            interval = 0;
        }
    }
    return IObject::OnPositionUpdate(newPosition);
}

void IOToyCar::CarSmokeAnimation(bool pointRight) {
    if (pointRight != isPointingRight) {
        isPointingRight = pointRight;
        smokePoint.x = -smokePoint.x;
        engine::Vector3 scale = LocalScale();
        SetLocalScale({-scale.x, 1, 1});
    }
    smokePos = GetTransform()->Position() + smokePoint;
    engine::SceneObject* original = smoke ? smoke->Root() : nullptr;
    if (!original) return;
    InteractiveSystem* system = GetISystem();
    engine::SceneObject* puff = engine::World::Instantiate(original, smokePos, engine::Quaternion::Identity(),
                                                           system ? system->GetTransform() : nullptr);
    // Destroyed by the world, so a puff never outlives its second when the car goes first.
    if (puff) engine::World::Destroy(puff, PUFF_LIFE);
}

void IOToyCar::OnReleased() {
    ShowHeadLight(false);
    IObject::OnReleased();
}
