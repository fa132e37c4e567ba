/*
 * Supplies the scene loading that a manager gets when it overrides none: a logged warning, with
 * the configuration dropped.
 */
#include "core/ports/IGameManager.h"

#include "engine/base/Log.h"

void IGameManager::LoadSceneFromCore(const std::string& sceneName, engine::Json configuration) {
    engine::Log::Warning("IGameManager: this game manager loads no scenes; \"" + sceneName + "\" is not loaded");
}
