/*
 * Prepares entities for create mode and composes the camera position: x from the scroller when
 * there is one, y as given, and a fixed depth. The scene and mode routines finish at once.
 */
#include "core/CreatorSystemHandler.h"

#include "core/IEntity.h"
#include "core/InteractiveSystem.h"

engine::Routine CreatorSystemHandler::OnSceneLoaded(engine::Json configData, engine::Json sceneData) { co_return; }

engine::Routine CreatorSystemHandler::OnSceneUnload(engine::Json& data) { co_return; }

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler* prev) { co_return; }

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler* next) { co_return; }

void CreatorSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInCreateMode();
}

engine::Vector3 CreatorSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    // With no system or no scroller the given x is kept.
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    return {scroller ? scroller->camPosition.x : cameraPosition.x, cameraPosition.y, InteractiveSystem::CAMERA_Z};
}
