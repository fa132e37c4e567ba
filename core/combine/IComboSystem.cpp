/*
 * Replaces a dropped pair of entities with a prepared third object. HandleCombination takes the
 * first setup whose template guids match the pair, checks the prepared template and the system,
 * puts a copy where the interactor is, and only then hands both parties to the trash. The steps
 * that can fail come before the parties are touched, so a failure leaves them as they were.
 */
#include "core/combine/IComboSystem.h"

#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/combine/TrashSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IComboSystem, ENGINE_FIELD(combinations))

namespace {
// The guid of a template's entity; none without a template or an entity on its root.
const std::string* GuidOf(const std::shared_ptr<engine::Prefab>& prefab) {
    IEntity* entity = prefab ? prefab->GetComponent<IEntity>() : nullptr;
    // The pointer leads into the template's entity, so the setup must keep holding the template
    // while the guid is compared.
    return entity ? &entity->PrefabGuid() : nullptr;
}

bool Matches(const IComboSetup& setup, const IEntity* interactee, const IEntity* interactor) {
    const std::string* setupInteractee = GuidOf(setup.interactee);
    const std::string* setupInteractor = GuidOf(setup.interactor);
    // A setup with a missing template, or one without an entity on its root, matches no pair.
    if (!setupInteractee || !setupInteractor) return false;
    const std::string& a = interactee->PrefabGuid();
    const std::string& b = interactor->PrefabGuid();
    // A setup of guids g1 and g2 matches g2 dropped on g1 as well as g1 dropped on g2.
    return (*setupInteractor == a && *setupInteractee == b) || (*setupInteractor == b && *setupInteractee == a);
}
} // namespace

void IComboSystem::Init() {}

bool IComboSystem::HandleCombination(IEntity* interactee, IEntity* interactor) {
    if (!interactee || !interactor) return false;
    const IComboSetup* found = nullptr;
    for (const IComboSetup& setup : combinations)
        if (Matches(setup, interactee, interactor)) {
            found = &setup;
            break;
        }
    if (!found) return false;

    // The interactor's system comes first; the interactee's serves only when the interactor has
    // none.
    InteractiveSystem* system = interactor->GetISystem() ? interactor->GetISystem() : interactee->GetISystem();
    IObject* prepared = found->preparedObj ? found->preparedObj->GetComponent<IObject>() : nullptr;
    if (!prepared || !system) {
        engine::LogLine(engine::LogLevel::Warning)
            << "HandleCombination: " << (prepared ? "no interactive system" : "the prepared template is no movable object")
            << " for " << interactee->GetSceneObject()->Name() << " and " << interactor->GetSceneObject()->Name();
        return false;
    }

    IObject* copy = engine::World::Instantiate(prepared, system->GetTransform());
    if (!copy) return false;
    // Under the same parent as the interactor, the copy can take its local position unchanged;
    // without a parent entity it stays under the system and takes the world position.
    if (IEntity* parent = interactor->Parent()) {
        copy->SetParent(parent, nullptr);
        copy->SetLocalPosition(interactor->GetTransform()->LocalPosition());
    } else {
        copy->SetPosition(interactor->GetTransform()->Position());
    }
    copy->SetISystem();

    TrashSystem* trash = system->Trash.Get();
    // Runs after the placement, which still reads the interactor's parent and position. A party
    // that is no movable object is passed over and stays in the scene.
    for (IEntity* party : {interactee, interactor}) {
        auto* object = dynamic_cast<IObject*>(party);
        if (!object) continue;
        if (trash) trash->Dump(object);
        else engine::Log::Warning("HandleCombination: no trash to throw " + object->GetSceneObject()->Name() + " into");
    }
    return true;
}
