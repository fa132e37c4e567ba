/*
 * Acts as the floor of last resort: the base ground sets the depth, then the object is moved back
 * if it crosses a limit. Init derives the limits from the interactive system's box and camera; a
 * missing source leaves its limit infinite, so that check never triggers.
 */
#include "core/ground/IEMainGround.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEMainGround)

void IEMainGround::Init() {
    IEGround::Init();
    InteractiveSystem* system = GetISystem();
    // The system may not be available through GetISystem yet, so the parents are searched too.
    if (!system) system = GetComponentInParent<InteractiveSystem>(true);
    engine::BoxCollider2D* room = system ? system->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (room) {
        engine::Bounds bounds = room->GetBounds();
        leftLimit = bounds.min().x;
        rightLimit = bounds.max().x;
    } else {
        engine::Log::Warning("IEMainGround: no room box on the interactive system; objects are not kept inside");
    }
    // The same camera as the system's: the first in its subtree, inactive objects included.
    engine::Camera* camera = system ? system->GetComponentInChildren<engine::Camera>(true) : nullptr;
    // A camera at y 1 with orthographic size 5 gives a bottom limit of -4.
    if (camera) bottomLimit = camera->GetTransform()->Position().y - camera->orthographicSize;
    else engine::Log::Warning("IEMainGround: no camera below the interactive system; no bottom limit");
}

bool IEMainGround::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    float bottom = interactee->Bottom();
    // The answer can be ignored: for a non-null object the base refuses only on grounds that are
    // not main grounds.
    IEGround::OnHandleInteractee(interactee);

    engine::Vector3 p = interactee->Position();
    float x = p.x, y = p.y;
    bool clamped = false;
    if (interactee->Bottom() < bottomLimit) {
        y = interactee->PositionAfterSettingBottom(bottomLimit).y;
        clamped = true;
    }
    // With leftLimit -5 and width 2, x becomes -4. The left side is tested first, so an object
    // wider than the room is aligned to the left limit.
    if (interactee->Left() < leftLimit) {
        x = leftLimit + interactee->Width() / 2;
        clamped = true;
    } else if (interactee->Right() > rightLimit) {
        x = rightLimit - interactee->Width() / 2;
        clamped = true;
    }
    // An object already inside keeps the position just set and starts no move.
    if (!clamped) return true;
    float z = startZ + depth * (bottom - Bottom()) / height;
    interactee->MoveTo({x, y, z}, nullptr, false);
    return true;
}
