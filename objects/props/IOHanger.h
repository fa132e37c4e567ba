#pragma once
// A clothes hanger fixed in the room: it takes one garment, hangs it by its top showing its hanging
// picture, and hands a touch on itself to that garment, so the child lifts the garment off. Its record
// is only the garment's, under "child"; it sits in a furniture wrapper, whose record keeps it.
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IOSimple.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

// What the hanger needs of a garment (kind BODY_WEAR): the renderer that shows it and the picture it
// shows while it hangs. The characters' garments fill it.
class HangingGarment : public IOSimple {
    ENGINE_COMPONENT(HangingGarment, IOSimple)
public:
    virtual engine::SpriteRenderer* GarmentRenderer() const = 0;
    virtual std::shared_ptr<engine::Sprite> HangedPicture() const = 0;
    // Hung on a hanger: the garment shows its hanging picture.
    virtual void ShowHanged() = 0;
};

class IOHanger : public IObject {
    ENGINE_COMPONENT(IOHanger, IObject)
public:
    // Frames per step of the hanging slide.
    static constexpr float HANG_STEP = 0.1f;

    // Static, kind HANGER.
    void Init() override;
    // Takes one garment while empty: parents it, shows its hanging picture and slides its top to
    // hangPoint. Anything else, or a second garment, is refused.
    bool OnHandleInteractee(IObject* interactee) override;
    // The hanging garment leaves: the hanger is empty again.
    void OnChildRemoved(IEntity* child) override;
    // {"child": the garment's record}; with no garment (or a character) the given node unchanged, unless
    // the last restore could not rebuild the garment: that record is written back as it was.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds the garment of "child" and hangs it again. Before the hanger is registered the record
    // waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // The movable object's registration, then the record that waited for it.
    void OnRegistered() override;
    // The garment's answer when one hangs; otherwise none.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;

    HangingGarment* Child() const { return child.Get(); }

    engine::Vector3 hangPoint; // hanger-local: where the garment's top hangs

private:
    engine::Ref<HangingGarment> child;
    engine::Json unrestoredChild; // a garment record whose template is missing, kept for the next save
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};
