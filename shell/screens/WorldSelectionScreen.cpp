/*
 * Links the items of a selection scene to their interactive system in two passes, first collecting
 * handles and then registering.
 */
#include "shell/screens/WorldSelectionScreen.h"

#include "shell/screens/SceneSelectionItem.h"
#include "shell/screens/WorldSelectionItem.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(WorldSelectionScreen, ENGINE_FIELD(iSystem))

void WorldSelectionScreen::Start() {
    iSystem = GetComponentInParent<InteractiveSystem>();
    InteractiveSystem* system = iSystem.Get();
    if (!system) engine::Log::Warning("WorldSelectionScreen: " + GetSceneObject()->Name() + " has no interactive system above it");
    // Handles first: a registration's Init may hide or destroy an item while this walks.
    std::vector<engine::Ref<IEntity>> items;
    // The false argument leaves inactive objects out, so a scene item that hid itself in Awake is
    // not registered.
    for (WorldSelectionItem* item : GetSceneObject()->GetComponentsInChildren<WorldSelectionItem>(false)) items.emplace_back(item);
    for (SceneSelectionItem* item : GetSceneObject()->GetComponentsInChildren<SceneSelectionItem>(false)) items.emplace_back(item);
    // Each handle is resolved only when its turn comes; an item destroyed by an earlier
    // registration gives null and is skipped.
    for (const auto& item : items)
        if (IEntity* entity = item.Get()) entity->SetISystem(system);
}
