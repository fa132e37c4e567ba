/*
 * Registers the palette's movable object and looks up a scene object's character, answering null
 * for a null object.
 */
#include "core/ports/PaletteItem.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(PaletteItem)

ICharacter* ICharacter::Of(const engine::SceneObject* sceneObject) {
    return sceneObject ? sceneObject->GetComponent<ICharacter>() : nullptr;
}
