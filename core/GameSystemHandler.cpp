#include "core/GameSystemHandler.h"

#include "core/IEntity.h"
#include "core/InteractiveSystem.h"
#include "core/Neighbours.h"

void GameSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInPlayMode();
}

engine::Vector3 GameSystemHandler::UpdateCamera(engine::Vector3 cameraPosition) {
    IOScrollingObject* scroller = iSystem ? iSystem->scrollingListner.Get() : nullptr;
    float x = scroller ? scroller->camPosition.x : cameraPosition.x;
    float y = cameraPosition.y;
    if (CharacterPalette* p = palette.Get()) {
        p->UpdatePositions();
        if (scroller) y = scroller->camPosition.y + p->camOffsetY;
    }
    return {x, y, InteractiveSystem::CAMERA_Z};
}
