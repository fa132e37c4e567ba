/*
 * Drives what a character shows and saves in each named state; the scene object's name decides
 * which trigger is set on entry and which keys are written. SetAnimation is the common path for
 * special animations, reached from the picker's callback and from a restored record, and it keeps
 * the flag, the saved name and the held things in step. A restored seat goes through the
 * character's own pick-up and drop. The sleeping state wraps entry and exit, because the base
 * entry step overwrites the character's touch shape.
 */
#include "characters/entity/CharacterState.h"

#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/CharacterHand.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/util/Analytics.h"
#include "core/util/ColliderExtension.h"
#include "objects/seats/IEBed.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(CharacterState, ENGINE_FIELD(touchCollider) ENGINE_FIELD(IsDoingSpecialAnimation)
                                    ENGINE_FIELD(specialAnimationName))
ENGINE_REGISTER(CharacterStateSleep)

namespace {

bool RightOriented(const IEntity* bed) {
    // The cast gives null both for a null bed and for an entity that is no IEBed, so either one
    // counts as not right-oriented and leads to "sleep-left".
    const auto* b = dynamic_cast<const IEBed*>(bed);
    return b && b->rightOriented;
}

AnimationPicker* PickerOf(const CharacterBehaviour* character) {
    // Each link of this chain may be missing: the character, its system, the palette or the
    // selector. The result is then null, and the caller must test it.
    InteractiveSystem* system = character ? character->GetISystem() : nullptr;
    CharacterDrawer* palette = system ? system->gameplay.palette.Get() : nullptr;
    return palette ? palette->animationSelector.Get() : nullptr;
}

} // namespace

CharacterBehaviour* CharacterState::Character() const { return character.Get(); }

// An owner of another type leaves the reference null, which is why the methods below test it
// before use.
void CharacterState::OnInit(IObject* owner, bool isPlaying) { character = dynamic_cast<CharacterBehaviour*>(owner); }

void CharacterState::OnEnter(IState* prevState, bool isPlaying) {
    CharacterBehaviour* owner = character.Get();
    if (!owner) return;
    // Done ahead of the animator test, so a character without an animator still gets the state's
    // touch shape.
    if (engine::Collider2D* shape = touchCollider.Get()) ColliderExtension::CopyFrom(owner->TouchCollider(), shape);
    engine::Animator* animator = owner->animator.Get();
    if (!animator) return;
    const std::string& name = GetSceneObject()->Name();
    if (name == STAND) animator->SetTrigger(engine::Random::Range(0, 2) == 0 ? "idle" : "idle2");
    else if (name == SIT) animator->SetTrigger("sit");
    else if (name == SIT_LADY) animator->SetTrigger("sit-lady");
    else if (name == SLEEP) animator->SetTrigger(RightOriented(owner->currentBed()) ? "sleep-right" : "sleep-left");
}

void CharacterState::ShowHeld(bool status) {
    CharacterBehaviour* owner = character.Get();
    if (!owner) return;
    for (const auto& part : owner->parts)
        if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) hand->SetActiveChild(status);
}

void CharacterState::SetAnimation(const std::string& animationName) {
    if (animationName.empty()) return;
    // The new value is compared with the old flag before that is overwritten. Going from "Idle" to
    // a special animation hides the held things once, going from one special animation to another
    // leaves them hidden, and going on to "idle_2" shows them again.
    bool special = animationName != "Idle" && animationName != "idle_2";
    // A special animation that starts hides what the hands hold; one that ends brings it back.
    if (special != IsDoingSpecialAnimation) ShowHeld(!special);
    IsDoingSpecialAnimation = special;
    // Empty outside a special animation; ToJSON relies on that to leave the "animation" key out.
    specialAnimationName = special ? animationName : std::string();
    engine::Log::Info("anim = " + animationName);
    if (CharacterBehaviour* owner = character.Get())
        if (engine::Animator* animator = owner->animator.Get()) {
            // The idle trigger that entering "Stand" set may still wait (a record restored just after
            // registration): left, it would end the special animation on the animator's next step.
            if (special) {
                animator->ResetTrigger("idle");
                animator->ResetTrigger("idle2");
            }
            animator->Play(animationName);
        }
}

void CharacterState::OnReset() {
    // Has to be tested before the flag is cleared on the next line, or things hidden by a special
    // animation would stay hidden.
    if (IsDoingSpecialAnimation) ShowHeld(true);
    IsDoingSpecialAnimation = false;
    specialAnimationName.clear();
    engine::Log::Info("anim = Idle");
    if (CharacterBehaviour* owner = character.Get())
        if (engine::Animator* animator = owner->animator.Get()) animator->Play("Idle");
}

void CharacterState::OnTap() {
    CharacterBehaviour* owner = character.Get();
    if (!owner) return;
    AnimationPicker* picker = PickerOf(owner);
    // Comes before the palette and "Stand" tests, so a tap closes an open window whatever state
    // the character is in.
    if (picker && picker->IsWindowShowing()) {
        picker->HideUI();
        return;
    }
    if (owner->inPalette || GetSceneObject()->Name() != STAND) return;
    if (!picker) {
        engine::Log::Info("CharacterState: no animation picker in the scene for " + owner->GetSceneObject()->Name());
        return;
    }
    InteractiveSystem* system = owner->GetISystem();
    // The callback runs later, when this state may be gone, so it captures a Ref and tests it
    // instead of keeping a bare pointer.
    engine::Ref<CharacterState> self(this);
    picker->ShowSelectorWindow(owner->GetTransform(), system ? system->Camera() : nullptr, system,
                               [self](const std::string& name) {
                                   if (CharacterState* state = self.Get()) state->SetAnimation(name);
                               });
    Analytics::Builder("Animation_selector_triggered")
        .Add("scene_id", system ? system->sceneId : std::string())
        .Add("character_id", owner->PrefabGuid())
        .Send();
}

engine::Json CharacterState::ToJSON() {
    engine::Json node = IState::ToJSON();
    CharacterBehaviour* owner = character.Get();
    const std::string& name = GetSceneObject()->Name();
    if (name == STAND) {
        if (!specialAnimationName.empty()) node["animation"] = specialAnimationName;
    } else if (name == SIT || name == SIT_LADY) {
        // The seat is whatever the character hangs under. With no parent the key is still written,
        // as an empty guid, and FromJSON then seats nobody.
        IEntity* seat = owner ? owner->Parent() : nullptr;
        node["chair"] = seat ? seat->GetPrefabGuidForStaticObject() : std::string();
    } else if (name == SLEEP) {
        IEntity* bed = owner ? owner->currentBed() : nullptr;
        node["bed"] = bed ? bed->GetPrefabGuidForStaticObject() : std::string();
        // FromJSON does not read this key: OnEnter works the side out again from the bed itself.
        node["orientation"] = RightOriented(bed) ? "sleep-right" : "sleep-left";
    }
    return node;
}

void CharacterState::FromJSON(const engine::Json& node) {
    if (!node.is_object()) return;
    // The record's own name picks the branch here, whereas ToJSON goes by the scene object's name.
    const std::string name = engine::json::AsString(engine::json::Get(node, "name"));
    std::string guid;
    if (name == STAND) {
        if (const engine::Json& animation = engine::json::Get(node, "animation"); !animation.is_null())
            SetAnimation(engine::json::AsString(animation));
    } else if (name == SIT || name == SIT_LADY) {
        guid = engine::json::AsString(engine::json::Get(node, "chair"));
    } else if (name == SLEEP) {
        guid = engine::json::AsString(engine::json::Get(node, "bed"));
    }
    CharacterBehaviour* owner = character.Get();
    // Standing records end here too, since their branch leaves the guid empty.
    if (guid.empty() || !owner) return;
    engine::Ref<IEntity> seat;
    // True asks for the next entity and false ends the walk, so the first entity with a matching
    // guid becomes the seat.
    owner->GetCastedInteractors([&](IEntity* entity) {
        if (entity->GetPrefabGuidForStaticObject() != guid) return true;
        seat = entity;
        return false;
    });
    if (!seat) return;
    owner->OnSelected();
    // Picked up, it hangs in front of the scene: a seat that refuses it now must not leave it there.
    if (!owner->OnHandleInteractor(seat.Get())) owner->OnReleased();
}

// ---- Sleep ----

void CharacterStateSleep::OnInit(IObject* owner, bool isPlaying) {
    CharacterState::OnInit(owner, isPlaying);
    auto* box = GetSceneObject()->GetComponent<engine::BoxCollider2D>();
    if (!box) box = GetSceneObject()->AddComponent<engine::BoxCollider2D>();
    box->SetEnabled(false); // a shape to copy, never hit itself
    box->SetSize(kSize);
    box->SetOffset(kOffset);
    touchCollider = box;
}

void CharacterStateSleep::OnEnter(IState* prevState, bool isPlaying) {
    CharacterBehaviour* owner = character.Get();
    // Must happen before the base call, which copies the sleeping box over this collider; read
    // afterwards, the size would be 6.52 x 2.82 and waking would change nothing. A touch collider
    // that is not a box is not recorded.
    if (auto* touch = owner ? dynamic_cast<engine::BoxCollider2D*>(owner->TouchCollider()) : nullptr) {
        recordedSize = touch->size;
        recordedOffset = touch->offset;
        recorded = true;
    }
    CharacterState::OnEnter(prevState, isPlaying);
}

void CharacterStateSleep::OnExit(IState* nextState, bool isPlaying) {
    CharacterState::OnExit(nextState, isPlaying);
    CharacterBehaviour* owner = character.Get();
    auto* touch = owner ? dynamic_cast<engine::BoxCollider2D*>(owner->TouchCollider()) : nullptr;
    // Without a recording the two vectors hold nothing of the character's, so its collider is left
    // alone.
    if (!touch || !recorded) return;
    touch->SetSize(recordedSize);
    touch->SetOffset(recordedOffset);
}
