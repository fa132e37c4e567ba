#pragma once
// A bed: a fixed entity that takes one character, lays it at its sleeping point (the character's
// sleeping offset mirrored for a bed facing left) and pulls its "BedSheet" just in front of it.
#include "core/interaction/IEntity.h"
#include "core/interaction/IObject.h"

class IEBed : public IEntity {
    ENGINE_COMPONENT(IEBed, IEntity)
public:
    // Kind BED; the direct child "BedSheet" as the sheet.
    void Init() override;
    // Refuses when a character sleeps here already or the interactee is not a character.
    bool OnHandleInteractee(IObject* interactee) override;
    // The sleeper got up: the bed is free.
    void OnChildRemoved(IEntity* child) override;
    // The entity's answer (the enclosing wrapper's guid, else the bed's own), for a bed with a guid of
    // its own too: an empty answer would leave a sleeping character out of bed after every visit.
    std::string GetPrefabGuidForStaticObject() const override;

    bool rightOriented = false;
    engine::Vector3 sleepPoint; // bed-local; z the sleeper's local depth
    engine::Ref<engine::Transform> bedSheet;
    engine::Ref<IObject> currentCharacter;
};
