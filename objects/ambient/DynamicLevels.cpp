/*
 * Spreads level objects over the camera's width in equal slots. Start works out the slot, then
 * ButtonPlacing uses up dist as its running cursor, so dist must be set afresh before each
 * placing. WidthCalculation moves nothing; it only measures and logs.
 */
#include "objects/ambient/DynamicLevels.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <sstream>

ENGINE_REGISTER(DynamicLevels, ENGINE_FIELD(baseLine) ENGINE_FIELD(levels))

void DynamicLevels::Init() {
    const InteractiveSystem* system = GetISystem();
    const engine::Vector2 size = system ? system->cameraSize : engine::Vector2{};
    std::ostringstream line;
    line << GetSceneObject()->Name() << ": camera size " << size.x << " x " << size.y;
    engine::Log::Info(line.str());
}

void DynamicLevels::Start() {
    // Leaving here also keeps the division by levels.size() below from dividing by zero.
    if (levels.empty()) {
        engine::Log::Warning(GetSceneObject()->Name() + ": no levels to lay out");
        return;
    }
    const InteractiveSystem* system = GetISystem();
    if (!system) system = GetComponentInParent<InteractiveSystem>();
    const float width = system ? system->cameraSize.x : 0;
    dist = width / static_cast<float>(levels.size());
    halfDist = dist / 2;
    ButtonPlacing();
    WidthCalculation();
}

void DynamicLevels::ButtonPlacing() {
    const float baseHeight = GetTransform()->TransformPoint(baseLine).y;
    for (const auto& ref : levels) {
        IObject* level = ref.Get();
        if (!level) continue;
        engine::Vector3 world = level->PositionAfterSettingBottom(baseHeight);
        const engine::Transform* parent = level->GetTransform()->Parent();
        // The height is found in world space but set in local space, so it goes through the
        // parent's inverse transform.
        const float localY = parent ? parent->InverseTransformPoint(world).y : world.y;
        // Width 12 with 3 levels gives dist 4 and halfDist 2, so x runs -4, 0, 4.
        level->SetLocalPosition({-dist, localY, 0});
        dist -= 2 * halfDist;
    }
}

void DynamicLevels::WidthCalculation() {
    te = 0;
    for (const auto& ref : levels) {
        IObject* level = ref.Get();
        if (!level) continue;
        w = level->Width();
        te += w;
        engine::Log::Info(GetSceneObject()->Name() + ": levels' width " + std::to_string(te));
    }
}
