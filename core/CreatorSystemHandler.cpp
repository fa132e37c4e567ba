#include "core/CreatorSystemHandler.h"

#include "core/IEntity.h"

void CreatorSystemHandler::InitIEntity(IEntity* iEntity) {
    if (iEntity) iEntity->InitInCreateMode();
}
