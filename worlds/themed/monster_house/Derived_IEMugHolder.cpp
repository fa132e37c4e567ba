/*
 * Keeps at most one glass or ice cream as a direct child. Whether the slot is taken is not stored
 * but read from the children at each test, and a drop is accepted only after that test. Saving
 * writes the slot's world pose and the record of a glass. Loading rebuilds that glass through the
 * interactive system and puts it in place directly, without the drop's tests.
 */
#include "worlds/themed/monster_house/Derived_IEMugHolder.h"

#include "objects/liquids/IOGlass.h"
#include "objects/seats/IOChair.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(Derived_IEMugHolder, "MonsterHouse::Derived_IEMugHolder", MonsterHouse_Derived_IEMugHolder)

bool Derived_IEMugHolder::IsOccupied() const {
    // Cleared first, so that a test that finds the slot empty leaves no earlier object in iObj.
    iObj = nullptr;
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* object = child->GetSceneObject()->GetComponent<IObject>()) {
            iObj = object;
            return true;
        }
    return false;
}

bool Derived_IEMugHolder::OnHandleInteractee(IObject* interactee) {
    // The occupancy test runs before the kind is looked at, so iObj is refreshed even when the
    // object is then refused for its kind.
    if (!interactee || IsOccupied()) return false;
    if (interactee->id != ID::ICECREAM && interactee->id != ID::GLASS) return false;
    interactee->SetParent(this);
    interactee->MoveTo(Seats::HoldingTarget(holdPoint, interactee), nullptr, true);
    return true;
}

engine::Json Derived_IEMugHolder::ToJSON(engine::Json) {
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->Position();
    const engine::Quaternion r = t->Rotation();
    engine::Json record = {{"name", GetSceneObject()->Name()},
                           {"pos", engine::Json::array({p.x, p.y, p.z})},
                           {"rot", engine::Json::array({r.x, r.y, r.z, r.w})}};
    if (auto* glass = GetSceneObject()->GetComponentInChildren<IOGlass>(true))
        record["IOGlass"] = glass->ToJSON(engine::Json());
    return record;
}

void Derived_IEMugHolder::FromJSON(const engine::Json& node) {
    const engine::Json& saved = engine::json::Get(node, "IOGlass");
    // A record without a glass leaves the slot as it is.
    if (!saved.is_object()) return;
    InteractiveSystem* system = GetISystem();
    IObject* glass = system ? system->GenerateIObject(saved) : nullptr;
    if (!glass) {
        engine::Log::Warning(GetSceneObject()->Name() + ": the saved glass (" +
                             engine::json::AsString(engine::json::Get(saved, "guid")) + ") cannot be rebuilt");
        return;
    }
    // Parenting can run other code, so the glass is held by a handle and tested again before its
    // record is read into it.
    engine::Ref<IObject> kept(glass);
    glass->SetParent(this);
    // Straight to its place: a restored room shows the glass in the slot from the first frame.
    glass->GetTransform()->SetLocalPosition(Seats::HoldingTarget(holdPoint, glass));
    if (kept) glass->FromJSON(saved);
}

} // namespace MonsterHouse
