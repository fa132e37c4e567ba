/*
 * Turns the line between two end markers into a resting height, which the drop handler asks for at
 * the released object's x. Without both ends it falls back to the plain wall's handling.
 */
#include "objects/surfaces/SideWall.h"

#include "core/interaction/IObject.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(SideWall, ENGINE_FIELD(p1) ENGINE_FIELD(p2) ENGINE_FIELD(yDown) ENGINE_FIELD(limit))

float SideWall::FloorHeight(float x) const {
    engine::Vector3 a = p1->Position();
    engine::Vector3 b = p2->Position();
    float height;
    if (a.x == b.x) {
        // A vertical slope has no height at x: the higher end is the sound answer, not a division by zero.
        if (!warned) engine::Log::Warning(GetSceneObject()->Name() + ": both ends of the slope share x; the higher end's height is used");
        warned = true;
        height = std::max(a.y, b.y);
    } else {
        height = a.y + (b.y - a.y) / (b.x - a.x) * (x - a.x);
        // The clamp relies on p1 being the upper end. With p1 at (0, 4) and p2 at (8, 0), x = 2
        // gives 3, x = -2 gives 5 cut to 4, and x = 10 gives -1 raised to 0.
        height = height < b.y ? b.y : std::min(height, a.y);
    }
    return height - yDown;
}

bool SideWall::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    if (!p1 || !p2) {
        if (!warned) engine::Log::Warning(GetSceneObject()->Name() + ": the slope's ends are not set; it acts as a plain wall");
        warned = true;
        return IEWall::OnHandleInteractee(interactee);
    }
    float floor = FloorHeight(interactee->Position().x);
    if (interactee->Position().y >= floor)
        interactee->DropTo(std::max(floor, limit), GetTransform()->Position().z - depth);
    return true;
}
