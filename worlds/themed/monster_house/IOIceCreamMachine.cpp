/*
 * Turns a tap into a new flavour or a pour, depending on the id of what lies in the slot. Init
 * looks up the slot once, and the tap, the pour and the record all go through that reference, so
 * each of them copes with a missing slot. The slot also needs the machine's interactive system,
 * which it gets on registration or when the record is read.
 */
#include "worlds/themed/monster_house/IOIceCreamMachine.h"

#include "worlds/themed/monster_house/IOIceCreamMonster.h"

#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOIceCreamMachine, "MonsterHouse::IOIceCreamMachine", MonsterHouse_IOIceCreamMachine,
                      ENGINE_FIELD(juice))
ENGINE_MESSAGES(IOIceCreamMachine, ENGINE_MESSAGE(PlayAnimationSound))

void IOIceCreamMachine::Init() {
    id = ID::BIG_JAR;
    isStatic = true;
    if (!anim) anim = GetSceneObject()->GetComponent<engine::Animator>();
    engine::Transform* slotChild = GetTransform()->Find("Slot");
    // A missing child or component leaves newSlot null; taps then return false and the record gets
    // no "MugHolder" entry.
    newSlot = slotChild ? slotChild->GetSceneObject()->GetComponent<Derived_IEMugHolder>() : nullptr;
    juiceAnimator = juice ? juice->GetComponent<engine::Animator>() : nullptr;
}

bool IOIceCreamMachine::OnTap(engine::Vector2, int) {
    Derived_IEMugHolder* holder = newSlot.Get();
    if (!holder || !holder->IsOccupied()) return false;
    IObject* held = holder->iObj.Get();
    if (!held) return false;
    if (held->id == ID::ICECREAM) {
        if (auto* iceCream = dynamic_cast<IOIceCreamMonster*>(held)) iceCream->SetIceCreamSprites();
    } else if (held->id == ID::GLASS) {
        // Both animators are optional; the pour below starts with or without them.
        if (engine::Animator* a = juiceAnimator.Get()) a->Play("anim1");
        if (engine::Animator* a = anim.Get()) a->Play("anim1");
        pouring = StartRoutine(SetSlotStatic(FILL_WAIT));
    }
    return true;
}

engine::Routine IOIceCreamMachine::SetSlotStatic(float sec) {
    // Hands the machine's slot to the shared pour routine under its base type.
    return Pour(engine::Ref<IEMugHolder>(newSlot.Get()), sec);
}

void IOIceCreamMachine::PlayAnimationSound(const std::string& sound) { PlaySound(sound); }

void IOIceCreamMachine::OnRegistered() {
    IObject::OnRegistered();
    // A system the slot already has is kept here, whereas FromJSON replaces it.
    if (Derived_IEMugHolder* holder = newSlot.Get(); holder && !holder->GetISystem()) holder->SetISystem(GetISystem());
}

engine::Json IOIceCreamMachine::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    if (Derived_IEMugHolder* holder = newSlot.Get()) record["MugHolder"] = holder->ToJSON(engine::Json());
    return record;
}

void IOIceCreamMachine::FromJSON(const engine::Json& node) {
    Derived_IEMugHolder* holder = newSlot.Get();
    if (!holder) return;
    // The system is set before the slot reads its record, so it is already in place during the
    // read.
    holder->SetISystem(GetISystem());
    holder->FromJSON(engine::json::Get(node, "MugHolder"));
}

} // namespace MonsterHouse
