/*
 * Init copies the camera position with z 0; without a system camPosition stays unchanged.
 */
#include "core/interaction/IONoScrollingObject.h"

#include "core/interaction/InteractiveSystem.h"

ENGINE_REGISTER(IONoScrollingObject)

void IONoScrollingObject::Init() {
    if (InteractiveSystem* system = GetISystem()) camPosition = {system->cameraPosition.x, system->cameraPosition.y, 0};
}
