#pragma once
// A stand-in for the animation picker until the characters bring theirs: it holds the catalogue lists
// that the animation boards draw from and has no window, so a tapped character opens nothing.
#include "core/ports/AnimationPicker.h"

class StandInAnimationSelector : public AnimationPicker {
    ENGINE_COMPONENT(StandInAnimationSelector, AnimationPicker)
public:
    // No picker window: nothing to hide.
    void HideUI() override {}
    bool IsWindowShowing() const override { return false; }
    // Opens nothing.
    void ShowSelectorWindow(engine::Transform*, engine::Camera*, InteractiveSystem*,
                            std::function<void(const std::string&)>) override {}
};
