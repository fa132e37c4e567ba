/*
 * Hands a touched toy to the scene's flight controller and lands it again. Init finds the
 * controller below the interactive system and takes over its canvas. OnPointerDown writes the toy
 * into the controller, which moves it until the controller's StopFlying runs OnStop here. The
 * number in state picks the animation and goes into the record; FromJSON brings it back and
 * repeats Init once loading is over.
 */
#include "objects/drone/IODrone.h"

#include "objects/drone/IOFly.h"

#include "core/interaction/InteractiveSystem.h"
#include "shell/flow/SceneBuilder.h"

#include "engine/base/Log.h"

ENGINE_REGISTER(IODrone, ENGINE_FIELD(state) ENGINE_FIELD(canvas) ENGINE_FIELD(isPointing) ENGINE_FIELD(isMoving)
                             ENGINE_FIELD(isRightPointing) ENGINE_FIELD(flyingAnim))

namespace {
constexpr int kFilter[] = {ID::DELETE, ID::GROUND,  ID::WALL,    ID::GROUNDSURFACE, ID::CHARACTER_HAND, ID::BOUNDARIES,
                           ID::BASKET, ID::CHAIR,   ID::DUSTBIN, ID::CONVEYOR_BELT, ID::GIFTPAPER,      ID::GAP};
} // namespace

void IODrone::Init() {
    id = ID::SIMPLE;
    onReleaseFilter.AddInteractors(kFilter);
    if (!flyingAnim) flyingAnim = GetSceneObject()->GetComponentInChildren<engine::Animator>(true);
    InteractiveSystem* system = GetISystem();
    fly = system ? system->GetSceneObject()->GetComponentInChildren<IOFly>(true) : nullptr;
    // The controller's canvas replaces the toy's own, so toys with the same controller show and
    // hide the same arrows.
    if (IOFly* controller = fly.Get(); controller && controller->canvas) canvas = controller->canvas;
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void IODrone::PlayState() {
    if (engine::Animator* a = flyingAnim.Get()) a->Play("anim" + std::to_string(state));
}

IObject* IODrone::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    IOFly* controller = fly.Get();
    if (!controller) {
        if (!loggedNoController)
            engine::Log::Info(GetSceneObject()->Name() + ": no flight controller in the scene, the toy stays resting");
        loggedNoController = true;
    } else if (controller->droneTransform.Get() != GetTransform() || !canvas || !canvas->Enabled()) {
        // Reached when this toy is not the one being flown, or when the arrows are hidden. Landing
        // leaves droneTransform set, so the hidden canvas is what lets the same toy take off
        // again.
        controller->droneFly = this;
        controller->droneTransform = GetTransform();
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
        engine::Vector3 p = GetTransform()->LocalPosition();
        p.z = FLYING_Z;
        GetTransform()->SetLocalPosition(p);
        state = 1;
        PlayState();
    }
    return IObject::OnPointerDown(worldPoint, pointerId);
}

engine::Routine IODrone::OnStop() {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    // Set before the wait, so a record taken during the landing already says 0.
    state = 0;
    PlayState();
    // Undoes the 90, -90 or 180 degrees the controller may have turned the toy; a mirrored toy
    // keeps its facing.
    if (isMoving) GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 0));
    isStatic = false;
    co_await engine::WaitForSeconds(LANDING_WAIT);
    OnReleased();
    co_await engine::WaitForNextFrame();
    isStatic = true;
}

engine::Json IODrone::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    // A toy placed by hand in the scene comes with the scene: a lone "state" record at the top level
    // could never be rebuilt and would be kept and written back at every visit.
    InteractiveSystem* system = GetISystem();
    if (record.is_null() && system && GetTransform()->Parent() == system->GetTransform()) return record;
    // A null base record still becomes an object for a toy held elsewhere, such as {"state": 1}
    // while it flies.
    if (!record.is_object()) record = engine::Json::object();
    record["state"] = state;
    return record;
}

void IODrone::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    // With no record the toy keeps its state, and Init is not repeated.
    if (node.is_null()) return;
    state = engine::json::AsInt(engine::json::Get(node, "state"), 0);
    // The animator may not have been looked up yet, and PlayState does nothing without it.
    if (!flyingAnim) flyingAnim = GetSceneObject()->GetComponentInChildren<engine::Animator>(true);
    PlayState();
    StartRoutine(Initializing());
}

engine::Routine IODrone::Initializing() {
    // The instance is asked for again each frame, so the wait also ends when the builder goes
    // away. With no builder Init runs at once.
    while (SceneBuilder* builder = SceneBuilder::Instance()) {
        if (!builder->IsSceneLoading()) break;
        co_await engine::WaitForNextFrame();
    }
    Init();
}
