#include "objects/board/IOSceneSwitch.h"

#include "core/util/Analytics.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOSceneSwitch, ENGINE_FIELD(targetScene) ENGINE_FIELD(spawnPoint))
ENGINE_MESSAGES(IOSceneSwitch, b.Add("SendParcel", &Self::SendParcelNamed); ENGINE_MESSAGE(Switch))

void IOSceneSwitch::Init() {
    isStatic = true;
    parcels.clear();
}

void IOSceneSwitch::SendParcel(IObject* parcel) {
    if (parcel) parcels.emplace_back(parcel);
}

void IOSceneSwitch::SendParcelNamed(const std::string& parcelName) {
    InteractiveSystem* system = GetISystem();
    if (system)
        for (IObject* object : system->GetSceneObject()->GetComponentsInChildren<IObject>(false))
            if (object != this && object->GetSceneObject()->Name() == parcelName) {
                SendParcel(object);
                return;
            }
    engine::Log::Warning(GetSceneObject()->Name() + ": no object \"" + parcelName + "\" to send");
}

void IOSceneSwitch::Switch() {
    InteractiveSystem* target = targetScene.Get();
    if (!target) {
        engine::Log::Warning(GetSceneObject()->Name() + ": no target system; the " + std::to_string(parcels.size()) +
                             " queued objects stay");
        return;
    }
    Analytics::Builder("Switch Scene").Add("Scene", target->GetSceneObject()->Name()).Send();
    const engine::Transform* spawn = spawnPoint.Get();
    const engine::Vector3 at = spawn ? spawn->Position() : target->GetTransform()->Position();
    // A snapshot: a release may queue or destroy objects.
    std::vector<engine::Ref<IObject>> sending = std::move(parcels);
    parcels.clear();
    for (const auto& ref : sending) {
        IObject* parcel = ref.Get();
        if (!parcel) continue; // destroyed while queued
        parcel->GetTransform()->SetParent(target->GetTransform(), true);
        const float x = at.x + static_cast<float>(engine::Random::Range(-2, 1));
        const float y = at.y + engine::Random::Range(-2.0f, 2.0f);
        parcel->GetTransform()->SetPosition({x, y, 0});
        SetISystemRecursisvely(parcel->GetTransform());
        if (IObject* still = ref.Get()) still->OnReleased();
    }
}

void IOSceneSwitch::SetISystemRecursisvely(engine::Transform* transform) {
    if (!transform) return;
    std::vector<engine::Ref<IEntity>> entities;
    for (IEntity* e : transform->GetSceneObject()->GetComponentsInChildren<IEntity>(true)) entities.emplace_back(e);
    for (const auto& e : entities)
        if (IEntity* entity = e.Get()) entity->SetISystem();
}
