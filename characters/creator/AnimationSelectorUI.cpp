/*
 * Runs the picker window: a category press or an opening takes one of the selector's lists and
 * rebuilds the thumbnail grid from it, and a thumbnail press passes the clip's name to the
 * callback it was built with. selectedAnimationList links these steps: the category buttons set it
 * and ShowDialog reads it through SelectedList, so a reopened window shows the last category. Init
 * has to run before ShowDialog, since it finds the canvas component that receives the camera.
 */
#include "characters/creator/AnimationSelectorUI.h"

#include "characters/creator/AnimationSelector.h"

#include "shell/flow/ScreenManager.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/util/Analytics.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

ENGINE_REGISTER(AnimationSelectorUI, ENGINE_FIELD(content) ENGINE_FIELD(canvas) ENGINE_FIELD(btnDance)
                                         ENGINE_FIELD(btnExercise) ENGINE_FIELD(btnExpression) ENGINE_FIELD(btnFight)
                                             ENGINE_FIELD(btnMusical) ENGINE_FIELD(btnSuperHero) ENGINE_FIELD(columns)
                                                 ENGINE_FIELD(cellSize))

namespace {

constexpr engine::Color kGrey{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1};

// Null without a palette, and also when the palette's picker is not an AnimationSelector.
AnimationSelector* ScenePicker() {
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    return palette ? dynamic_cast<AnimationSelector*>(palette->animationSelector.Get()) : nullptr;
}

} // namespace

void AnimationSelectorUI::Start() {
    Instance = this;
    // An owner set by the selector that made the window stays. SelectedList below needs both the
    // owner and the list name, so they are set before it.
    if (!owner) owner = ScenePicker();
    currentCategory = btnDance;
    selectedAnimationList = "danceAnimations";
    if (const auto* list = SelectedList()) currentAnimation = *list;
    const std::pair<engine::Ref<engine::UiButton>*, const char*> buttons[] = {
        {&btnDance, "danceAnimations"},       {&btnExercise, "exerciseAnimations"}, {&btnExpression, "expressionAnimations"},
        {&btnFight, "fightAnimations"},       {&btnMusical, "musicalAnimations"},   {&btnSuperHero, "superHeroAnimations"},
    };
    engine::Ref<AnimationSelectorUI> self(this);
    for (const auto& [button, listName] : buttons) {
        engine::UiButton* b = button->Get();
        if (!b) continue;
        engine::Ref<engine::UiButton> pressed(b);
        std::string name = listName;
        // List, template and callback are looked up at the press, so the new thumbnails carry the
        // callback of the latest opening. A missing window, owner or list leaves the grid and the
        // colours as they are.
        b->onClick.AddListener([self, pressed, name] {
            AnimationSelectorUI* window = self.Get();
            AnimationSelector* picker = window ? window->owner.Get() : nullptr;
            const std::vector<AnimationInfo>* list = picker ? picker->List(name) : nullptr;
            if (!list) return;
            window->Init(*list, picker->prefab, picker->callback, true);
            window->CategoryToggled(pressed.Get());
            window->currentAnimation = *list;
            window->selectedAnimationList = name;
        });
    }
}

void AnimationSelectorUI::Init(const std::vector<AnimationInfo>& animations, const std::shared_ptr<engine::Prefab>& itemTemplate,
                               Callback callback, bool enable) {
    // The canvas switches first, so the window still opens or closes when there is no grid or
    // template to fill.
    EnableCanvas(enable);
    if (engine::RectTransform* rect = canvas.Get()) canvasComp = rect->GetComponent<engine::Canvas>();
    engine::Transform* grid = content.Get();
    if (!grid) return;
    // The old items go before the template check, so without a template the grid ends up empty.
    for (engine::Transform* child : grid->Children()) engine::World::Destroy(child->GetSceneObject());
    engine::SceneObject* root = itemTemplate ? itemTemplate->Root() : nullptr;
    if (!root) return;
    auto* gridRect = grid->GetComponent<engine::RectTransform>();
    const int perRow = std::max(columns, 1);
    // The centre of the first row, half a cell below the grid's top edge: a height of 400 with
    // cells of 92 gives 200 - 46 = 154, and the second row lies at 62.
    const float top = gridRect ? gridRect->sizeDelta.y * 0.5f - cellSize.y * 0.5f : 0;
    int k = 0;
    for (const AnimationInfo& record : animations) {
        engine::SceneObject* item = engine::World::Instantiate(root, grid, false);
        if (!item) continue;
        if (auto* cell = item->GetComponent<engine::RectTransform>()) {
            const int n = static_cast<int>(animations.size());
            // A short last row is centred by its own count. Six items in four columns of 92: the
            // first row stands at x -138, -46, 46 and 138, the second has min(4, 6 - 4) = 2 items
            // at -46 and 46.
            const int inRow = std::min(perRow, n - (k / perRow) * perRow);
            cell->anchoredPosition = {(static_cast<float>(k % perRow) - (static_cast<float>(inRow) - 1) * 0.5f) * cellSize.x,
                                      top - static_cast<float>(k / perRow) * cellSize.y};
        }
        ++k;
        std::vector<engine::UiImage*> images = item->GetComponentsInChildren<engine::UiImage>(true);
        if (images.size() >= 2) images[1]->sprite = record.thumbnail;
        auto* button = item->GetComponentInChildren<engine::UiButton>(true);
        if (!button) continue;
        // Both are captured by value, because the handler outlives the parameters.
        button->onClick.AddListener([record, callback] { OnAnimationSelected(record, callback); });
    }
}

void AnimationSelectorUI::ShowDialog(bool showToRight, engine::Transform* parent, engine::Camera* camera) {
    if (engine::Canvas* c = canvasComp.Get()) c->worldCamera = camera;
    engine::RectTransform* rect = canvas.Get();
    if (rect) rect->pivot = showToRight ? RIGHT_PIVOT : LEFT_PIVOT;
    engine::Transform* t = GetTransform();
    // Detached first, so that no parent's scale multiplies the scale of 1 set below. The argument
    // named parent only gives the anchor position.
    t->SetParent(nullptr);
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    InteractiveSystem* system = palette ? palette->GetISystem() : nullptr;
    engine::Vector3 anchor = parent ? parent->Position() : t->Position();
    float y = system ? system->CameraPosition().y : anchor.y;
    t->SetPosition({anchor.x, y, anchor.z});
    t->SetLocalScale({1, 1, 1});
    AnimationSelector* picker = owner.Get();
    const std::vector<AnimationInfo>* list = SelectedList();
    // Read before Init changes the flag. With the canvas open this is false and Init hides it,
    // though the window has moved and its grid is rebuilt all the same.
    bool opening = !(rect && rect->GetSceneObject()->ActiveInHierarchy());
    Init(list ? *list : std::vector<AnimationInfo>{}, picker ? picker->prefab : nullptr, picker ? picker->callback : nullptr, opening);
}

// Greying all of them first leaves at most the pressed button white; null leaves no category
// current.
void AnimationSelectorUI::CategoryToggled(engine::UiButton* selectedCategory) {
    for (const auto* button : {&btnDance, &btnExercise, &btnExpression, &btnFight, &btnMusical, &btnSuperHero})
        if (engine::UiButton* b = button->Get())
            if (auto* image = b->GetComponent<engine::UiImage>()) image->color = kGrey;
    currentCategory = selectedCategory;
    if (selectedCategory)
        if (auto* image = selectedCategory->GetComponent<engine::UiImage>()) image->color = engine::Color::White();
}

// The callback and the analytics event get the same rewritten name: a clip called "hip.hop" is
// passed on as "hip_hop", while the clip keeps its own name.
void AnimationSelectorUI::OnAnimationSelected(const AnimationInfo& item, const Callback& callback) {
    if (!item.clip) return;
    std::string name = ReplaceDotIfAny(item.clip->name);
    if (callback) callback(name);
    ScreenManager::SetScreen(nullptr);
    Analytics::Builder("Animation_selected").Add("animation_name", name).Send();
}

std::string AnimationSelectorUI::ReplaceDotIfAny(std::string source) {
    std::replace(source.begin(), source.end(), '.', '_');
    return source;
}

bool AnimationSelectorUI::IsVisible() const {
    engine::RectTransform* rect = canvas.Get();
    return rect && rect->GetSceneObject()->ActiveSelf();
}

void AnimationSelectorUI::EnableCanvas(bool status) {
    if (engine::RectTransform* rect = canvas.Get()) rect->GetSceneObject()->SetActive(status);
}

// Null without an owner; ShowDialog then builds an empty grid.
const std::vector<AnimationInfo>* AnimationSelectorUI::SelectedList() const {
    AnimationSelector* picker = owner.Get();
    return picker ? picker->List(selectedAnimationList) : nullptr;
}
