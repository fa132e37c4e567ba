#pragma once
// What the characters fill: the catalogue and picker of character animations, which the animation
// boards draw from and a tapped character opens. The characters' AnimationSelector derives from it.
#include "engine/anim/AnimatorController.h"
#include "engine/base/Json.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InteractiveSystem;
namespace engine {
class Camera;
}

// One entry of the animation catalogue: the clip (its name, "." written "_", is the animator state
// that plays it) and its picture.
struct AnimationInfo {
    std::shared_ptr<engine::AnimationClip> clip;
    std::shared_ptr<engine::Sprite> thumbnail;

    ENGINE_STRUCT_FIELDS(AnimationInfo, ENGINE_FIELD(clip) ENGINE_FIELD(thumbnail))
};

// The catalogue and picker of character animations. Each list keeps a fixed order; its first entry
// is one that the animation boards never choose.
class AnimationPicker : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationPicker, engine::Behaviour)
public:
    // Makes the picker window under parent (the palette), hidden; nothing for a picker without one.
    virtual void Init(engine::Transform* parent) {}
    // Hides the picker window when it exists and shows; otherwise nothing.
    virtual void HideUI() = 0;
    // True while the picker window shows.
    virtual bool IsWindowShowing() const = 0;
    // Opens the picker beside the character, seen through camera; onChosen gets the chosen
    // animation's name.
    virtual void ShowSelectorWindow(engine::Transform* character, engine::Camera* camera, InteractiveSystem* iSystem,
                                    std::function<void(const std::string&)> onChosen) = 0;
    // The list of that field name ("danceAnimations", ...), or none.
    const std::vector<AnimationInfo>* List(std::string_view name) const;

    std::vector<AnimationInfo> danceAnimations;
    std::vector<AnimationInfo> exerciseAnimations;
    std::vector<AnimationInfo> fightAnimations;
    std::vector<AnimationInfo> musicalAnimations;
    std::vector<AnimationInfo> superHeroAnimations;
    std::vector<AnimationInfo> expressionAnimations;
    // The puff a character's hand shows where a held thing disappears or comes back; none shows nothing.
    std::shared_ptr<engine::Prefab> poofEffect;
};
