#pragma once
// The animation board: shows the picture of a character animation drawn at random from the character
// palette's catalogue and, when tapped, plays it on the board's figure. Boards of one scene never show
// the same animation, and, with other boards about, a board does not show the one it showed at the
// last visit (saved as "prevClip"). A clash draws again a frame later, at most 20 times; then the last
// draw stands. Without a catalogue the board shows nothing and takes no taps.
#include "core/interaction/IObject.h"
#include "core/ports/AnimationPicker.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <string>
#include <vector>

class PlayAnim : public IObject {
    ENGINE_COMPONENT(PlayAnim, IObject)
public:
    // Clashing draws after which the last one stands.
    static constexpr int MAX_REDRAWS = 20;

    // The thumbnail's renderer and the five categories; starts the choosing routine. The kind id and
    // the release filter stay as the template has them.
    void Init() override;
    // The movable object's record and "prevClip" (once a clip is chosen); none when that record is none.
    engine::Json ToJSON(engine::Json node) override;
    // "prevClip" from the record.
    void FromJSON(const engine::Json& node) override;
    // Plays the chosen clip; false (the tap goes on) while the board has no clip.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // Waits out a scene load, then draws a category and an entry other than the first, shows its
    // picture and checks it against the other boards.
    engine::Routine GetAnimClip();
    // True when the draw clashes with another board's clip, or, with other boards about, with prevClip.
    bool CheckClip() const;
    // Plays the clip's state (dots as underscores) on the figure, when there is one.
    void PlayAnimClip();
    static std::string ReplaceDotIfAny(std::string source);

    // The name of the chosen clip; empty before a choice.
    std::string ClipName() const { return animClip ? animClip->name : std::string(); }

    engine::Ref<engine::Animator> character;
    std::vector<std::string> animCategories;
    std::shared_ptr<engine::AnimationClip> animClip;
    engine::Ref<AnimationPicker> animationSelector;
    engine::Ref<engine::SceneObject> thumbNail;
    engine::Ref<engine::SpriteRenderer> clipSprite;
    std::string prevClip;
    AnimationInfo animInfo;

private:
    engine::RoutineHandle choosing;
    bool missingLogged = false;
};
