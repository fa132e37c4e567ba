/*
 * Hangs wall-mounted objects on its top edge and refuses everything else.
 */
#include "objects/surfaces/IEWallOnly.h"

#include "core/interaction/IObject.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEWallOnly)

void IEWallOnly::Init() { IEWall::Init(); }

bool IEWallOnly::OnHandleInteractee(IObject* interactee) {
    const IObject* mounted = interactee ? interactee->GetSceneObject()->GetComponent<IObject>() : nullptr;
    if (!mounted || !mounted->isWallMount) return false;
    // With the top at 3, a bottom at 2.5 is raised to 3, while one at 3.2 is refused.
    if (interactee->Bottom() > Top()) return false;
    engine::Vector3 target = interactee->PositionAfterSettingBottom(Top());
    target.z = GetTransform()->Position().z - depth;
    interactee->MoveTo(target);
    return true;
}
