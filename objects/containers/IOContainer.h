#pragma once
// A movable box (a basket, a shelf) that holds what the child drops into it: an object that fits is
// parented under the slot, slides down onto it and from then on travels with the box, which saves and
// restores what it holds under "children".
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"

#include "engine/scene/Transform.h"

#include <string>
#include <vector>

class IOContainer : public IObject {
    ENGINE_COMPONENT(IOContainer, IObject)
public:
    // Step between the depths of neighbouring held objects; earlier arrivals sit further back.
    static constexpr float DEPTH_STEP = 1e-4f;

    ~IOContainer() override = 0; // abstract: each kind of box is its own class

    // A movable box resolves its two sound keys (defaults "book impact" and "light object drop impact").
    void Init() override;
    // Takes an object that fits and lies between the box's left and right edges (see the .cpp).
    bool OnHandleInteractee(IObject* interactee) override;
    // A held object that leaves the box leaves Child, picked up included.
    void OnChildRemoved(IEntity* child) override;
    // The movable object's record (a fresh one when it writes none), "name", and "children": the
    // records of the held objects still under the slot, in order of arrival, then the records the
    // last restore could not rebuild, as they were. Always written.
    engine::Json ToJSON(engine::Json node) override;
    // Each entry of "children" rebuilt by guid, parented under the slot at its saved position; an
    // entry whose template is missing is skipped and kept for the next save. Before the box is
    // registered the record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // The movable object's registration, then the record that waited for it.
    void OnRegistered() override;
    // None when static or when a held object lies under the finger, so the touch reaches that object.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Plays dropSound.
    void PlayGroundHitSound() override;

    bool MatchWidth = true;
    bool MatchHeight = true;
    bool MatchArea = true;
    std::string pickSound;
    std::string dropSound;
    engine::Ref<engine::Transform> slot;
    // The held objects in order of arrival; they belong to the scene.
    std::vector<engine::Ref<IObject>> Child;

protected:
    // Records of the last restore that could not be rebuilt: a missing template loses no toy.
    std::vector<engine::Json> unrestoredChildren;
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
    // The slot, or the box's own transform when the template sets none.
    engine::Transform* Slot() const;
    void PlayKey(const std::string& key) const;
};
