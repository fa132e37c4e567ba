/*
 * Switches a scene between two areas by copying the other area's box into its own and replacing
 * the camera scroller. isHiddenScene names the current area and is flipped at the very end, so a
 * switch that stops early leaves box, scroller and flag in agreement.
 */
#include "objects/hidden/HiddenContinuous.h"

#include "core/interaction/IInputSystem.h"
#include "core/interaction/IOScrollingObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(HiddenContinuous, ENGINE_FIELD(isHiddenScene) ENGINE_FIELD(thisColl) ENGINE_FIELD(parentCollider)
                                      ENGINE_FIELD(hiddenCollider))
ENGINE_MESSAGES(HiddenContinuous, ENGINE_MESSAGE(SwitchScene))

void HiddenContinuous::Start() {
    InteractiveSystem::Start();
    thisColl = GetComponent<engine::BoxCollider2D>();
}

void HiddenContinuous::SwitchScene() {
    // Fetched again, so a switch does not depend on Start having run.
    thisColl = GetComponent<engine::BoxCollider2D>();
    engine::BoxCollider2D* own = thisColl.Get();
    // The flag still names the area being left: true picks the parent box, false the hidden one.
    engine::BoxCollider2D* area = isHiddenScene ? parentCollider.Get() : hiddenCollider.Get();
    if (!own || !area) {
        engine::Log::Error("HiddenContinuous " + GetSceneObject()->Name() + ": no " + (own ? "area" : "own") +
                           " box to switch to; the scene stays in its area");
        return;
    }
    // The box must change before the new scroller's Init, which takes the camera limits from it.
    own->SetOffset(area->offset);
    own->SetSize(area->size);
    if (IOScrollingObject* old = scrollingListner.Get()) {
        // Out of the registries at once, so no frame has two scrollers.
        old->GetSceneObject()->SetActive(false);
        engine::World::Destroy(old->GetSceneObject());
    }
    engine::SceneObject* o = engine::SceneObject::Create("ScrollingObject", GetSceneObject()->GetScene());
    auto* scroller = o->AddComponent<IOScrollingObject>();
    scrollingListner = scroller;
    o->GetTransform()->SetParent(GetTransform(), false);
    o->GetTransform()->SetLocalPosition({0, 0, 100});
    // Registered only once it hangs under this system, and before its set-up runs.
    scroller->SetISystem();
    scroller->Init();
    isHiddenScene = !isHiddenScene;
}
