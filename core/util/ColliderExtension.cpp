/*
 * Copies collider shapes between components and tests whether two colliders' bounds meet when
 * depth is ignored. Both helpers accept null: the copy then does nothing and the test answers
 * false.
 */
#include "core/util/ColliderExtension.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace {
// Compares the addresses of the type records, so a class derived from T does not count as T.
template <typename T> bool IsExactly(const engine::Collider2D* c) { return &c->GetType() == &T::StaticType(); }

void WarnMismatch(const engine::Collider2D* dest, const engine::Collider2D* source) {
    engine::LogLine(engine::LogLevel::Warning) << "CopyFrom: " << source->GetType().name << " shape cannot go into "
                                               << dest->GetType().name << " on " << dest->GetSceneObject()->Name();
}
} // namespace

void ColliderExtension::CopyFrom(engine::Collider2D* dest, const engine::Collider2D* source) {
    if (!dest || !source) return;
    if (IsExactly<engine::BoxCollider2D>(source)) {
        // The source must match its type exactly, while the cast also accepts a destination
        // derived from the box type.
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(dest))
            box->SetSize(static_cast<const engine::BoxCollider2D*>(source)->size);
        else
            WarnMismatch(dest, source);
    } else if (IsExactly<engine::PolygonCollider2D>(source)) {
        if (auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(dest))
            polygon->SetPath(static_cast<const engine::PolygonCollider2D*>(source)->points);
        else
            WarnMismatch(dest, source);
    } else if (IsExactly<engine::CircleCollider2D>(source)) {
        if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(dest))
            circle->SetRadius(static_cast<const engine::CircleCollider2D*>(source)->radius);
        else
            WarnMismatch(dest, source);
    }
    // Reached after a mismatch or an unlisted source type too, so the offset is copied even when
    // the shape is not.
    dest->SetOffset(source->offset);
}

bool ColliderExtension::IsOverlapping(const engine::Collider2D* collider, const engine::Collider2D* other) {
    if (!collider || !other) return false;
    // Works on a copy of the bounds, stretched to run from -999 to 999 in z, so colliders at
    // different depths within that range can still meet.
    engine::Bounds widened = collider->GetBounds();
    widened.center.z = 0;
    widened.extents.z = 999;
    return widened.Intersects(other->GetBounds());
}
