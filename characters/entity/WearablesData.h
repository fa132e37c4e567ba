#pragma once
// What a character wears: one head wear, one eye wear and one outfit, each kept by a handler that
// shows it on the rig, drops the item it replaces at the character's feet and writes its slot
// {"guid": ...} into the character's record. Between reading a record and the character's set-up a
// handler holds the template of the item to put on (current); the set-up wears a copy of it.
#include "characters/entity/BodyWear.h"
#include "characters/entity/EyeWear.h"
#include "characters/entity/HeadWear.h"
#include "characters/entity/WearableAsset.h"

#include "engine/base/Json.h"
#include "engine/render/SpriteMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>

class CharacterBehaviour;
class InteractiveSystem;

class WearablesData_Base {
public:
    virtual ~WearablesData_Base() = default;
    virtual void UpdateHandlers(CharacterBehaviour* character) = 0;
    bool initialized = false;
};

class WearableHandler {
public:
    virtual ~WearableHandler() = default;
    // {"guid": the worn item's template guid, or that of the one to put on; "none" when there is neither}.
    virtual engine::Json ToJSON();
    // "guid" absent or the current one: nothing; "none": nothing to wear; else that template (none when
    // the guid finds nothing).
    virtual void FromJSON(const engine::Json& node, CharacterBehaviour* character);
    IOSimple* Worn() const { return worn.Get(); }

    std::shared_ptr<engine::Prefab> current; // the item to put on at set-up

protected:
    std::string CurrentGuid() const;
    // A copy of current under the system, registered there; current emptied.
    IOSimple* CopyCurrent(engine::Vector3 at);
    // The worn item dropped at the character's feet and detached (which reports it back).
    void DropWorn();

    engine::Ref<CharacterBehaviour> character;
    engine::Ref<IOSimple> worn;
};

class HeadWearHandler : public WearableHandler {
public:
    ENGINE_STRUCT_FIELDS(HeadWearHandler, b.template Field<std::shared_ptr<engine::Prefab>>("current", &Self::current);)
    // The character kept, the head anchor's own picture cleared, and the item to wear put on.
    void Init(CharacterBehaviour* owner);
    // The worn one to the feet; the new one on the anchor at its order; a helmet's hair shrinks, a
    // costume head fades the character out. True.
    bool Apply(HeadWear* item);
    // The creator's choice: the same template again changes nothing; else the old one goes quietly and a
    // copy of the headWearGuid's template is worn (nothing when it finds none).
    void ApplyHeadwear(const HeadWearAsset& asset);
    // The worn item left: a costume head's renderers back to order 0 and the character fades in; a
    // helmet's hair grows back.
    void OnRemoveExternally(HeadWear* item);
    // The character again, the worn item moved to its system.
    void ReInit(CharacterBehaviour* owner);
    // Hair routines on the system: shrink and hide after 0.3 s; show and grow back. Starting one stops the other.
    engine::Routine waiting();
    engine::Routine waitingafter();

    engine::Ref<engine::SpriteRenderer> headWear; // the anchor; found by name when unset

private:
    void StartHair(bool shrink);
    engine::Ref<InteractiveSystem> hairSystem;
    engine::RoutineHandle hairRoutine;
};

class EyeWearHandler : public WearableHandler {
public:
    ENGINE_STRUCT_FIELDS(EyeWearHandler, b.template Field<std::shared_ptr<engine::Prefab>>("current", &Self::current);)
    void Init(CharacterBehaviour* owner);
    // The worn one to the feet; the anchor's picture cleared; the new one on it at its order, full size. True.
    bool Apply(EyeWear* item);
    // As for head wear, with eyeWearGuid.
    void ApplyEyeWear(const EyeWearAsset& asset);
    // Full size again; no longer worn when it was.
    void OnRemoveExternally(EyeWear* item);
    void ReInit(CharacterBehaviour* owner);
    // Always none.
    std::string TryGetGuid() const { return {}; }

    engine::Ref<engine::SpriteRenderer> eyeWear;
};

class BodyWearHandler : public WearableHandler {
public:
    ENGINE_STRUCT_FIELDS(BodyWearHandler, b.template Field<std::shared_ptr<engine::Prefab>>("current", &Self::current);)
    // Needs an outfit to put on ("BodyWear is missing in <name>" otherwise); wears a copy of it.
    void Init(CharacterBehaviour* owner);
    // Out of edit mode the old outfit drops folded at the feet (in edit mode it stays a hidden child);
    // the rig shows the new one's pictures and the outfit itself is hidden under the character. True.
    bool Apply(BodyWear* outfit);
    // The creator's parts ("none": transparent, "": kept): the worn outfit changes and records them, the
    // rig shows them; gloves stay.
    void ApplyShirt(const ShirtAsset& asset);
    void ApplyPant(const PantAsset& asset);
    void ApplyShoes(const ShoesAsset& asset);
    void ApplyCape(const CapeAsset& asset);
    void ApplyDrape(const DrapeAsset& asset);
    void ReInit(CharacterBehaviour* owner);
    // {"guid": the outfit's preferred guid}; none when the slot is empty.
    engine::Json ToJSON() override;
    // "guid" absent or the worn outfit's preferred guid: nothing; no outfit at all: the missing error;
    // else the guid's outfit (a guid that finds none keeps the one there, with a log line).
    void FromJSON(const engine::Json& node, CharacterBehaviour* character) override;
    BodyWear* Outfit() const;

    engine::Ref<engine::SpriteRenderer> RSBlade, RUHand, RLHand, RGlove, LSBlade, LUHand, LLHand, LGlove, shirt,
        lowerBody, RULeg, RLLeg, LULeg, LLLeg, RFoot, LFoot;
    engine::Ref<engine::SpriteMeshRenderer> cape, drape;

private:
    void FindRenderers();
    void Show(const std::string& key, const std::string& guid);
};

class WearablesData : public WearablesData_Base {
public:
    ENGINE_STRUCT_FIELDS(WearablesData, ENGINE_FIELD(headWearHandler) ENGINE_FIELD(eyeWearHandler)
                                            ENGINE_FIELD(bodyWearHandler))
    // Head, eyes, then (not for a naked character) the outfit.
    void UpdateHandlers(CharacterBehaviour* character) override;
    // {"headWear", "eyeWear", "bodyWear"}; no "bodyWear" for a naked character or an empty slot.
    engine::Json ToJSON(CharacterBehaviour* character);
    void FromJSON(const engine::Json& node, CharacterBehaviour* character);

    HeadWearHandler headWearHandler;
    EyeWearHandler eyeWearHandler;
    BodyWearHandler bodyWearHandler;
};

// A baby's clothes: shirt and legs on the baby's rig. Nothing sets them up on its own.
class BabyWearHandler : public WearableHandler {
public:
    ENGINE_STRUCT_FIELDS(BabyWearHandler, b.template Field<std::shared_ptr<engine::Prefab>>("current", &Self::current);)
    // Needs baby clothes to put on ("BabyWear is missing in <name>" otherwise).
    void Init(CharacterBehaviour* baby);
    // The worn clothes drop at the feet; the rig shows the new ones; they are hidden under the baby. True.
    bool Apply(BabyWear* item);
    void ReInit(CharacterBehaviour* baby);

    engine::Ref<engine::SpriteRenderer> shirt, RULeg, LULeg;
};

class BabyWearablesData : public WearablesData_Base {
public:
    ENGINE_STRUCT_FIELDS(BabyWearablesData, ENGINE_FIELD(babyWearHandler))
    void UpdateHandlers(CharacterBehaviour* character) override;

    BabyWearHandler babyWearHandler;
};
