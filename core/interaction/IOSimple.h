#pragma once
// The ordinary movable object (a cushion, a book, a toy): picked up, dragged and dropped onto the
// floor, surfaces, baskets, a hand or the bin, with its own pick-up and landing sounds. Thrown away
// it comes back to where it started after a few seconds, or goes for good. Most object classes derive
// from it and start their Init by running this one.
#include "core/interaction/IObject.h"

#include "engine/scene/Routine.h"

#include <string>

class IOSimple : public IObject {
    ENGINE_COMPONENT(IOSimple, IObject)
public:
    // Seconds a thrown-away object stays out of view before it comes back.
    static constexpr float REGENERATE_WAIT = 5;

    // Kind SIMPLE, the default release filter, and the two sound keys resolved to keys that can play
    // (the configured one, else the default, else none).
    void Init() override;
    // Plays dropSound.
    void PlayGroundHitSound() override;
    // Plays pickSound when there is one.
    void PlayPickSound() override;
    // Worn character items stay with the trash (false); a respawnable object starts Regenerate, any
    // other is destroyed (true).
    bool OnDump() override;
    // The base record; while the object waits to come back it is written at its start position.
    engine::Json ToJSON(engine::Json node) override;
    // Timed routine: out of view by changePosition and off its furniture, 5 s, back at StartPosition
    // and released there.
    engine::Routine Regenerate();

    engine::Vector3 changePosition{0, 100, 0};
    std::string pickSound;
    std::string dropSound;
    std::string DefaultPickSound = "book impact";
    std::string DefaultDropSound = "light object drop impact";
    std::string DefaultHeavySound = "heavy object impact sound";
    bool respawnable = true;
    bool isHeavySound = false;

private:
    bool regenerating = false; // hidden, waiting to come back
};
