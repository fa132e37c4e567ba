/*
 * Runs play mode around one character palette: loading makes the copy, entering and leaving show
 * and hide it, and unloading saves what it placed. The copy's own scene load calls back into
 * SetCharacterPalette, which fills Tab and paletteObjects while OnSceneLoaded is still waiting.
 * The copy is shared through SceneBuilderSlot::characterPalette, from which OnSceneUnload takes
 * the database.
 */
#include "core/interaction/GameSystemHandler.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/IEntity.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"
#include "core/ports/MannequinFigure.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/PaletteState.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

engine::Routine GameSystemHandler::OnSceneLoaded(engine::Json configData, engine::Json sceneData) {
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> mannequinTemplate = assets ? assets->LoadTemplateByName("Mannequin") : nullptr;
    if (MannequinFigure* found = mannequinTemplate ? mannequinTemplate->GetComponent<MannequinFigure>() : nullptr) mannequin = found;
    else if (static bool told = false; !told) {
        // A pack without one is a choice of its content, not a fault: said once a run, not every room.
        told = true;
        engine::Log::Info("GameSystemHandler: no \"Mannequin\" template; dragged clothes show no mannequin");
    }

    std::shared_ptr<engine::Prefab> paletteTemplate = assets ? assets->LoadTemplateByName("CharacterPalette") : nullptr;
    CharacterDrawer* original = paletteTemplate ? paletteTemplate->GetComponent<CharacterDrawer>() : nullptr;
    if (!original) {
        engine::Log::Warning("GameSystemHandler: no \"CharacterPalette\" template; the scene plays without characters");
        co_return;
    }
    CharacterDrawer* copy = engine::World::Instantiate(original);
    if (!copy) co_return;
    palette = copy;
    // Slot and palette are both filled before the copy's scene load starts, so code reached from
    // that load finds them set.
    SceneBuilderSlot::characterPalette = copy;
    co_await copy->OnSceneLoaded(iSystem.Get(), configData);
    // Read again after the wait, since the copy may be gone or SetCharacterPalette may have set
    // another palette.
    if (CharacterDrawer* p = palette.Get()) p->GetSceneObject()->SetActive(false);
}

void GameSystemHandler::SetCharacterPalette(std::shared_ptr<PlacementTab> tab, CharacterDrawer* characterPalette) {
    Tab = std::move(tab);
    palette = characterPalette;
    // Without a tab the list is emptied, so OnSceneUnload saves no objects left from an earlier
    // call.
    paletteObjects = Tab ? Tab->ApplyPlacement() : std::vector<engine::Ref<PaletteItem>>{};
}

engine::Routine GameSystemHandler::OnSceneUnload(engine::Json& data) {
    CharacterDrawer* held = SceneBuilderSlot::characterPalette.Get();
    for (const auto& ref : paletteObjects) {
        PaletteItem* object = ref.Get();
        // An object destroyed during play leaves an empty reference and is passed over.
        if (!object) continue;
        // State and place are saved independently: without a database the tab still gets the
        // place, and without a tab the database still gets the state.
        if (held && held->database) held->database->SaveCharacterState(object);
        if (Tab) Tab->SaveObjectData(object);
    }
    // The palette unloads after the loop, so the objects are saved while it is still loaded.
    if (CharacterDrawer* p = palette.Get()) p->OnSceneUnload();
    SceneBuilderSlot::characterPalette = nullptr;
    co_return;
}

engine::Routine GameSystemHandler::OnEnter(ISystemHandler* prev) {
    if (CharacterDrawer* p = palette.Get()) {
        p->TogglePalette(State::Hidden);
        p->GetSceneObject()->SetActive(true);
    }
    co_return;
}

engine::Routine GameSystemHandler::OnExit(ISystemHandler* next) {
    if (!palette) co_return;
    palette->TogglePalette(State::NA);
    co_await engine::WaitForSeconds(0.5f); // the slide away
    if (CharacterDrawer* p = palette.Get()) p->GetSceneObject()->SetActive(false);
}

void GameSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInPlayMode();
}

engine::Vector3 GameSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    float x = scroller ? scroller->camPosition.x : cameraPosition.x;
    float y = cameraPosition.y;
    if (CharacterDrawer* p = palette.Get()) {
        // The slide step runs even without a scroller, and before camOffsetY is read, so that the
        // camera uses this frame's offset.
        p->UpdatePositions();
        if (scroller) y = scroller->camPosition.y + p->camOffsetY;
    }
    return {x, y, InteractiveSystem::CAMERA_Z};
}
