/*
 * Ties the smoke to occupancy: accepting an object parents it here and shows the smoke, and a
 * child's departure hides it. A restore has to show it again, because rebuilding the occupants
 * passes through that same departure path.
 */
#include "objects/surfaces/SmokeChamber.h"

#include "core/ports/PaletteItem.h"
#include "core/util/Utilities.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(SmokeChamber, ENGINE_FIELD(xPos) ENGINE_FIELD(smoke))

void SmokeChamber::Init() {
    IEGroundSurface::Init();
    id = ID::COUNTER_SURFACE;
    ShowSmoke(false);
}

void SmokeChamber::ShowSmoke(bool on) {
    if (engine::SceneObject* s = smoke.Get()) s->SetActive(on);
}

bool SmokeChamber::IsCharacterPresent() const {
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (t->GetChild(i)->GetSceneObject()->GetComponent<ICharacter>()) return true;
    return false;
}

bool SmokeChamber::OnHandleInteractee(IObject* interactee) {
    // Only a character blocks further drops; with just an object inside, another one is still
    // accepted.
    if (!interactee || interactee->Bottom() < Bottom() || IsCharacterPresent()) return false;
    interactee->SetParent(this, nullptr);
    engine::Vector3 target = LocalTargetOnTop(interactee);
    interactee->MoveTo({xPos, target.y, localZ + engine::Random::Range(-0.01f, 0.1f)}, MotionOnto(interactee), true);
    // Runs after SetParent, since a re-parenting that counts as a departure hides the smoke.
    ShowSmoke(true);
    return true;
}

void SmokeChamber::OnChildRemoved(IEntity* child) { ShowSmoke(false); }

void SmokeChamber::FromJSON(const engine::Json& node) {
    IEGroundSurface::FromJSON(node);
    // Re-parenting the rebuilt occupants counts as their departure; they are still inside.
    for (IObject* occupant : Utilities::GetImmediateIEntities<IObject>(GetTransform())) {
        // One occupant is enough to decide, so the loop ends after its first pass.
        if (occupant) ShowSmoke(true);
        break;
    }
}
