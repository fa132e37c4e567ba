#pragma once
// The two touch shapes of a monster-house door, box or lid. The closed one is kept at initialisation on
// a new inactive child "Close Door Touch Collider" (a copy of the touch collider as the template has
// it); the open one is set on the template. Both are polygons: a door whose touch collider is of
// another kind keeps its touch shape, and says so once, rather than have a shape copied into another
// kind of collider.
#include "core/interaction/IObject.h"

#include "engine/physics/Collider2D.h"

namespace MonsterHouse::DoorShape {

// The closed copy under door, at the world origin; none (with its log line) when the touch collider is
// not a polygon.
engine::PolygonCollider2D* KeepClosedShape(IObject& door);
// Gives door's touch collider that shape; nothing without a shape or for a touch collider of another kind.
void Take(IObject& door, const engine::PolygonCollider2D* shape);

} // namespace MonsterHouse::DoorShape
