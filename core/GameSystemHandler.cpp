/*
 * Prepares entities for play mode and composes the camera position from the scroller and, when
 * there is one, the palette. The scene and mode routines finish at once.
 */
#include "core/GameSystemHandler.h"

#include "core/IEntity.h"
#include "core/InteractiveSystem.h"
#include "core/Neighbours.h"

engine::Routine GameSystemHandler::OnSceneLoaded(engine::Json configData, engine::Json sceneData) { co_return; }

engine::Routine GameSystemHandler::OnSceneUnload(engine::Json& data) { co_return; }

engine::Routine GameSystemHandler::OnEnter(ISystemHandler* prev) { co_return; }

engine::Routine GameSystemHandler::OnExit(ISystemHandler* next) { co_return; }

void GameSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInPlayMode();
}

engine::Vector3 GameSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    float x = scroller ? scroller->camPosition.x : cameraPosition.x;
    float y = cameraPosition.y;
    if (CharacterPalette* p = palette.Get()) {
        // Comes before camOffsetY is read below, and runs without a scroller too.
        p->UpdatePositions();
        // The offset goes on the scroller's y: added to the given y, which is the last one
        // applied, it would pile up every frame.
        if (scroller) y = scroller->camPosition.y + p->camOffsetY;
    }
    return {x, y, InteractiveSystem::CAMERA_Z};
}
