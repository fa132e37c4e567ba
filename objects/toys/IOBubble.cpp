/*
 * Runs a bubble's life as two routines started together: one moves and grows it, the other waits
 * out its lifetime. A tap can end that life early through the same Pop, whose burst flag makes the
 * first caller count and the later one do nothing. The machine keeps its blowing routine in a
 * handle, which a tap from state 0 or a restored state 1 starts and the next tap stops.
 */
#include "objects/toys/IOBubble.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IOBubble)
ENGINE_REGISTER(IOBubbleMachine, ENGINE_FIELD(Items))

void IOBubble::Init() {
    IOSimpleTap::Init();
    // Drawn before SelfBurst starts, because that routine reads it for its wait.
    lifetime = engine::Random::Range(1.0f, 15.0f);
    StartRoutine(Float(), "Float");
    StartRoutine(SelfBurst(), "SelfBurst");
}

engine::Routine IOBubble::Float() {
    engine::Transform* t = GetTransform();
    t->SetLocalScale({0.3f, 0.3f, 0.3f});
    const float rx = engine::Random::Range(-0.3f, 0.3f);
    const float ry = engine::Random::Range(0.2f, 0.3f);
    float alpha = 0;
    // At 0.02 per second alpha needs about 50 s to pass 1, while the longest lifetime is 15 s, so
    // the burst normally ends the float first.
    while (alpha <= 1) {
        co_await engine::WaitForEndOfFrame();
        t->SetPosition(t->Position() + engine::Vector3{rx, ry, 0} * 0.08f);
        alpha += engine::Time::DeltaTime() * 0.02f;
        engine::Vector3 scale = t->LocalScale();
        t->SetLocalScale({scale.x + 0.001f, scale.y + 0.001f, scale.z});
    }
}

engine::Routine IOBubble::SelfBurst() {
    co_await engine::WaitForSeconds(lifetime);
    Pop();
}

bool IOBubble::Pop() {
    // Tap and timer can both arrive within the last 0.2 s; the second must not step the state
    // again.
    if (burst) return false;
    burst = true;
    ++currentState;
    UpdateState();
    engine::Destroy(GetSceneObject(), 0.2f);
    return true;
}

bool IOBubble::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (Pop()) TapTapSound();
    return true;
}

bool IOBubbleMachine::OnTap(engine::Vector2 worldPos, int pointerId) {
    const int was = currentState;
    ++currentState;
    UpdateState();
    // The state before the step decides: 0 starts the blowing, anything else stops it.
    if (was == 0) {
        if (!blowing.IsRunning()) blowing = StartRoutine(Blow(), "Blow");
    } else {
        // Only the blowing: a landing motion of the machine itself goes on.
        StopRoutine(blowing);
    }
    return true;
}

void IOBubbleMachine::FromJSON(const engine::Json& node) {
    IOSimpleTap::FromJSON(node);
    if (currentState == 1 && !blowing.IsRunning()) blowing = StartRoutine(Blow(), "Blow");
}

engine::Routine IOBubbleMachine::Blow() {
    for (;;) {
        BlowOne();
        co_await engine::WaitForSeconds(0.5f);
    }
}

void IOBubbleMachine::BlowOne() {
    InteractiveSystem* system = GetISystem();
    if (Items.empty() || !system) {
        if (!warned) engine::Log::Warning(GetSceneObject()->Name() + ": no bubbles to blow (Items is empty or no system)");
        warned = true;
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(Items.size()));
    const std::shared_ptr<engine::Prefab>& entry = Items[index];
    IObject* original = entry ? entry->GetComponent<IObject>() : nullptr;
    if (!original) {
        if (!warned) engine::Log::Warning(GetSceneObject()->Name() + ": Items entry " + std::to_string(index) + " is no movable object");
        warned = true;
        return;
    }
    const engine::Vector3 at = GetTransform()->Position();
    // The depth is fixed, whatever the machine's own: a machine at y 2 puts the bubble at y 2.4, z
    // -46.
    IObject* bubble = engine::World::Instantiate(original, engine::Vector3{at.x, at.y + 0.4f, -46},
                                                 engine::Quaternion::Identity(), system->GetTransform());
    if (!bubble) return;
    bubble->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    bubble->SetISystem(system);
}
