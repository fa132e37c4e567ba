/*
 * Swaps a closed and an open state object on each tap and resizes the touch box to match. State
 * wrapping and display come from IOSimpleTap, but its Init and OnTap are bypassed, so the set-up
 * is done here and no sound is played. Entities revealed by a tap are registered with the door's
 * system right after the swap. A restore sets the state before it hands the child entities their
 * records.
 */
#include "objects/taps/IODoor.h"

#include "core/interaction/ChildRecords.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"

#include <vector>

ENGINE_REGISTER(IODoor, ENGINE_FIELD(Open) ENGINE_FIELD(Close) ENGINE_FIELD(OpenColliderOffset) ENGINE_FIELD(openSize)
                            ENGINE_FIELD(CloseColliderOffset) ENGINE_FIELD(closeSize))

namespace {
constexpr int kStaticDoorFilter[] = {ID::SIMPLE};
constexpr int kMovableDoorFilter[] = {ID::GROUND,         ID::BOUNDARIES, ID::WALL, ID::GROUNDSURFACE,
                                      ID::CHARACTER_HAND, ID::BASKET,     ID::GAP};
} // namespace

engine::BoxCollider2D* IODoor::TouchBox() const { return dynamic_cast<engine::BoxCollider2D*>(TouchCollider()); }

void IODoor::Init() {
    if (isStatic) onReleaseFilter.AddInteractors(kStaticDoorFilter);
    else onReleaseFilter.AddInteractors(kMovableDoorFilter);
    animator = GetSceneObject()->GetComponent<engine::Animator>();
    // The order matters: index 0 is shown for state 0, the closed one, and index 1 for state 1.
    if (States.size() == 2) {
        totalStates = 2;
        Close = States[0];
        Open = States[1];
    } else {
        engine::LogLine(engine::LogLevel::Error) << "Incorrect States";
        if (!States.empty()) totalStates = static_cast<int>(States.size());
    }
    if (simulateTapOnStart) UpdateState();
    // The box is read here as the closed shape, so the template must carry the closed one; the
    // inherited UpdateState changes only what is shown and leaves the box alone.
    if (engine::BoxCollider2D* box = TouchBox()) {
        CloseColliderOffset = box->offset;
        closeSize = box->size;
    }
}

bool IODoor::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (OnChildren(worldPos)) return false;
    ++currentState;
    UpdateState();
    JoinShownEntities();
    if (engine::BoxCollider2D* box = TouchBox()) {
        // The state is already wrapped here: with two states, a tap in state 1 makes it 2,
        // UpdateState turns that into 0, and the closed box returns.
        if (currentState == 0) {
            box->SetOffset(CloseColliderOffset);
            box->SetSize(closeSize);
        } else if (currentState == 1) {
            box->SetOffset(OpenColliderOffset);
            box->SetSize(openSize);
        }
    }
    return true;
}

void IODoor::JoinShownEntities() {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    // Handles: a registration may rebuild what a drawer held, and that may change the tree.
    std::vector<engine::Ref<IEntity>> shown;
    for (IEntity* e : GetSceneObject()->GetComponentsInChildren<IEntity>(false))
        if (!e->GetISystem()) shown.emplace_back(e);
    // Checked again because an earlier registration in this loop may have destroyed or already
    // registered a later entity.
    for (const auto& e : shown)
        if (e && !e->GetISystem()) e->SetISystem(system);
}

engine::Json IODoor::ToJSON(engine::Json) {
    engine::Json record = IOSimpleTap::ToJSON(engine::Json());
    if (record.is_null()) {
        engine::Vector3 p = GetTransform()->Position();
        engine::Quaternion r = GetTransform()->Rotation();
        record = engine::Json::object();
        record["name"] = GetSceneObject()->Name();
        record["pos"] = engine::Json::array({p.x, p.y, p.z});
        record["rot"] = engine::Json::array({r.x, r.y, r.z, r.w});
    }
    record[ChildRecords::kChildren] = ChildRecords::OfParts<IEntity>(GetSceneObject());
    return record;
}

void IODoor::FromJSON(const engine::Json& node) {
    IOSimpleTap::FromJSON(node);
    ChildRecords::ToPartsByName(GetTransform(), engine::json::Get(node, ChildRecords::kChildren));
}
