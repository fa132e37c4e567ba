/*
 * Passes scene load and unload on to the interactive system held in iSystem, and hands out that
 * system's play-mode or create-mode handler while it is the current one. Without a system the
 * handlers are null and both routines end at once.
 */
#include "shell/flow/SceneDelegate.h"

#include "shell/data/ZD_JSONHelper.h"

#include "core/interaction/InteractiveSystem.h"

InteractiveSystem* SceneDelegate::GetInteractiveSystem() const { return iSystem.Get(); }
void SceneDelegate::SetInteractiveSystem(InteractiveSystem* system) { iSystem = system; }

GameSystemHandler* SceneDelegate::gameSystem() const {
    InteractiveSystem* system = iSystem.Get();
    if (!system || system->ISystemHandler() != &system->gameplay) return nullptr;
    return &system->gameplay;
}

CreatorSystemHandler* SceneDelegate::creatorSystem() const {
    InteractiveSystem* system = iSystem.Get();
    if (!system || system->ISystemHandler() != &system->creator) return nullptr;
    return &system->creator;
}

engine::Routine SceneDelegate::OnSceneLoaded(engine::Json configData) {
    // A null configuration leaves sceneId as it was; one that yields no name sets it to the empty
    // string.
    if (!configData.is_null()) sceneId = ZD_JSONHelper::GetSceneIDName(configData).value_or(std::string());
    InteractiveSystem* system = iSystem.Get();
    if (!system) co_return;
    // Started on the system and then awaited, so this routine ends after the system's own.
    engine::RoutineHandle run = system->StartRoutine(system->OnSceneLoaded(configData), "OnSceneLoaded");
    co_await run;
}

engine::Routine SceneDelegate::OnSceneUnload() {
    InteractiveSystem* system = iSystem.Get();
    if (!system) co_return;
    engine::RoutineHandle run = system->StartRoutine(system->OnSceneUnload(), "OnSceneUnload");
    co_await run;
}
