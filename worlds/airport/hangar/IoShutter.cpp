/*
 * Runs a two-state shutter whose taps bring airplanes in and send them away. Going from state 0 to
 * 1 starts Airport when there is no airplane, or FlyAirplane when there is one; FlyAirplane
 * removes it and then starts Airport for the next. The optional instantiating is set for the whole
 * run and makes OnTap ignore taps, so each way out of these routines must reset it or hand over to
 * Airport. instance and planeParent are handles to the current airplane and its group, tested
 * again after waits.
 */
#include "worlds/airport/hangar/IoShutter.h"

#include "characters/palette/PaletteObject.h"

#include "shell/flow/SceneBuilder.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/util/ColliderExtension.h"
#include "core/util/LerpFunction.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <string>
#include <vector>

ENGINE_REGISTER(IoShutter, ENGINE_FIELD(airport) ENGINE_FIELD(starts) ENGINE_FIELD(ends) ENGINE_FIELD(mainExit)
                               ENGINE_FIELD(secondCollid))

namespace {
// The roll's motion: linear, restarted from where the object stands at every call.
std::shared_ptr<LerpFunction> Roll() {
    return LerpFunction::GetLerpFunction(engine::Easing::Linear, engine::Time::DeltaTime());
}
} // namespace

void IoShutter::Init() {
    id = ID::SHUTTER;
    initMainTouchCollider();
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
    instantiating.reset();
    // Adopts an airplane that came with the loaded scene; without it the first opening would bring
    // in a second one.
    StartRoutine(IsAeroplane());
}

void IoShutter::initMainTouchCollider() {
    engine::SceneObject* holder = engine::SceneObject::Create("Main Touch Collider");
    auto* box = holder->AddComponent<engine::BoxCollider2D>();
    holder->SetActive(false);
    holder->GetTransform()->SetParent(GetTransform(), false);
    holder->GetTransform()->SetPosition({0, 0, 0});
    // Copies the original touch shape now, before IUpdate starts overwriting it. The holder stays
    // inactive because it only stores the shape.
    ColliderExtension::CopyFrom(box, TouchCollider());
    firstCollid = box;
}

InteractiveSystem* IoShutter::System() {
    InteractiveSystem* system = GetISystem();
    return system ? system : GetComponentInParent<InteractiveSystem>(true);
}

// Waits for loading to end, since a saved airplane may not exist before then.
engine::Routine IoShutter::IsAeroplane() {
    while (SceneBuilder::Instance() && SceneBuilder::Instance()->IsSceneLoading()) co_await engine::WaitForNextFrame();
    InteractiveSystem* system = System();
    if (!system) co_return;
    std::vector<IOAirplane*> planes = system->GetComponentsInChildren<IOAirplane>();
    if (planes.empty()) co_return;
    instance = planes.front();
    planeParent = planes.front()->GetTransform()->Parent()
                      ? planes.front()->GetTransform()->Parent()->GetSceneObject()->GetComponent<IOWrapper>()
                      : nullptr;
}

engine::Json IoShutter::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    if (!node.is_object()) return node;
    node["state"] = engine::NumberText::FormatInt64(state);
    return node;
}

void IoShutter::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    const engine::Json& saved = engine::json::Get(node, "state");
    if (!engine::json::IsPresentAndNotFalse(saved)) return;
    // A value that does not read as a number leaves the state as it is. Loading state 1 plays its
    // animation but starts no airplane, and the next tap goes to 0.
    state = engine::json::AsInt(saved, state);
    PlayState();
}

void IoShutter::PlayState() {
    if (engine::Animator* a = animator.Get()) a->Play("anim" + std::to_string(state));
}

void IoShutter::IUpdate() {
    InteractiveSystem* system = GetISystem();
    const bool inView = system && system->IsInsideCamera(GetTransform()->Position());
    // Uses the original shape while the shutter's position is in the camera's view and
    // secondCollid otherwise; if the chosen one is missing, the current shape stays. Done before
    // the base update, so that runs with this frame's shape.
    if (engine::Collider2D* shape = inView ? static_cast<engine::Collider2D*>(firstCollid.Get()) : secondCollid.Get())
        ColliderExtension::CopyFrom(TouchCollider(), shape);
    IObject::IUpdate();
}

bool IoShutter::OnTap(engine::Vector2, int) {
    if (instantiating) return true;
    state = state == 1 ? 0 : state + 1;
    PlayState();
    if (state != 1) return true;
    // Set before the start: a routine that gives up in its first step clears it again.
    instantiating = engine::RoutineHandle();
    engine::RoutineHandle started = StartRoutine(instance ? FlyAirplane() : Airport());
    // Still set means the routine is waiting, so its real handle replaces the empty one. If it was
    // reset, it stays so and the next tap counts.
    if (instantiating) instantiating = started;
    return true;
}

engine::Routine IoShutter::Airport() {
    InteractiveSystem* system = System();
    engine::SceneObject* original = airport ? airport->Root() : nullptr;
    if (!original || !system || !starts || !ends) {
        engine::Log::Warning("IoShutter: " + GetSceneObject()->Name() +
                             " brings no airplane: it needs its system, the airport template, starts and ends");
        instantiating.reset();
        co_return;
    }
    engine::SceneObject* made =
        engine::World::Instantiate(original, starts->Position(), engine::Quaternion::Identity(), system->GetTransform());
    made->SetName(original->Name());
    engine::Ref<engine::SceneObject> group(made);
    IOWrapper* wrapper = made->GetComponent<IOWrapper>();
    if (wrapper) wrapper->SetISystem();
    planeParent = wrapper;
    std::vector<IOAirplane*> planes = made->GetComponentsInChildren<IOAirplane>(true);
    IOAirplane* plane = planes.empty() ? nullptr : planes.front();
    instance = plane;
    if (plane) {
        plane->SetISystem();
        // Collected as handles first, so an entity that goes while another joins is skipped. The
        // airplane is left out because it has already joined.
        std::vector<engine::Ref<IEntity>> onBoard;
        for (IEntity* e : plane->GetComponentsInChildren<IEntity>(true))
            if (e != plane) onBoard.emplace_back(e);
        for (const auto& e : onBoard)
            if (e) e->SetISystem();
    }
    if (!wrapper) {
        // Only a wrapper moves as one piece; without it the group stays where it was made.
        engine::Log::Warning("IoShutter: the airport template has no IOWrapper at its root; it does not roll in");
    }

    co_await engine::WaitForSeconds(ARRIVAL_WAIT);
    // Also the way out for a template without a wrapper: the airplane stays at the start point and
    // the shutter at state 1.
    if (!group || !planeParent) {
        instantiating.reset();
        co_return;
    }
    IOWrapper* rolling = planeParent.Get();
    rolling->SetPosition(starts ? starts->Position() : rolling->Position());
    // Compares x only, with a margin: for an end at x 4 the roll stops from 3.9 on. The handles
    // are tested on each pass, as the group or the marker may go during the wait.
    while (planeParent && ends && planeParent->Position().x < ends->Position().x - 0.1f) {
        planeParent->MoveTo(ends->Position(), Roll(), false);
        co_await engine::WaitForSeconds(ROLL_PACE);
    }
    if (IOAirplane* parked = instance.Get()) {
        engine::Vector3 local = parked->LocalPosition();
        parked->SetLocalPosition({local.x, local.y, PARKED_Z});
    }
    // Taps are ignored during the arrival, so this takes the 1 set by OnTap back to 0 and plays
    // anim0.
    state -= 1;
    PlayState();

    co_await engine::WaitForSeconds(SETTLE_WAIT);
    // Cleared only after the settling wait, so no tap can restart the shutter while it is closing.
    instantiating.reset();
}

engine::Routine IoShutter::FlyAirplane() {
    engine::Ref<IOAirplane> plane = instance;
    if (!plane || !mainExit) {
        engine::Log::Warning("IoShutter: " + GetSceneObject()->Name() + " has no main exit to fly the airplane to");
        instantiating.reset();
        co_return;
    }
    // Moves the right bound before the flight, as OnPositionUpdate would hold x at the old marker.
    // With that marker at 8 and the exit at 20, an x of 12 would come back as 8.
    plane->RightSide = mainExit->GetSceneObject();
    while (plane && mainExit && plane->Position().x < mainExit->Position().x - 0.1f) {
        plane->MoveTo(mainExit->Position(), Roll(), false);
        co_await engine::WaitForSeconds(ROLL_PACE);
    }
    // The whole group goes when there is a wrapper, otherwise the airplane alone.
    engine::SceneObject* group = planeParent ? planeParent->GetSceneObject() : plane ? plane->GetSceneObject() : nullptr;
    if (group) {
        // Must come before Destroy, which would take the riders along with the group.
        LetRidersOff(group);
        engine::World::Destroy(group);
    }
    instance = nullptr;
    planeParent = nullptr;
    // instantiating is still set here, so taps stay ignored until Airport ends.
    StartRoutine(Airport());
}

void IoShutter::LetRidersOff(engine::SceneObject* group) {
    std::vector<engine::Ref<PaletteObject>> riders;
    for (PaletteObject* rider : group->GetComponentsInChildren<PaletteObject>(true)) riders.emplace_back(rider);
    if (riders.empty()) return;
    // Every rider leaves the group before it is switched off, so none is switched off with it.
    for (const auto& rider : riders)
        if (rider) rider->SetParent(nullptr, nullptr);
    // Out of play first, so no seat of the departing airplane takes them back.
    group->SetActive(false);
    // Dropped last, each as if a finger had let go, so it settles among what is left in the room.
    for (const auto& rider : riders)
        if (rider) rider->OnReleased();
}
