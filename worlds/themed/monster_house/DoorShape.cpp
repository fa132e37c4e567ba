/*
 * Swaps the outline that a door answers touches with. KeepClosedShape must run while the touch
 * collider still has its first shape, because it copies what it finds. Take can then be called
 * with either shape as often as the door changes.
 */
#include "worlds/themed/monster_house/DoorShape.h"

#include "core/util/ColliderExtension.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse::DoorShape {

namespace {
engine::PolygonCollider2D* PolygonTouch(IObject& door) {
    engine::Collider2D* touch = door.TouchCollider();
    // The type must match exactly, which also makes the cast valid; a missing collider gives null
    // as well.
    return touch && &touch->GetType() == &engine::PolygonCollider2D::StaticType()
               ? static_cast<engine::PolygonCollider2D*>(touch)
               : nullptr;
}
} // namespace

engine::PolygonCollider2D* KeepClosedShape(IObject& door) {
    engine::PolygonCollider2D* touch = PolygonTouch(door);
    if (!touch) {
        engine::Log::Info(door.GetSceneObject()->Name() + ": its touch collider is no polygon; it keeps its shape open and shut");
        return nullptr;
    }
    engine::SceneObject* holder = engine::SceneObject::Create("Close Door Touch Collider", door.GetSceneObject()->GetScene());
    // Switched off before the collider is added, so the copy serves as a store of points and takes
    // no touches.
    holder->SetActive(false);
    holder->GetTransform()->SetParent(door.GetTransform());
    // Placed after the parenting, so the holder ends at the world origin wherever the door stands.
    holder->GetTransform()->SetPosition({0, 0, 0});
    auto* closed = holder->AddComponent<engine::PolygonCollider2D>();
    ColliderExtension::CopyFrom(closed, touch);
    return closed;
}

void Take(IObject& door, const engine::PolygonCollider2D* shape) {
    // A door that got null from KeepClosedShape comes through here and keeps its shape.
    if (!shape) return;
    if (engine::PolygonCollider2D* touch = PolygonTouch(door)) ColliderExtension::CopyFrom(touch, shape);
}

} // namespace MonsterHouse::DoorShape
