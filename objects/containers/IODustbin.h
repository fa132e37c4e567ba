#pragma once
// The fixed bin that throws away what the child drops into it, with a puff and a sound, unless its lid
// is on (IODustbin); and the lid, a movable object of its own that closes the bin when put on it and
// opens it again when lifted off (IODustbinTop).
#include "core/interaction/IOSimple.h"

#include "engine/render/ParticleSystem.h"

class IODustbin : public IOSimple {
    ENGINE_COMPONENT(IODustbin, IOSimple)
public:
    // The plain object's set-up, kind DUSTBIN, DUSTBIN_TOP added to the filter, the first particle
    // effect on the bin or below it (stopped), and the pick key resolved again with "trash sound":
    // the template's key, else "book impact", else "trash sound".
    void Init() override;
    // A closed bin refuses everything. A lid is put on the base line and closes the bin; anything
    // else is thrown away with the puff and the sound. What refuses to be thrown away (a worn item),
    // and what would come back into the bin as it respawns, is refused, so it lands elsewhere.
    bool OnHandleInteractee(IObject* interactee) override;
    // The bin is never picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }

    // Local point of the floor line the lid sits on, and its depth.
    engine::Vector3 baseLine;
    bool isClosed = false;
    engine::Ref<engine::ParticleSystem> boomBoom;
};

class IODustbinTop : public IOSimple {
    ENGINE_COMPONENT(IODustbinTop, IOSimple)
public:
    // The plain object's set-up, kind DUSTBIN_TOP and DUSTBIN added to the filter.
    void Init() override;
    // Leaving a bin opens it; then the entity's parent change.
    void SetParent(IEntity* parent, engine::Transform* parentTransform = nullptr) override;
};
