/*
 * Swallows a character dropped on it, draws another world at random and plays the journey as
 * changes of scale and zoom. A departure runs from OnHandleInteractee through CharacterInPortal
 * and FadeOut to OpenRandomScene; an arrival runs from PortalOut through OnSceneLoad and FadeIn to
 * CharacterOutPortal. The routines share portalCall, which holds off new drops and the view check
 * in IUpdate during a transition. They also share the active state of openParticleEffect, which
 * says whether the portal is open and lets an arriving character out.
 */
#include "characters/palette/TelePorter.h"

#include "characters/palette/PaletteObject.h"

#include "shell/data/ZD_JSONHelper.h"
#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(TelePorter, ENGINE_FIELD(particleEffect) ENGINE_FIELD(particleEffectClosed)
                                ENGINE_FIELD(openParticleEffect))

namespace {
bool SceneLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && builder->IsSceneLoading();
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

engine::Vector3 Toward(engine::Vector3 from, engine::Vector3 to, float share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share, from.z + (to.z - from.z) * share};
}

// The pull into the portal and the push out of it: linear, 7 x the frame time of the way per frame.
std::shared_ptr<LerpFunction> PortalMotion() {
    return LerpFunction::GetLerpFunction(engine::Easing::Linear, 7 * engine::Time::DeltaTime());
}

void SetSizeOverLifetime(engine::ParticleSystem* effect, engine::ParticleCurve curve) {
    if (!effect) return;
    effect->sizeOverLifetime.enabled = true;
    effect->sizeOverLifetime.size = std::move(curve);
}
} // namespace

void TelePorter::Init() {
    Portal::Init();
    // Fixed in its scene: never released to the ground, never dragged.
    isStatic = true;
    // With every effect hidden the portal counts as closed, so IUpdate plays the opening once it
    // is in view.
    Show(particleEffect.Get(), false);
    Show(particleEffectClosed.Get(), false);
    Show(openParticleEffect.Get(), false);
}

void TelePorter::Show(engine::ParticleSystem* effect, bool show) {
    if (effect) effect->GetSceneObject()->SetActive(show);
}

bool TelePorter::Shown(const engine::ParticleSystem* effect) { return effect && effect->GetSceneObject()->ActiveSelf(); }

float TelePorter::FullViewSize() const {
    InteractiveSystem* system = GetISystem();
    // Half the height of the system's camera area: a height of 10 gives 5. FadeOut starts from
    // this size and FadeIn ends on it.
    return system ? system->cameraSize.y / 2 : 0;
}

void TelePorter::SetViewSize(float size) const {
    InteractiveSystem* system = GetISystem();
    if (engine::Camera* camera = system ? system->Camera() : nullptr) camera->orthographicSize = size;
}

bool TelePorter::OnHandleInteractee(IObject* interactee) {
    if (portalCall || !interactee || interactee->id != ID::CHARACTER) return false;
    // A character whose bottom lies below the portal's own is refused; equal heights are accepted.
    if (interactee->Bottom() < Bottom()) return false;
    // Refused before anything moves: a swallowed character with nowhere to go would stay inside.
    if (!CanSend()) {
        engine::Log::Info("TelePorter " + GetSceneObject()->Name() + ": no other world to send a character to");
        return false;
    }
    // Raised before the routine starts, so a second drop is refused and IUpdate does not close the
    // portal around the character.
    portalCall = true;
    interactee->SetParent(this);
    StartRoutine(CharacterInPortal(interactee));
    return true;
}

void TelePorter::IUpdate() {
    Portal::IUpdate();
    InteractiveSystem* system = GetISystem();
    // The opening and closing routines hold portalCall while they run, so a new one is not started
    // here every frame.
    if (portalCall || !system) return;
    bool inView = system->IsInsideCamera(Position());
    bool open = Shown(openParticleEffect.Get());
    if (inView && !open) StartRoutine(PortalEnable());
    else if (!inView && open) StartRoutine(PortalDisable());
}

std::vector<TelePorter::Candidate> TelePorter::Candidates() const {
    std::vector<Candidate> candidates;
    GameManager_2* manager = GameManager_2::instance;
    GameSceneDataScriptable* catalogue = manager ? manager->GameSceneData() : nullptr;
    InteractiveSystem* system = GetISystem();
    if (!catalogue || !system) return candidates;
    IslandNames here = ZD_JSONHelper::GetWorldName(system->_configData);
    for (const SceneNamesWithIsland& world : catalogue->scenesData) {
        // Both the current island and the one last left are excluded. Being in A after coming from
        // B leaves only C out of A, B and C; with just A and B the list is empty and drops are
        // refused.
        if (world.islandName == here || world.islandName == catalogue->lastVisitIsland) continue;
        // The candidate points at the catalogue's own entry, which works because the loop variable
        // is a reference. The list must not outlive the catalogue's entries.
        Candidate candidate{&world, {}};
        for (const SceneNameRecord& scene : world.sceneName)
            if (SceneBuilder::CanLoadScene(scene.sceneName)) candidate.scenes.push_back(scene.sceneName);
        // A world without a loadable scene is dropped, so DrawDestination finds at least one scene
        // in each candidate.
        if (!candidate.scenes.empty()) candidates.push_back(std::move(candidate));
    }
    return candidates;
}

bool TelePorter::CanSend() const { return !Candidates().empty(); }

std::optional<TelePorter::Destination> TelePorter::DrawDestination() const {
    std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) return std::nullopt;
    // The world is drawn before the scene, so a world offering four scenes is no likelier than one
    // offering a single scene.
    const Candidate& drawn = candidates[engine::Random::Range(0, int(candidates.size()))];
    Destination destination{drawn.world->islandName, drawn.world->bundleName, drawn.world->levelSelectScene, {}};
    destination.sceneName = drawn.scenes[engine::Random::Range(0, int(drawn.scenes.size()))];
    return destination;
}

void TelePorter::OpenRandomScene() {
    std::optional<Destination> destination = DrawDestination();
    InteractiveSystem* system = GetISystem();
    if (!destination || !system) {
        // The catalogue changed since the drop: the character comes back out.
        engine::Log::Warning("TelePorter " + GetSceneObject()->Name() + ": nowhere to send the character; it comes back");
        // FadeOut has left the view zoomed in, which is where FadeIn starts, so the return looks
        // like an arrival.
        if (auto* character = GetComponentInChildren<PaletteObject>(true)) StartRoutine(FadeIn(character));
        portalCall = false;
        return;
    }
    // The base class reads these fields for the stack, the scene and its configuration, so they
    // are filled before it is called.
    islanName = destination->island;
    bundleName = destination->bundleName;
    levelSelect = destination->levelSelect;
    sceneName = destination->sceneName;
    sceneID = destination->sceneName;
    // The manager and its catalogue exist here, since a destination can only be drawn from them.
    // Recording the island being left keeps the next portal from sending the character straight
    // back.
    GameManager_2::instance->GameSceneData()->lastVisitIsland = ZD_JSONHelper::GetWorldName(system->_configData);
    Portal::OpenRandomScene();
}

void TelePorter::PortalOut(PaletteObject* character) {
    Portal::PortalOut(character);
    // The arrival begins at the zoom where the departure ended, and FadeIn widens it from there.
    SetViewSize(ZOOMED_VIEW_SIZE);
}

engine::Routine TelePorter::OnSceneLoad(engine::Ref<PaletteObject> character) {
    // The qualified call runs the base routine; an unqualified one would start this override
    // again. The base files the character while this routine handles the show.
    StartRoutine(Portal::OnSceneLoad(character));
    while (SceneLoading()) co_await engine::WaitForNextFrame();
    // Opening and zooming run side by side; CharacterOutPortal later waits for the opening if the
    // zoom ends first.
    StartRoutine(PortalEnable());
    StartRoutine(FadeIn(character));
}

engine::Routine TelePorter::CharacterInPortal(engine::Ref<IObject> character) {
    while (character && character->LocalScale().x > 0.1f) {
        // Each step covers 10 times the frame time of the remaining way. At 0.02 s that is a
        // fifth, so the scale goes 1, 0.8, 0.64 and falls below 0.1 after 11 steps. The clamp
        // stops a frame longer than 0.1 s from overshooting into negative scale.
        character->SetLocalScale(Toward(character->LocalScale(), {0, 0, 1}, Clamp01(engine::Time::DeltaTime() * 10)));
        character->MoveTo({0, 0, 0}, PortalMotion(), true);
        co_await engine::WaitForSeconds(0.05f);
    }
    if (!character) co_return;
    co_await engine::WaitForSeconds(0.05f);
    StartRoutine(FadeOut());
}

engine::Routine TelePorter::FadeOut() {
    const float full = FullViewSize();
    float step = 0;
    while (step < 1) {
        // Capping at 1 makes the last pass set exactly ZOOMED_VIEW_SIZE, whatever the step size.
        step = std::min(1.0f, step + ZOOM_STEP);
        SetViewSize(full - (full - ZOOMED_VIEW_SIZE) * step);
        co_await engine::WaitForNextFrame();
    }
    OpenRandomScene();
}

engine::Routine TelePorter::FadeIn(engine::Ref<PaletteObject> character) {
    const float full = FullViewSize();
    float step = 0;
    while (step < 1) {
        step = std::min(1.0f, step + ZOOM_STEP);
        SetViewSize(ZOOMED_VIEW_SIZE + (full - ZOOMED_VIEW_SIZE) * step);
        co_await engine::WaitForNextFrame();
    }
    StartRoutine(CharacterOutPortal(character));
}

engine::Routine TelePorter::CharacterOutPortal(engine::Ref<PaletteObject> character) {
    // On arrival PortalEnable shows this effect after 3 seconds, so the character does not step
    // out of a closed portal.
    co_await engine::WaitUntil([this] { return Shown(openParticleEffect.Get()); });
    co_await engine::WaitForSeconds(0.05f);
    if (!character) co_return;
    // Shrunk to nothing before it is activated, so it does not appear at full size for a moment.
    character->SetLocalScale({0, 0, 1});
    character->GetSceneObject()->SetActive(true);
    // Fixed once before the loop: from (5, 3, 0) the target is (3, 1, -1). Computed inside the
    // loop, it would move away with the character.
    const engine::Vector3 target = character->LocalPosition() - engine::Vector3{2, 2, 1};
    while (character) {
        // Steps towards 1 only get ever closer to it, so 0.95 counts as arrived and the scale is
        // set to exactly 1. At a fifth per step that takes 14 steps. The character is then
        // released like a dropped one.
        if (character->LocalScale().x >= 0.95f) {
            character->SetLocalScale({1, 1, 1});
            character->OnReleased();
            co_return;
        }
        character->SetLocalScale(Toward(character->LocalScale(), {1, 1, 1}, Clamp01(engine::Time::DeltaTime() * 10)));
        character->MoveTo(target, PortalMotion(), true);
        co_await engine::WaitForSeconds(0.05f);
    }
}

engine::Routine TelePorter::PortalEnable() {
    portalCall = true;
    Show(particleEffectClosed.Get(), false);
    SetSizeOverLifetime(particleEffect.Get(), engine::ParticleCurve(9, {{0, 0}, {0.025f, 1}}));
    Show(particleEffect.Get(), true);
    co_await engine::WaitForSeconds(3);
    Show(openParticleEffect.Get(), true);
    // Cleared only once the open effect shows; otherwise IUpdate would still see a closed portal
    // in view and start another opening.
    portalCall = false;
    co_await engine::WaitForSeconds(1);
    Show(particleEffect.Get(), false);
}

engine::Routine TelePorter::PortalDisable() {
    portalCall = true;
    engine::Log::Info("Disabling Portal");
    SetSizeOverLifetime(particleEffectClosed.Get(), engine::ParticleCurve(9, {{0, 1}, {0.03f, 0}}));
    Show(particleEffectClosed.Get(), true);
    // The closing effect plays over the open one for a second before the latter is hidden. After 1
    // + 2 = 3 seconds IUpdate may judge the view again.
    co_await engine::WaitForSeconds(1);
    Show(openParticleEffect.Get(), false);
    Show(particleEffect.Get(), false);
    co_await engine::WaitForSeconds(2);
    portalCall = false;
}
