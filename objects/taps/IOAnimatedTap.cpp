/*
 * Steps furniture through its door states and keeps what stands inside out of reach while the door
 * is closed. A tap or a restored record sets the state, then UpdateState shows it at once and
 * switches the slots' colliders after a delay. The touch collider is reshaped from two stored
 * boxes, so the closed shape has to be captured before the first UpdateState. Saved slot records
 * are matched to slots by position, not by name.
 */
#include "objects/taps/IOAnimatedTap.h"

#include "core/interaction/ChildRecords.h"

#include "core/util/ColliderExtension.h"

ENGINE_REGISTER(IOAnimatedTap, ENGINE_FIELD(animator) ENGINE_FIELD(currentState) ENGINE_FIELD(openStateCollider)
                                   ENGINE_FIELD(States) ENGINE_FIELD(totalStates) ENGINE_FIELD(Slots)
                                       ENGINE_FIELD(closeDuration) ENGINE_FIELD(openDuration)
                                           ENGINE_FIELD(holdPosition) ENGINE_FIELD(placePosition))

void IOAnimatedTap::Init() {
    restPoint = GetSceneObject()->GetComponent<RestPoint>();
    if (restPoint) restPoint->restPoint.y = placePosition;
    IOSimple::Init();
    animator = GetSceneObject()->GetComponent<engine::Animator>();
    // Captures the touch collider's shape before UpdateState can overwrite it with the open one.
    initCloseDoorTouchCollider();
    UpdateState();
}

void IOAnimatedTap::initCloseDoorTouchCollider() {
    engine::SceneObject* holder = engine::SceneObject::Create("Close Door Touch Collider", GetSceneObject()->GetScene());
    holder->SetActive(false);
    holder->GetTransform()->SetParent(GetTransform());
    holder->GetTransform()->SetPosition({0, 0, 0});
    auto* box = holder->AddComponent<engine::BoxCollider2D>();
    if (engine::Collider2D* touch = TouchCollider()) ColliderExtension::CopyFrom(box, touch);
    closeStateCollider = box;
}

bool IOAnimatedTap::OnTap(engine::Vector2 worldPos, int pointerId) {
    IEntity* holder = Parent();
    if (holder && holder->id == ID::BASKET) return true;
    // Without a state count the saved state is not wrapped: at the int limit it stays.
    currentState = engine::Mathf::AddSaturated(currentState, 1);
    UpdateState();
    return true;
}

void IOAnimatedTap::UpdateState() {
    // With totalStates 2, a tap in state 1 gives 2, which wraps to 0; a count of 0 leaves the
    // number as it is.
    if (totalStates > 0) currentState %= totalStates;
    // A quick open-close must not let the open switch land after the close one.
    for (const auto& pending : pendingSwitches) StopRoutine(pending);
    pendingSwitches.clear();
    // Only states 0 and 1 have a touch shape and a slot switch; a higher one leaves both as they
    // were.
    if (currentState == 0 || currentState == 1) {
        const bool open = currentState == 1;
        engine::BoxCollider2D* shape = open ? openStateCollider.Get() : closeStateCollider.Get();
        if (engine::Collider2D* touch = TouchCollider(); touch && shape) ColliderExtension::CopyFrom(touch, shape);
        const float delay = open ? openDuration : closeDuration;
        for (const auto& slot : Slots) {
            engine::Ref<engine::SceneObject> target = slot;
            // The delayed call holds a Ref and tests it when it runs, as the slot may be gone by
            // then. Its handle is kept so that the next state can cancel it.
            pendingSwitches.push_back(LateExec(
                [this, target, open] {
                    if (target) SwitchSlot(target.Get(), open);
                },
                engine::WaitForSeconds(delay)));
        }
    }
    // State objects take precedence; the animator plays only when there are none.
    if (!States.empty()) {
        for (size_t i = 0; i < States.size(); ++i)
            if (engine::SceneObject* s = States[i].Get()) s->SetActive(static_cast<int>(i) == currentState);
    } else if (animator) {
        animator->Play("anim" + std::to_string(currentState));
    }
}

void IOAnimatedTap::SwitchSlot(engine::SceneObject* slot, bool on) {
    if (auto* own = slot->GetComponent<engine::Collider2D>()) own->SetEnabled(on);
    // Inactive objects are passed over, so their colliders keep the setting they had.
    for (IObject* object : slot->GetComponentsInChildren<IObject>(false)) {
        for (engine::Collider2D* c : {object->TouchCollider(), static_cast<engine::Collider2D*>(object->MainCollider()),
                                      object->InteracteeCollider()})
            if (c) c->SetEnabled(on);
    }
}

bool IOAnimatedTap::OnHandleInteractor(IEntity* interactor) {
    // Set ahead of the base hand-over, so the height already fits the taker when that runs; any
    // taker other than a hand gets placePosition.
    if (restPoint && interactor)
        restPoint->restPoint.y = interactor->id == ID::CHARACTER_HAND ? holdPosition : placePosition;
    return IOSimple::OnHandleInteractor(interactor);
}

engine::Json IOAnimatedTap::ToJSON(engine::Json) {
    engine::Json record = IOSimple::ToJSON(engine::Json::object());
    if (!record.is_object()) record = engine::Json::object();
    record["name"] = GetSceneObject()->Name();
    record["state"] = std::to_string(currentState);
    record[ChildRecords::kChildren] = ChildRecords::OfSlots(
        Slots, [](const auto& slot) -> IObject* { return slot ? slot->template GetComponent<IObject>() : nullptr; });
    return record;
}

void IOAnimatedTap::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    const engine::Json& state = engine::json::Get(node, "state");
    if (!state.is_null() && !engine::json::AsString(state).empty()) {
        currentState = engine::json::AsInt(state, currentState);
        UpdateState();
    }
    const engine::Json& children = engine::json::Get(node, "children");
    for (size_t i = 0; i < Slots.size(); ++i) {
        IObject* object = Slots[i] ? Slots[i]->GetComponent<IObject>() : nullptr;
        // The index still advances past an empty slot, keeping entry i tied to slot i; reordering
        // Slots would therefore send saved records to other compartments.
        if (!object) continue;
        object->SetISystem(GetISystem());
        const engine::Json& entry = children.is_array() ? engine::json::Get(children, i) : children;
        object->FromJSON(entry.is_object() ? entry : engine::Json::object());
    }
}
