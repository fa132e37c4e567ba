#pragma once
// A movable object whose tap steps it through a fixed cycle of states (a lamp on and off, a radio's
// tunes). A state shows as one active state object, an animator trigger or the animator state "anim"
// followed by the state number, each with its own tap sound, once or looped. The state is saved as
// "state". World packs override OnTap and UpdateState and reuse TapTapSound.
#include "core/sound/AudioObject.h"
#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class IOSimpleTap : public IOSimple {
    ENGINE_COMPONENT(IOSimpleTap, IOSimple)
public:
    // The plain object's set-up without pick and drop sounds; shows the start state when asked; sound
    // keys resolved, or their clips collected for the object's own player.
    void Init() override;
    // The plain record and "state" as decimal text; none when the plain record is none.
    engine::Json ToJSON(engine::Json node) override;
    // A non-empty "state" becomes the current state and is shown.
    void FromJSON(const engine::Json& node) override;
    // A static object answers none, so it is never picked up or dragged; taps still reach it.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // False on one of children (the tap is theirs); otherwise the next state, its sound, audio3D flipped.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Wraps currentState at totalStates (when above 0) and shows it.
    virtual void UpdateState();

    // The current state's sound: on the own player (stopping the previous one), else once through the
    // scene's sound player.
    void TapTapSound();
    // Collects the clip of every tap-sound key not yet in tapClips (missing clips too).
    void AddClips();
    // Animation events of the templates name it; nothing to do.
    void PlayAnimationSound(const std::string& animationSound) {}

    int CurrentState() const { return currentState; }
    void SetCurrentState(int value) { currentState = value; }

    std::vector<engine::Ref<IObject>> children; // their taps come first
    std::vector<engine::Ref<engine::SceneObject>> States;
    std::vector<AudioObject> taptapSounds;
    int totalStates = 0;
    int currentState = 0;
    engine::Ref<engine::AudioSource> audioS;
    engine::Ref<engine::AudioSource> audio3D;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> tapClips;
    bool simulateTapOnStart = true;
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> tapTriggers;

protected:
    // Step 1 of a tap: whether the point lies on one of children.
    bool OnChildren(engine::Vector2 worldPos) const;
    // Shows currentState through the state objects or the animator.
    void ShowState();
};
