/*
 * Asks the object first: one whose OnDump answers true is neither reparented, deactivated nor
 * listed.
 */
#include "core/combine/TrashSystem.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(TrashSystem)

void TrashSystem::Init() { list.clear(); }

void TrashSystem::Dump(IObject* iObject) {
    if (!iObject || iObject->OnDump()) return;
    iObject->SetParent(this, nullptr);
    iObject->GetSceneObject()->SetActive(false);
    list.emplace_back(iObject);
}
