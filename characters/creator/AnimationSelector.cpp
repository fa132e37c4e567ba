/*
 * Makes the picker window once from its template, hidden, and later opens it beside a character on
 * request. Init must come first: it fills selector, and without a window the other calls do
 * nothing beyond a log line. A thumbnail press reaches the character through callback, which each
 * opening replaces.
 */
#include "characters/creator/AnimationSelector.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

// The six lists are the catalogue's own fields.
ENGINE_REGISTER(AnimationSelector, ENGINE_FIELD(animationSelectorUI) ENGINE_FIELD(prefab) ENGINE_FIELD(poofEffect))

void AnimationSelector::Init(engine::Transform* parent) {
    engine::SceneObject* root = animationSelectorUI ? animationSelectorUI->Root() : nullptr;
    if (!root) {
        engine::Log::Warning("AnimationSelector: no window template; a tapped character opens nothing");
        return;
    }
    engine::SceneObject* copy = engine::World::Instantiate(root, parent, false);
    auto* window = copy ? copy->GetComponent<AnimationSelectorUI>() : nullptr;
    if (!window) {
        engine::Log::Warning("AnimationSelector: the window template has no AnimationSelectorUI");
        // The copy already hangs under parent, so a template without the window component has to
        // be removed again.
        if (copy) engine::World::Destroy(copy);
        return;
    }
    copy->GetTransform()->SetLocalPosition({0, 0, 0});
    window->owner = this;
    selector = window;
    // The handler holds a Ref instead of this and checks it at the press, in case the picker is
    // gone by then.
    engine::Ref<AnimationSelector> self(this);
    // The callback of the moment of the press: the window is made long before any character asks.
    window->Init(danceAnimations, prefab, [self](const std::string& name) {
        if (AnimationSelector* picker = self.Get(); picker && picker->callback) picker->callback(name);
    }, false);
}

void AnimationSelector::ShowSelectorWindow(engine::Transform* characterT, engine::Camera* cam, InteractiveSystem*,
                                           std::function<void(const std::string&)> onChosen) {
    AnimationSelectorUI* window = selector.Get();
    if (!window || !characterT) {
        engine::Log::Info("AnimationSelector: no picker window to open");
        return;
    }
    // Stored before ShowDialog, which copies callback into the thumbnails it builds; the other way
    // round they would call the previous character's.
    callback = std::move(onChosen);
    // Without a camera x 0 is used: a character at -2 gives -2 < 0, so the window goes to its
    // right.
    float cameraX = cam ? cam->GetTransform()->Position().x : 0;
    window->ShowDialog(characterT->Position().x < cameraX, characterT, cam);
}

void AnimationSelector::HideUI() {
    AnimationSelectorUI* window = selector.Get();
    if (window && window->IsVisible()) window->EnableCanvas(false);
}

bool AnimationSelector::IsWindowShowing() const {
    AnimationSelectorUI* window = selector.Get();
    return window && window->IsVisible();
}
