/*
 * Switches a gift box between its closed and open states, by a tap or by a key held over it. Both
 * ways change currentState1, schedule the state objects through StateUpdate and reshape the
 * colliders directly; only the tap plays a sound. The closed shapes are recorded from the
 * colliders during Init, so closing puts back what the template had.
 */
#include "worlds/themed/monster_house/IOGiftBox.h"

#include "worlds/themed/monster_house/IOGifts.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOGiftBox, "MonsterHouse::IOGiftBox", MonsterHouse_IOGiftBox, ENGINE_FIELD(States)
                          ENGINE_FIELD(currentState1) ENGINE_FIELD(totalState1) ENGINE_FIELD(openMainCol)
                              ENGINE_FIELD(openMainColOffset) ENGINE_FIELD(openTouchColOffset)
                                  ENGINE_FIELD(openTouchColSize) ENGINE_FIELD(openClip) ENGINE_FIELD(closeClip))
ENGINE_REGISTER_NAMED(IOKey, "MonsterHouse::IOKey", MonsterHouse_IOKey)

void IOGiftBox::Init() {
    IOSimple::Init();
    id = ID::GIFT_BOX;
    // The list decides the count when it has entries; an empty one leaves the template's
    // totalState1 in force.
    if (!States.empty()) totalState1 = static_cast<int>(States.size());
    StateUpdate();
    if (engine::BoxCollider2D* main = MainCollider()) {
        // The colliders must still have their closed shape here, as CloseDoor restores whatever is
        // recorded.
        closeMainCol = main->size;
        closeMainColOffset = main->offset;
    }
    // A touch collider that is not a box is left out here and in Shape, so it keeps one shape in
    // both states.
    if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
        closeTouchColSize = touch->size;
        closeTouchColOffset = touch->offset;
    }
}

void IOGiftBox::StateUpdate() {
    LateExec(
        [this] {
            // currentState1 is read when the wait ends, not when it starts. Two taps 0.1 s apart
            // on a shut box of two states run this at 0.2 s and 0.3 s, and both times it shows the
            // closed look.
            for (size_t i = 0; i < States.size(); ++i)
                if (engine::SceneObject* s = States[i].Get()) s->SetActive(static_cast<int>(i) == currentState1);
        },
        engine::WaitForSeconds(LOOK_WAIT));
}

bool IOGiftBox::OnTap(engine::Vector2, int) {
    ++currentState1;
    // With two states the count goes 0, 1, 0; a total of 0 skips the remainder, which would divide
    // by zero.
    if (totalState1 > 0) currentState1 %= totalState1;
    StateUpdate();
    if (currentState1 == 1) {
        PlayKey(openClip);
        OpenDoor();
    } else if (currentState1 == 0) {
        PlayKey(closeClip);
        CloseDoor();
    }
    return true;
}

void IOGiftBox::OpenDoor() { Shape(openMainCol, openMainColOffset, openTouchColSize, openTouchColOffset); }
void IOGiftBox::CloseDoor() { Shape(closeMainCol, closeMainColOffset, closeTouchColSize, closeTouchColOffset); }

void IOGiftBox::Shape(engine::Vector2 mainSize, engine::Vector2 mainOffset, engine::Vector2 touchSize,
                      engine::Vector2 touchOffset) {
    if (engine::BoxCollider2D* main = MainCollider()) {
        main->SetSize(mainSize);
        main->SetOffset(mainOffset);
    }
    if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
        touch->SetSize(touchSize);
        touch->SetOffset(touchOffset);
    }
}

bool IOGiftBox::OnObstructInteractee(IObject* interactee) {
    if (!interactee || dynamic_cast<IOMusicInstrument*>(interactee)) return false;
    // One unit less in z puts the object in front of the box.
    interactee->DropTo(Bottom(), GetTransform()->Position().z - 1);
    return true;
}

void IOGiftBox::PlayKey(const std::string& key) {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (audio && !key.empty()) audio->PlayOneShot(audio->GetAudioClip(key));
}

void IOKey::Init() {
    IOSimple::Init();
    id = ID::MYSTERY_KEY;
    onReleaseFilter.AddInteractors({ID::MYSTERY_BOX, ID::GIFT_BOX});
}

bool IOKey::OnHoverEnter(IEntity* interactor) {
    // Opens the box on entering, without waiting for a later hover call.
    if (dynamic_cast<IOGiftBox*>(interactor)) return OnHover(interactor);
    return IOSimple::OnHoverEnter(interactor);
}

bool IOKey::OnHover(IEntity* interactor) {
    auto* box = dynamic_cast<IOGiftBox*>(interactor);
    if (!box) return false;
    // Only a shut box is stepped, so repeated hover calls leave an open one as it is and never
    // close it.
    if (box->currentState1 == 0) {
        ++box->currentState1;
        box->StateUpdate();
        box->OpenDoor();
    }
    return true;
}

} // namespace MonsterHouse
