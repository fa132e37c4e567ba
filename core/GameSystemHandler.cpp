#include "core/GameSystemHandler.h"

#include "core/IEntity.h"

void GameSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInPlayMode();
}
