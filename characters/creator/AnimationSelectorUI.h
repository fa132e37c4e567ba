#pragma once
// The animation picker's window: six category buttons and a grid of thumbnails. It shows and hides
// by its canvas object (a child of the window, so the window starts while the canvas is hidden). The
// current category survives hiding; a press on a thumbnail hands its clip's name ("." written "_") to
// the callback and leaves the window open.
#include "core/ports/AnimationPicker.h"

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnimationSelector;

class AnimationSelectorUI : public engine::Behaviour {
    ENGINE_COMPONENT(AnimationSelectorUI, engine::Behaviour)
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr engine::Vector2 RIGHT_PIVOT{-0.25f, 0};
    static constexpr engine::Vector2 LEFT_PIVOT{1.25f, 0};

    // Becomes Instance; takes its selector; the dance category is current; each category button
    // rebuilds the grid from its list, shows it open and turns itself white.
    void Start() override;
    // Shows the canvas when enable is true, else hides it; the grid is rebuilt: one item per record,
    // its second image the thumbnail, its press OnAnimationSelected(record, callback).
    void Init(const std::vector<AnimationInfo>& animations, const std::shared_ptr<engine::Prefab>& itemTemplate,
              Callback callback, bool enable);
    // Renders for camera with the pivot beside the anchor (a quarter width right, or left); hangs at
    // the scene root at the parent's x and z and the palette's camera height; opens with the current
    // category when hidden, closes when open.
    void ShowDialog(bool showToRight, engine::Transform* parent, engine::Camera* camera);
    // All six buttons grey, the pressed one white.
    void CategoryToggled(engine::UiButton* selectedCategory);
    // Nothing without a clip; else the name to the callback, any UI screen closed, "Animation_selected".
    static void OnAnimationSelected(const AnimationInfo& item, const Callback& callback);
    static std::string ReplaceDotIfAny(std::string source);
    // The canvas object's own flag.
    bool IsVisible() const;
    void EnableCanvas(bool status);

    // The list of the current category, by its field name in the selector.
    const std::vector<AnimationInfo>* SelectedList() const;

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::Canvas> canvasComp;
    engine::Ref<engine::UiButton> btnDance, btnExercise, btnExpression, btnFight, btnMusical, btnSuperHero;
    // The grid's layout: items fill rows of columns cells from the top, centred (the UI has no layout group).
    int columns = 4;
    engine::Vector2 cellSize{92, 92};
    engine::Ref<engine::UiButton> currentCategory;
    std::vector<AnimationInfo> currentAnimation;
    // The field name of the list shown ("danceAnimations" at start).
    std::string selectedAnimationList = "danceAnimations";
    // The selector that made the window; the scene's palette's when none told it.
    engine::Ref<AnimationSelector> owner;

    static inline engine::Ref<AnimationSelectorUI> Instance;
};
