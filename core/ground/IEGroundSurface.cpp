/*
 * Holds placed objects as children and saves and restores them with its own record. Placement
 * checks the height, parents, starts the motion and then respaces the depths. Restoring goes
 * through RestoreChildren, which postpones a record while `waiting` keeps it and otherwise
 * rebuilds the children; records that fail stay in `unrestoredChildren` and are written again by
 * ToJSON.
 */
#include "core/ground/IEGroundSurface.h"

#include "core/interaction/ChildRecords.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"
#include "core/util/Utilities.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEGroundSurface, ENGINE_FIELD(localY) ENGINE_FIELD(localZ))

void IEGroundSurface::Init() { id = ID::GROUNDSURFACE; }

bool IEGroundSurface::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    interactee->SetParent(this, nullptr);
    // The target is converted to local space because the object is already a child, and MoveTo is
    // told so by its last argument.
    engine::Vector3 target = LocalTargetOnTop(interactee);
    interactee->MoveTo({target.x, target.y, localZ}, MotionOnto(interactee), true);
    NudgeChildDepths();
    return true;
}

bool IEGroundSurface::OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint) {
    return OnHandleInteractee(interactee);
}

engine::Vector3 IEGroundSurface::LocalTargetOnTop(IObject* interactee) const {
    return GetTransform()->InverseTransformPoint(interactee->PositionAfterSettingBottom(Top() + localY));
}

// Depends on where the object is now, so it has to be asked before the move starts.
std::shared_ptr<LerpFunction> IEGroundSurface::MotionOnto(IObject* interactee) const {
    // From beside or below it slides; from above it lands with a bounce and its sound.
    if (interactee->Bottom() < Top())
        return LerpFunction::GetLerpFunction(engine::Easing::Linear, 5 * engine::Time::DeltaTime());
    return LerpFunction::GetGroundHitFunction();
}

void IEGroundSurface::NudgeChildDepths() {
    engine::Transform* t = GetTransform();
    // Runs from the newest child back: of three children the last gets +0, the middle +0.0001 and
    // the first +0.0002. The shift is added to the current z, so older children move back again
    // with each placement.
    for (int i = t->ChildCount() - 1, k = 0; i >= 0; --i, ++k) {
        engine::Transform* child = t->GetChild(i);
        engine::Vector3 p = child->Position();
        child->SetPosition({p.x, p.y, p.z + k * CHILD_DEPTH_STEP});
    }
}

engine::Json IEGroundSurface::ToJSON(engine::Json node) {
    // An object passed in keeps its other fields; anything else, null included, is replaced by an
    // empty object.
    if (!node.is_object()) node = engine::Json::object();
    node["name"] = GetSceneObject()->Name();
    engine::Json children = engine::Json::array();
    for (IObject* child : Utilities::GetImmediateIEntities<IObject>(GetTransform())) {
        // The characters' placement puts palette objects back; a record here would bring them twice.
        if (child->GetComponent<PaletteItem>()) continue;
        engine::Json record = child->ToJSON(engine::Json());
        // A child with nothing to save leaves no null or empty entry in the array.
        if (!record.is_null() && !record.empty()) children.push_back(std::move(record));
    }
    for (const engine::Json& record : unrestoredChildren) children.push_back(record);
    waiting.AppendChildrenTo(children);
    node["children"] = std::move(children);
    return node;
}

void IEGroundSurface::FromJSON(const engine::Json& node) { RestoreChildren(node, true); }

void IEGroundSurface::OnRegistered() { waiting.Read(*this); }

void IEGroundSurface::RestoreChildren(const engine::Json& node, bool logMissing) {
    // Returns before the clear below, so a postponed record does not touch the leftovers of an
    // earlier restore.
    if (node.is_null() || waiting.Keep(*this, node)) return;
    // Cleared before the children are checked, so a record without any also drops old leftovers,
    // and repeated restores do not pile up duplicates.
    unrestoredChildren.clear();
    const engine::Json& children = engine::json::Get(node, "children");
    if (!children.is_array() || children.empty()) return;
    InteractiveSystem* system = GetISystem();
    ChildRecords::Rebuild(
        system, children,
        [this](IObject* object, const engine::Json& element) {
            // Parented first, so the object reads its record when it is already under this
            // surface.
            object->SetParent(this, nullptr);
            object->FromJSON(element);
        },
        [this, system, logMissing](const engine::Json& element) {
            std::string guid = engine::json::AsString(engine::json::Get(element, "guid"));
            // Past what one load rebuilds the record made nothing without a word; else its template is missing.
            if (logMissing && system->CanRebuild()) engine::Log::Info(guid + " Not Found");
            // Kept for the next save, so neither the limit nor a missing template deletes what the child put here.
            if (element.is_object() && !guid.empty()) unrestoredChildren.push_back(element);
        });
}
