#pragma once
// Musical instruments (IOMusicInstrument) and the gift stands they sit on: IOGifts stands an
// instrument on its own base line, IOGiftsHolder seats it at its baseLine point. A stand takes any
// number of instruments, all at the same seat, is never picked up, and keeps them in its record.
#include "worlds/themed/monster_house/HeldObjects.h"

#include "core/interaction/IOSimple.h"

namespace MonsterHouse {

class IOMusicInstrument : public IOSimple {
    ENGINE_COMPONENT(IOMusicInstrument, IOSimple)
public:
    // The plain object's set-up, kind MUSIC_INSTRUMENT, GIFT added to the filter.
    void Init() override;
};

class IOGifts : public IOSimple {
    ENGINE_COMPONENT(IOGifts, IOSimple)
public:
    // Not the plain object's set-up: kind GIFT, static, an empty filter.
    void Init() override;
    // Only an instrument: parented, local z 0, moved so its bottom rests at the stand's y; true.
    bool OnHandleInteractee(IObject* interactee) override;
    // Never picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    void OnRegistered() override;
    // The plain record and the instruments under "children".
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;

    engine::Vector3 baseLine; // the holder's seat, local
    engine::Ref<IOMusicInstrument> musicalInstrument; // the last taken

protected:
    // Parents an instrument and remembers it; false for anything else.
    bool Seat(IObject* interactee);

    HeldObjects held;
};

class IOGiftsHolder : public IOGifts {
    ENGINE_COMPONENT(IOGiftsHolder, IOGifts)
public:
    // Only an instrument: parented and moved (local) to baseLine minus its rest point; true.
    bool OnHandleInteractee(IObject* interactee) override;
};

} // namespace MonsterHouse
