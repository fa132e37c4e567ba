/*
 * Going back sets no current screen, and the current screen's exit destroys its object.
 */
#include "shell/flow/UIScreen.h"

#include "shell/flow/ScreenManager.h"

#include "engine/scene/World.h"

ENGINE_REGISTER(UIScreen)

void UIScreen::OnExit(UIScreen*) { engine::World::Destroy(GetSceneObject()); }

bool UIScreen::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return true;
}
