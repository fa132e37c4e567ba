#pragma once
// What a monster-house holder (the gramophone, the disc holder, the gift stands) keeps in its own room
// record: the records of the movable objects lying directly in it, under "children", rebuilt at the
// next visit and handed to the holder's own drop, so that a disc comes back playing and an instrument
// back on its stand. A record that reaches the holder before its system does waits for it.
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"

#include "engine/base/Json.h"

namespace MonsterHouse {

class HeldObjects {
public:
    // record with "children" added: the held objects' records, or the waiting ones; unchanged when
    // there are none or record is none.
    engine::Json Write(IEntity& holder, engine::Json record) const;
    // Rebuilds node's "children" into holder through its OnHandleInteractee; one it refuses is
    // destroyed with a log line. Kept until holder has its system.
    void Read(IEntity& holder, const engine::Json& node);
    // From the holder's OnRegistered: reads a record that waited for the system.
    void Registered(IEntity& holder) { waiting.Read(holder); }

private:
    ChildRecords::Waiting waiting;
};

} // namespace MonsterHouse
