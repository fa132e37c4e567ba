/*
 * Keeps one copy of the panel template: Open makes it or shows it again, Close hides it without
 * destroying it, and OpenScreen goes through ScreenManager instead.
 */
#include "shell/flow/PanelOpener.h"

#include "shell/flow/ScreenManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(PanelOpener, ENGINE_FIELD(panel))
ENGINE_MESSAGES(PanelOpener, ENGINE_MESSAGE(Open) ENGINE_MESSAGE(Close) ENGINE_MESSAGE(OpenScreen))

engine::SceneObject* PanelOpener::Open() {
    if (engine::SceneObject* made = opened.Get()) {
        made->SetActive(true);
        return made;
    }
    // Nothing is stored on this path, so a later Open tries again.
    if (!panel || !panel->Root()) {
        engine::Log::Error("PanelOpener: no panel template on " + GetSceneObject()->Name());
        return nullptr;
    }
    // At the scene's root: the panel brings canvases of its own, which must not sit inside another canvas.
    opened = engine::World::Instantiate(panel->Root());
    // Activated explicitly, so the panel shows even if its copy comes out inactive.
    if (engine::SceneObject* made = opened.Get()) made->SetActive(true);
    return opened.Get();
}

void PanelOpener::Close() {
    if (engine::SceneObject* made = opened.Get()) made->SetActive(false);
}

void PanelOpener::OpenScreen(const std::string& name) { ScreenManager::SetScreen(ScreenManager::LoadScreen(name)); }
