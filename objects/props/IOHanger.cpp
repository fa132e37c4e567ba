/*
 * Keeps a single garment on the hanger and carries its record through saving and loading.
 * OnHandleInteractee parents the garment and stores it in child, which turns away the next one
 * until OnChildRemoved clears it. FromJSON rebuilds a saved garment, lets it read its own record
 * and then has it hang itself through OnHandleInteractor. ToJSON writes the live garment first,
 * then a record that could not be rebuilt, then one still waiting for registration.
 */
#include "objects/props/IOHanger.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(HangingGarment)
ENGINE_REGISTER(IOHanger, ENGINE_FIELD(hangPoint))

void IOHanger::Init() {
    isStatic = true;
    id = ID::HANGER;
}

bool IOHanger::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->id != ID::BODY_WEAR || child) return false;
    auto* garment = dynamic_cast<HangingGarment*>(interactee);
    if (!garment) {
        engine::Log::Info(GetSceneObject()->Name() + ": " + interactee->GetSceneObject()->Name() +
                          " is worn clothing but cannot hang");
        return false;
    }
    garment->SetParent(this);
    garment->ShowHanged();
    std::shared_ptr<engine::Sprite> picture = garment->HangedPicture();
    // MoveTo places the middle of the garment, so half the picture's height is taken off: with
    // hangPoint.y 2 and a half height of 0.75 the target is 1.25, and the top of a centred picture
    // meets 2. Without a picture the middle itself goes to hangPoint.
    float halfHeight = picture ? picture->Bounds().extents.y : 0;
    garment->MoveTo({hangPoint.x, hangPoint.y - halfHeight, hangPoint.z},
                    LerpFunction::GetLerpFunction(engine::Easing::Linear, HANG_STEP), true);
    child = garment;
    // A garment now hangs, so the kept record is dropped; otherwise ToJSON would write it again
    // once this garment left.
    unrestoredChild = engine::Json();
    return true;
}

void IOHanger::OnChildRemoved(IEntity* removed) {
    if (removed && removed == child.Get()) child = nullptr;
}

engine::Json IOHanger::ToJSON(engine::Json node) {
    HangingGarment* garment = child.Get();
    // A character never hangs here (only garments are taken); the test is kept from the original rule.
    if (!garment && unrestoredChild.is_object()) return engine::Json{{"child", unrestoredChild}};
    if (const engine::Json& kept = waiting.Entry("child"); !garment && kept.is_object())
        return engine::Json{{"child", kept}};
    if (!garment || garment->id == ID::CHARACTER) return node;
    engine::Json record = engine::Json::object();
    record["child"] = garment->ToJSON(engine::Json());
    return record;
}

void IOHanger::OnRegistered() {
    IObject::OnRegistered();
    waiting.Read(*this);
}

void IOHanger::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    const engine::Json& entry = engine::json::Get(node, "child");
    // An object entry is needed to go on; when Keep takes the node, OnRegistered has it read
    // later.
    if (!entry.is_object() || waiting.Keep(*this, node)) return;
    InteractiveSystem* system = GetISystem();
    IObject* garment = system->GenerateIObject(entry);
    if (!garment) {
        // Logged by the system; the hanger stays empty but the child's garment is not forgotten.
        if (!engine::json::AsString(engine::json::Get(entry, "guid")).empty()) unrestoredChild = entry;
        return;
    }
    unrestoredChild = engine::Json();
    garment->FromJSON(entry);
    if (!garment->OnHandleInteractor(this))
        engine::Log::Info(GetSceneObject()->Name() + ": " + garment->GetSceneObject()->Name() + " could not hang again");
}

IObject* IOHanger::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    HangingGarment* garment = child.Get();
    return garment ? garment->OnPointerDown(worldPoint, pointerId) : nullptr;
}
