/*
 * Runs the drawer from a single number, paletteVisiblity, which IUpdate eases towards the
 * requested state. Drawer height, camera offset and category buttons are all derived from it in
 * the same frame, so they move together. TogglePalette only sets the goal, and ToggleCategory only
 * swaps the strip's slots. Init must come first, since it creates the category table and records
 * the resting position that the slide starts from.
 */
#include "shell/creator/SceneCreatorDrawer.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(SceneCreatorDrawer, ENGINE_FIELD(paletteHidePosition) ENGINE_FIELD(paletteShowPosition)
                                        ENGINE_FIELD(cameraHidePosition) ENGINE_FIELD(cameraShowPosition)
                                            ENGINE_FIELD(toggleButton) ENGINE_FIELD(content)
                                                ENGINE_FIELD(sceneCreatorPaletteData))
ENGINE_MESSAGES(SceneCreatorDrawer, ENGINE_MESSAGE(ToggleCategory))

namespace {
// The toggle button's click; TogglePalette has two forms, so it is bound by hand.
const bool toggleMessage [[maybe_unused]] = [] {
    engine::Messages::Add(SceneCreatorDrawer::StaticType(), "TogglePalette",
                          [](engine::Component& c, const std::string&) { static_cast<SceneCreatorDrawer&>(c).TogglePalette(); });
    return true;
}();
} // namespace

void SceneCreatorDrawer::Awake() {
    SceneCreatorPalette::Awake();
    SetISystem();
}

void SceneCreatorDrawer::Init() {
    SetIsStatic(true);
    InteractiveSystem* system = GetISystem();
    // The create handler's catalogue wins over the drawer's own. When the handler has none, the
    // drawer's is stored there, so both share one catalogue afterwards.
    std::shared_ptr<SceneCreatorPaletteData> data =
        system && system->creator.sceneCreatorPaletteData ? system->creator.sceneCreatorPaletteData : sceneCreatorPaletteData;
    if (system && !system->creator.sceneCreatorPaletteData) system->creator.sceneCreatorPaletteData = data;
    sceneCreatorDB = std::make_unique<SceneCreatorDB>(this, data);
    if (CreatorContent* strip = content.Get()) {
        strip->palette = this;
        // The table is new and has no category yet, so this is accepted and GetWrappers finds the
        // chairs.
        sceneCreatorDB->SetCategory(SceneCreatorDB::CHAIRS);
        strip->SetWrappers(sceneCreatorDB->GetWrappers());
    } else {
        engine::Log::Warning(GetSceneObject()->Name() + ": no strip; the drawer shows nothing");
    }
    // IUpdate writes this whole vector back and changes only y, so x and z stay as they are at
    // this moment.
    localPos = GetTransform()->LocalPosition();
    SetPositions();
}

// With a view 20 wide the toggle sits at x = 9, and the first two buttons go to 6.85 and 4.7 when
// shown. Without a toggle neither array is filled.
void SceneCreatorDrawer::SetPositions() {
    engine::UiButton* toggle = toggleButton.Get();
    if (!toggle) return;
    InteractiveSystem* system = GetISystem();
    engine::Transform* t = toggle->GetTransform();
    engine::Vector3 at = t->LocalPosition();
    at.x = (system ? system->cameraSize.x : 0) * 0.5f - 1;
    t->SetLocalPosition(at);
    for (int i = 0; i < CATEGORY_BUTTONS; ++i) {
        hidePositions[i] = {at.x, BUTTON_Y, at.z};
        visiblePositions[i] = {at.x - BUTTON_PITCH * (i + 1), BUTTON_Y, at.z};
    }
}

void SceneCreatorDrawer::TogglePalette(State newState) {
    IsShowing = newState;
    engine::UiButton* toggle = toggleButton.Get();
    // The animator hears true for Visible alone; every other state counts as not showing.
    if (engine::Animator* animator = toggle ? toggle->GetComponent<engine::Animator>() : nullptr)
        animator->SetBool(IS_SHOWING, newState == State::Visible);
}

void SceneCreatorDrawer::ToggleCategory(const std::string& category) {
    // A refused name returns before the strip is touched, so tapping the current category does not
    // reload its slots.
    if (!sceneCreatorDB || !sceneCreatorDB->SetCategory(category)) return;
    if (CreatorContent* strip = content.Get()) strip->SetWrappers(sceneCreatorDB->GetWrappers());
}

void SceneCreatorDrawer::IUpdate() {
    float target = static_cast<float>(static_cast<int>(IsShowing));
    // The enum's numeric value is the goal. At 60 frames a second each step covers about 13 % of
    // the remaining way; the clamp makes a frame longer than 1/8 s land on the goal instead of
    // overshooting it.
    paletteVisiblity += (target - paletteVisiblity) * std::clamp(engine::Time::DeltaTime() * 8, 0.0f, 1.0f);
    // Not clamped: NA takes the drawer below its hidden place, out of sight.
    localPos.y = paletteHidePosition + (paletteShowPosition - paletteHidePosition) * paletteVisiblity;
    GetTransform()->SetLocalPosition(localPos);
    // The camera offset and the buttons use the clamped value, so they stop at their hidden places
    // even when the drawer sinks further.
    float shown = std::clamp(paletteVisiblity, 0.0f, 1.0f);
    camOffsetY = cameraHidePosition + (cameraShowPosition - cameraHidePosition) * shown;
    if (engine::UiButton* toggle = toggleButton.Get(); toggle && toggle->GetTransform()->Parent()) {
        engine::Transform* row = toggle->GetTransform()->Parent();
        int i = 0;
        for (engine::Transform* child : row->Children()) {
            // The toggle shares the row with the category buttons. Skipping it without advancing i
            // keeps buttons and positions paired wherever the toggle stands among them.
            if (child == toggle->GetTransform()) continue;
            if (i >= CATEGORY_BUTTONS) break;
            // Halfway through the slide, a button hidden at x = 9 and shown at 6.85 stands at
            // 7.925.
            child->SetLocalPosition(hidePositions[i] + (visiblePositions[i] - hidePositions[i]) * shown);
            ++i;
        }
    }
    if (CreatorContent* strip = content.Get()) strip->IUpdate();
}

IObject* SceneCreatorDrawer::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    CreatorContent* strip = content.Get();
    return strip ? strip->OnPointerDown(worldPoint, pointerId) : nullptr;
}

IObject* SceneCreatorDrawer::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    CreatorContent* strip = content.Get();
    return strip ? strip->OnPointerDrag(worldPoint, pointerId) : nullptr;
}

IObject* SceneCreatorDrawer::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    CreatorContent* strip = content.Get();
    return strip ? strip->OnPointerUp(worldPoint, pointerId) : nullptr;
}

// The strip answers with an object, or null when the tap did nothing; only that difference is
// passed on.
bool SceneCreatorDrawer::OnTap(engine::Vector2 worldPos, int pointerId) {
    CreatorContent* strip = content.Get();
    return strip && strip->OnTap(worldPos) != nullptr;
}
