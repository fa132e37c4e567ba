/*
 * Passes a released object on to something that can hold it. OnHandleInteractee sorts out objects
 * below the wall and picture frames; the rest go through a downward raycast whose hits are offered
 * in turn, and fall when no surface accepts. The hit buffer and filter are members prepared by
 * Init and reused by each cast.
 */
#include "core/ground/IEWall.h"

#include "core/ground/IEGroundSurface.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/interaction/Layer.h"

#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEWall, ENGINE_FIELD(width) ENGINE_FIELD(height) ENGINE_FIELD(depth))

void IEWall::Init() {
    id = ID::WALL;
    if (engine::BoxCollider2D* box = MainCollider()) {
        box->SetSize({width, height});
        box->SetOffset({0, 0});
    }
    lerpFunction = LerpFunction::GetGroundHitFunction();
    filter2D = engine::ContactFilter2D();
    filter2D.SetLayerMask(engine::LayerMask::GetMask({Layer::INTERACTABLE_8}));
    raycastHits.fill(engine::RaycastHit2D());
}

bool IEWall::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    // Handled before the look-down, so a frame is not handed to a shelf beneath it.
    if (interactee->id == ID::PICTURE_FRAME) {
        engine::Vector3 p = interactee->Position();
        interactee->SetPosition({p.x, p.y, GetTransform()->Position().z});
        return true;
    }
    return HandleGroundBelow(interactee);
}

bool IEWall::GiveToSurfaceBelow(IObject* interactee) {
    InteractiveSystem* system = GetISystem();
    if (!system) return false;
    engine::Vector3 from = interactee->Position();
    // Only the first `count` entries belong to this cast; later ones may be left from an earlier
    // one.
    int count = engine::Physics2D::Raycast({from.x, from.y}, {0, -1}, filter2D, raycastHits.data(), RAYCAST_HITS);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = raycastHits[i];
        IEntity* entity = hit.collider ? system->GetIEntityByInstanceId(hit.collider->GetInstanceID()) : nullptr;
        // Floors are IEGroundSurface too and would pass the cast below, so they are skipped by id.
        // That covers table tops as well, since they inherit the GROUND id from IEGround's Init.
        if (!entity || entity->id == ID::GROUND || !interactee->onReleaseFilter.IsMatch(entity->id)) continue;
        auto* surface = dynamic_cast<IEGroundSurface*>(entity);
        if (!surface) continue;
        // A surface may still refuse, for example when the object's bottom is below its own; the
        // loop then tries the next hit.
        if (surface->OnHandleInteracteeFromTop(interactee, {hit.point.x, hit.point.y, 0})) {
            engine::Log::Info(interactee->GetSceneObject()->Name() + " handled by " + surface->GetSceneObject()->Name());
            return true;
        }
    }
    return false;
}

bool IEWall::HandleGroundBelow(IObject* interactee) {
    if (!interactee) return false;
    if (GiveToSurfaceBelow(interactee)) return true;
    // Checked after the look-down, so a wall-mounted object still goes to a surface that accepts
    // it and stays put only without one.
    if (interactee->isWallMount) return true;
    // With the wall at z 10 and depth 50, the object lands at z -40.
    interactee->DropTo(Bottom(), GetTransform()->Position().z - depth);
    return true;
}

bool IEWall::HandleGroundBelow2(IObject* interactee, float bt) {
    if (!interactee) return false;
    if (GiveToSurfaceBelow(interactee)) return true;
    engine::LogLine() << "BT=" << bt;
    interactee->DropTo(bt, GetTransform()->Position().z - depth);
    return true;
}
