/*
 * Cycles an object through numbered states, one step per tap. A tap on a listed child is declined;
 * otherwise the state is advanced, wrapped, shown and then sounded, in that order, since display
 * and sound both index by the wrapped number. Sounds take one of two paths prepared at Init: a
 * player of the object's own fed from collected clips, or one-shots through the scene's sound
 * manager. A restored state goes through the same display step but makes no sound.
 */
#include "objects/taps/IOSimpleTap.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"

#include <algorithm>

ENGINE_REGISTER(IOSimpleTap, ENGINE_FIELD(States) ENGINE_FIELD(taptapSounds) ENGINE_FIELD(totalStates)
                                 ENGINE_FIELD(currentState) ENGINE_FIELD(audioS) ENGINE_FIELD(audio3D)
                                     ENGINE_FIELD(simulateTapOnStart) ENGINE_FIELD(animator) ENGINE_FIELD(tapTriggers))
ENGINE_MESSAGES(IOSimpleTap, ENGINE_MESSAGE(PlayAnimationSound))

namespace {
SoundManager* AudioOf(const IObject& object) {
    InteractiveSystem* system = object.GetISystem();
    return system ? system->Audio() : nullptr;
}
} // namespace

void IOSimpleTap::Init() {
    IOSimple::Init();
    pickSound.clear();
    dropSound.clear();
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
    // A non-empty States list overrides a totalStates set in the editor, so the wrap matches the
    // objects there are to show.
    if (!States.empty()) totalStates = static_cast<int>(States.size());
    if (simulateTapOnStart) UpdateState();
    if (taptapSounds.empty()) return;
    // One looping entry is enough to need an own player, since a loop must be stoppable when the
    // state changes; the other entries then play through it too.
    const bool anyLoop = std::any_of(taptapSounds.begin(), taptapSounds.end(), [](const AudioObject& a) { return a.Loop(); });
    if (anyLoop && !audioS) {
        engine::AudioSource* source = GetSceneObject()->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        audioS = source;
    }
    // Every own player, an editor-set one too, plays from tapClips.
    if (audioS) {
        // The entries keep their original keys on this path, because tapClips is looked up by
        // them; only the one-shot path below replaces Key with the resolved one.
        AddClips();
        return;
    }
    SoundManager* audio = AudioOf(*this);
    for (AudioObject& entry : taptapSounds) entry.Key = audio ? audio->GetAudioKey(entry.Key, "") : "";
}

void IOSimpleTap::AddClips() {
    SoundManager* audio = AudioOf(*this);
    for (const AudioObject& entry : taptapSounds) {
        // A clip that is not found is stored as null, so its key counts as collected and is not
        // looked up again.
        if (entry.Key.empty() || tapClips.count(entry.Key)) continue;
        tapClips[entry.Key] = audio ? audio->GetAudioClip(entry.Key, "") : nullptr;
    }
}

bool IOSimpleTap::OnChildren(engine::Vector2 worldPos) const {
    for (const auto& child : children)
        if (IObject* c = child.Get(); c && c->IsOverlapPoint(worldPos)) return true;
    return false;
}

bool IOSimpleTap::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (OnChildren(worldPos)) return false;
    // Without a state count the saved state is not wrapped: at the int limit it stays.
    currentState = engine::Mathf::AddSaturated(currentState, 1);
    UpdateState();
    TapTapSound();
    if (audio3D) audio3D->SetEnabled(!audio3D->Enabled());
    return true;
}

void IOSimpleTap::UpdateState() {
    // With totalStates 3, taps from state 0 give 1, 2, 0. The remainder keeps its sign, so a
    // negative restored state stays negative and the later index checks have to test for it.
    if (totalStates > 0) currentState %= totalStates;
    ShowState();
}

void IOSimpleTap::ShowState() {
    if (!States.empty()) {
        for (size_t i = 0; i < States.size(); ++i)
            if (engine::SceneObject* s = States[i].Get()) s->SetActive(static_cast<int>(i) == currentState);
        return;
    }
    if (!animator) return;
    const std::string animState = "anim" + std::to_string(currentState);
    // A missing or empty trigger falls back to playing the numbered animator state, so state 2
    // without one plays "anim2".
    if (currentState >= 0 && currentState < static_cast<int>(tapTriggers.size()) && !tapTriggers[currentState].empty())
        animator->SetTrigger(tapTriggers[currentState]);
    else
        animator->Play(animState);
}

void IOSimpleTap::TapTapSound() {
    const bool hasEntry = currentState >= 0 && currentState < static_cast<int>(taptapSounds.size());
    if (audioS) {
        // Stopping comes first and does not depend on an entry, so a loop from the previous state
        // ends even when the new state has no sound.
        audioS->Stop();
        audioS->clip = nullptr;
        if (hasEntry) {
            const AudioObject& entry = taptapSounds[currentState];
            if (auto it = tapClips.find(entry.Key); it != tapClips.end() && it->second) {
                audioS->clip = it->second;
                audioS->loop = entry.Loop();
                audioS->SetVolume(entry.volume);
                audioS->Play();
            }
        }
    } else if (hasEntry) {
        if (SoundManager* audio = AudioOf(*this)) audio->PlayOneShot(taptapSounds[currentState].Key, 1);
    }
    if (!hasEntry) engine::Log::Info(GetSceneObject()->Name() + ": no tap sound for state " + std::to_string(currentState));
}

engine::Json IOSimpleTap::ToJSON(engine::Json node) {
    engine::Json record = IOSimple::ToJSON(std::move(node));
    // Null is passed on untouched, which lets IODoor recognise it and build a record of its own.
    if (record.is_null()) return record;
    record["state"] = std::to_string(currentState);
    return record;
}

void IOSimpleTap::FromJSON(const engine::Json& node) {
    const engine::Json& state = engine::json::Get(node, "state");
    if (!state.is_null() && !engine::json::AsString(state).empty()) {
        currentState = engine::json::AsInt(state, currentState);
        UpdateState();
    }
    IOSimple::FromJSON(node);
}

IObject* IOSimpleTap::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDown(worldPoint, pointerId);
}

IObject* IOSimpleTap::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDrag(worldPoint, pointerId);
}

IObject* IOSimpleTap::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerUp(worldPoint, pointerId);
}
