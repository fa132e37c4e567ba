#pragma once
// The scene-creator palette: the drawer at the bottom of a custom room in create mode. Its toggle
// button slides it up and down; while it is up, the category buttons fan out to the left of the toggle
// and the strip (CreatorContent) shows one category of the catalogue. Touches that land on the drawer
// go to the strip. The drawer lives under the scene camera, so it stays on screen as the room scrolls;
// its slide also sets the camera's vertical offset.
#include "shell/creator/CreatorContent.h"
#include "shell/creator/SceneCreatorDB.h"
#include "shell/creator/SceneCreatorPaletteData.h"

#include "core/ports/SceneCreatorPalette.h"

#include "engine/base/Math.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiButton.h"

#include <array>
#include <memory>
#include <string>

class SceneCreatorDrawer : public SceneCreatorPalette {
    ENGINE_COMPONENT(SceneCreatorDrawer, SceneCreatorPalette)
public:
    static constexpr int CATEGORY_BUTTONS = 10;
    // Gap between the shown category buttons, and their local y.
    static constexpr float BUTTON_PITCH = 2.15f;
    static constexpr float BUTTON_Y = -0.6f;
    // The toggle animator's bool.
    static constexpr const char* IS_SHOWING = "IsShowing";

    // Creation hook: the movable object's, then it joins the system above it (which runs Init).
    void Awake() override;
    // Static; the category table; the strip's owner; the drawer opens on chairs; the button places.
    void Init() override;
    // The toggle button 1 unit inside the right edge of the view; the category buttons stacked behind it
    // when hidden and lined up to its left, BUTTON_PITCH apart, when shown.
    void SetPositions();
    // The requested state and the toggle animator's "IsShowing"; the slide follows frame by frame.
    void TogglePalette(State newState) override;
    using SceneCreatorPalette::TogglePalette;
    // A category button: a new category shows in the strip; the current one or an unknown name changes
    // nothing.
    void ToggleCategory(const std::string& category);
    // The slide of drawer, camera offset and category buttons, then the strip.
    void IUpdate() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // True when the strip applied a tapped paper.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    const std::array<engine::Vector3, CATEGORY_BUTTONS>& HidePositions() const { return hidePositions; }
    const std::array<engine::Vector3, CATEGORY_BUTTONS>& VisiblePositions() const { return visiblePositions; }
    float PaletteVisiblity() const { return paletteVisiblity; }

    // Set in the editor.
    float paletteHidePosition = 0, paletteShowPosition = 0;
    float cameraHidePosition = 0, cameraShowPosition = 0;
    engine::Ref<engine::UiButton> toggleButton;
    engine::Ref<CreatorContent> content;
    // The catalogue the drawer falls back on when the room's create handler names none.
    std::shared_ptr<SceneCreatorPaletteData> sceneCreatorPaletteData;

    std::unique_ptr<SceneCreatorDB> sceneCreatorDB;

private:
    float paletteVisiblity = 0;
    std::array<engine::Vector3, CATEGORY_BUTTONS> hidePositions{};
    std::array<engine::Vector3, CATEGORY_BUTTONS> visiblePositions{};
    engine::Vector3 localPos;
};
