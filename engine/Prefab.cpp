/*
 * Destroys the prefab's root object with it, if still there.
 */
#include "engine/Prefab.h"

#include "engine/World.h"

namespace engine {

Prefab::~Prefab() {
    if (SceneObject* r = root.Get()) World::DestroyImmediate(r);
}

} // namespace engine
