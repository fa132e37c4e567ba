/*
 * Destroys the template root with its asset, unless already gone.
 */
#include "engine/scene/Prefab.h"

#include "engine/scene/World.h"

namespace engine {

Prefab::~Prefab() {
    if (SceneObject* r = root.Get()) World::DestroyImmediate(r);
}

} // namespace engine
