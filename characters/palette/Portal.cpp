/*
 * Carries a character between scenes in two halves that meet in the "Portal" tab. OpenRandomScene
 * is the departure: SaveTeleporter files the character, then the load is requested with a
 * configuration built from the fields. PortalOut is the arrival: it holds the character inactive
 * at the portal and starts OnSceneLoad, which waits for the scene builder before it enters the
 * character in the new scene's list and tab.
 */
#include "characters/palette/Portal.h"

#include "characters/palette/ISystemTab.h"
#include "characters/palette/PaletteObject.h"

#include "shell/data/ZD_JSONHelper.h"
#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"

#include "core/interaction/IOScrollingObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/SceneConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(Portal, ENGINE_FIELD(sceneName) ENGINE_FIELD(sceneID) ENGINE_FIELD(levelSelect)
                            ENGINE_FIELD(islanName) ENGINE_FIELD(bundleName))

namespace {
// Without a scene builder nothing counts as loading, so a wait on this ends at once.
bool SceneLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && builder->IsSceneLoading();
}
} // namespace

void Portal::Init() { id = ID::PORTAL; }

engine::Json Portal::SceneConfiguration() const {
    engine::Json config = engine::Json::object();
    config[SceneConfig::kPlayMode] = true;
    ZD_JSONHelper::SetSceneIDName(config, sceneID);
    ZD_JSONHelper::SetBundleName(config, bundleName);
    ZD_JSONHelper::SetWorldName(config, islanName);
    ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
    return config;
}

void Portal::OpenRandomScene() {
    // Files the character before the load is requested, while it still stands in this scene with a
    // state to save.
    SaveTeleporter(sceneName);
    GameManager_2* manager = GameManager_2::instance;
    if (!manager) {
        engine::Log::Warning("Portal: no game manager to open \"" + sceneName + "\"");
        return;
    }
    engine::Json config = SceneConfiguration();
    manager->ChangeStack(levelSelect);
    GameManager_2::LoadScene(sceneName, std::move(config));
}

void Portal::SaveTeleporter(const std::string&) {
    auto* object = GetComponentInChildren<PaletteObject>(true);
    if (!object) {
        engine::Log::Warning("Portal " + GetSceneObject()->Name() + ": no character inside to send");
        return;
    }
    if (InteractiveSystem* system = GetISystem()) {
        auto& list = system->gameplay.paletteObjects;
        // PaletteObject::OnDestroy looks the object up in this list. Once it is off the list, its
        // destruction along with the scene no longer removes it from a tab.
        std::erase_if(list, [object](const engine::Ref<PaletteItem>& ref) { return ref.Get() == object; });
    }
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    if (palette && palette->database) palette->database->SaveCharacterState(object);
    else engine::Log::Warning("Portal: no character palette keeps the record of " + object->GetSceneObject()->Name());
    std::shared_ptr<ISystemTab> portalTab = ISystemTab::GetSystemTab(ISystemTab::PORTAL);
    // This order matters: AddObjectTo puts an empty record under the guid, and SaveObjectData then
    // fills it. The other way round the empty record would replace the saved state.
    ISystemTab::AddObjectTo(object, portalTab.get());
    portalTab->SaveObjectData(object);
}

void Portal::PortalOut(PaletteObject* character) {
    if (!character) return;
    character->SetParent(this);
    // Set after the parent, so the offset counts from the portal.
    character->GetTransform()->SetLocalPosition({0, 0, -11});
    character->GetSceneObject()->SetActive(false);
    InteractiveSystem* system = GetISystem();
    // With limits -5 and 5, a portal at x 8 gives a target of 5. With crossed limits 3 and 1, min
    // gives 1 and max then gives 3, the left limit.
    if (IOScrollingObject* scroller = system ? system->scrollingListner.Get() : nullptr) {
        // Limits the wrong way round would make clamp undefined; the left one wins then.
        float x = std::max(scroller->LeftLimit(), std::min(Position().x, scroller->RightLimit()));
        scroller->targetPosition.x = x;
    }
    StartRoutine(OnSceneLoad(character));
}

engine::Routine Portal::OnSceneLoad(engine::Ref<PaletteObject> character) {
    InteractiveSystem* system = GetISystem();
    if (!character || !system) co_return;
    character->SetParent(nullptr);
    character->SetPosition(Position());
    while (SceneLoading()) co_await engine::WaitForNextFrame();
    // The character or the system may have gone during the wait, so both are checked again and the
    // system is fetched anew.
    if (!character || !GetISystem()) co_return;
    system = GetISystem();
    auto& list = system->gameplay.paletteObjects;
    PaletteObject* object = character.Get();
    // The search keeps a character that is already listed from being entered twice.
    if (std::none_of(list.begin(), list.end(), [object](const auto& ref) { return ref.Get() == object; }))
        list.emplace_back(object);
    // The temporary shared pointer keeps the tab alive until the call returns, which matters for
    // an empty scene id, whose tab is not in the table.
    ISystemTab::AddObjectTo(object, ISystemTab::GetSystemTab(system->sceneId).get());
}
