#include "objects/hidden/HiddensceneStoneage.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(HiddensceneStoneage, ENGINE_FIELD(hiddenObject) ENGINE_FIELD(firelamp) ENGINE_FIELD(animObject))
ENGINE_MESSAGES(HiddensceneStoneage, ENGINE_MESSAGE(CheckLampStates) ENGINE_MESSAGE(Visible))

namespace {
void Advance(IOSimpleTap* door) {
    door->currentState = engine::Mathf::AddSaturated(door->currentState, 1);
    door->UpdateState();
}
} // namespace

void HiddensceneStoneage::Init() {
    IEntity* hidden = hiddenObject.Get();
    if (!hidden) {
        engine::Log::Warning("HiddensceneStoneage " + GetSceneObject()->Name() + ": no hidden object");
        return;
    }
    // Shown for the registration, so that hiding it takes it out of the registries again: content
    // (or a lamp's event before this set-up) may have hidden it already.
    engine::SceneObject* object = hidden->GetSceneObject();
    object->SetActive(true);
    hidden->SetISystem();
    object->SetActive(false);
}

void HiddensceneStoneage::CheckLampStates() {
    const bool anyLit = std::any_of(firelamp.begin(), firelamp.end(),
                                    [](const engine::Ref<IOSimpleTap>& lamp) { return !lamp || lamp->currentState != 0; });
    // The monster house's tap door, held by its base: all this needs is its state and UpdateState.
    auto* door = animObject ? animObject->GetComponent<IOSimpleTap>() : nullptr;
    if (anyLit) {
        if (IEntity* hidden = hiddenObject.Get()) hidden->GetSceneObject()->SetActive(false);
        if (door && door->currentState != 0) Advance(door);
        return;
    }
    Visible();
    if (door && door->currentState != 1) Advance(door);
}

void HiddensceneStoneage::Visible() {
    if (IEntity* hidden = hiddenObject.Get()) hidden->GetSceneObject()->SetActive(true);
}
