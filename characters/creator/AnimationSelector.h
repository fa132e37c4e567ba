#pragma once
// The catalogue of character animations and the picker that the character palette carries: six lists
// (dance, exercise, expression, fight, musical, super hero) that the animation boards also draw from,
// the templates of the picker window and of one thumbnail, and the poof the hands play. Init makes the
// window (hidden) under the palette; a tapped standing character opens it beside itself, and a chosen
// thumbnail's name goes to that character. The window lives as long as the palette's scene.
#include "characters/creator/AnimationSelectorUI.h"

#include "core/ports/AnimationPicker.h"

#include "engine/scene/Prefab.h"

#include <functional>
#include <memory>
#include <string>

class AnimationSelector : public AnimationPicker {
    ENGINE_COMPONENT(AnimationSelector, AnimationPicker)
public:
    // The window from animationSelectorUI under parent at local (0, 0, 0), its grid the dance list, hidden.
    void Init(engine::Transform* parent) override;
    // Keeps onChosen and opens the window beside the character (right of one left of the camera's x,
    // else left), or closes an open one. Without a window it logs and does nothing.
    void ShowSelectorWindow(engine::Transform* characterT, engine::Camera* cam, InteractiveSystem* iSystem,
                            std::function<void(const std::string&)> onChosen) override;
    // Closes an open window; the grid, category and callback stay. Nothing otherwise.
    void HideUI() override;
    bool IsWindowShowing() const override;

    std::shared_ptr<engine::Prefab> animationSelectorUI;
    // One thumbnail item: a button whose second image in hierarchy order shows the thumbnail.
    std::shared_ptr<engine::Prefab> prefab;
    // The poof the characters' hands play; the picker does not use it.
    std::shared_ptr<engine::Prefab> poofEffect;
    engine::Ref<AnimationSelectorUI> selector;
    // Where a chosen animation's name goes now.
    std::function<void(const std::string&)> callback;
};
