#include "core/CreatorSystemHandler.h"

#include "core/IEntity.h"
#include "core/InteractiveSystem.h"

void CreatorSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInCreateMode();
}

engine::Vector3 CreatorSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    return {scroller ? scroller->camPosition.x : cameraPosition.x, cameraPosition.y, InteractiveSystem::CAMERA_Z};
}
