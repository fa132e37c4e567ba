#pragma once
// The five named states of a character, each a component on its own child of the character's "States".
// Entering one gives the character that state's touch shape and sets its animator trigger. The standing
// state also runs the special animations chosen in the animation picker, which a tap opens, and every
// state writes and reads the state record that the character's placement keeps per scene (a seated or
// sleeping character is put back on the seat or bed the record names, by its static-object guid).
#include "core/interaction/IState.h"

#include "engine/physics/Collider2D.h"

#include <string>

class CharacterBehaviour;

class CharacterState : public IState {
    ENGINE_COMPONENT(CharacterState, IState)
public:
    static constexpr const char* STAND = "Stand";
    static constexpr const char* SIT = "Sit";
    static constexpr const char* SLEEP = "Sleep";
    static constexpr const char* TRAMPOLINE = "Trampoline";
    static constexpr const char* SIT_LADY = "Sit-Lady";

    // Remembers the owner as the character.
    void OnInit(IObject* owner, bool isPlaying) override;
    // The state's touch shape into the character's touch collider, then the state's trigger: "idle" or
    // "idle2" at random standing, "sit", "sit-lady", "sleep-right"/"sleep-left" by the bed, none on a trampoline.
    void OnEnter(IState* prevState, bool isPlaying) override;
    // Ends a special animation and plays "Idle".
    void OnReset() override;
    // {"name"}, with "animation" while standing in a special animation, "chair" seated, "bed" and
    // "orientation" asleep.
    engine::Json ToJSON() override;
    // Resumes the saved animation, or seats the character again on the entity under it whose
    // static-object guid the record names (a pick-up and a drop). A seat that refuses it then lets it
    // go where it stands.
    void FromJSON(const engine::Json& node) override;
    // Closes an open picker; else, standing in the scene, opens it with SetAnimation as the callback
    // and sends "Animation_selector_triggered".
    void OnTap() override;
    // Plays the named animation; any but "Idle" and "idle_2" is special (none for an empty name).
    void SetAnimation(const std::string& animationName);

    CharacterBehaviour* Character() const;

    engine::Ref<engine::Collider2D> touchCollider;
    bool IsDoingSpecialAnimation = false;
    std::string specialAnimationName;

protected:
    // SetActiveChild(status) on every hand of the character.
    void ShowHeld(bool status);

    engine::Ref<CharacterBehaviour> character;
};

// The sleeping state: its touch shape is a box of its own, 6.52 x 2.82 at (-0.66, 1.22), and the
// character's touch collider gets back the shape it had once the character wakes.
class CharacterStateSleep : public CharacterState {
    ENGINE_COMPONENT(CharacterStateSleep, CharacterState)
public:
    static constexpr engine::Vector2 kSize{6.52f, 2.82f};
    static constexpr engine::Vector2 kOffset{-0.66f, 1.22f};

    // The base step; then the box on this object (made when missing, kept out of the physics) is the shape.
    void OnInit(IObject* owner, bool isPlaying) override;
    // Records the character's touch box, then the base step.
    void OnEnter(IState* prevState, bool isPlaying) override;
    // Gives the character's touch box back its recorded size and offset.
    void OnExit(IState* nextState, bool isPlaying) override;

private:
    engine::Vector2 recordedSize;
    engine::Vector2 recordedOffset;
    bool recorded = false;
};
