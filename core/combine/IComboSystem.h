#pragma once
// The scene's combination table: pairs of templates that, when a copy of one is dropped on a copy of
// the other, give way to a prepared third object. The setups are content of each scene.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

class IEntity;

// One combination: the two templates, matched by guid in either order, and the object that replaces them.
struct IComboSetup {
    std::shared_ptr<engine::Prefab> interactee;
    std::shared_ptr<engine::Prefab> interactor;
    std::shared_ptr<engine::Prefab> preparedObj; // carries a movable-object component

    ENGINE_STRUCT_FIELDS(IComboSetup, ENGINE_FIELD(interactee) ENGINE_FIELD(interactor) ENGINE_FIELD(preparedObj))
};

class IComboSystem : public engine::Behaviour {
    ENGINE_COMPONENT(IComboSystem, engine::Behaviour)
public:
    // Called by the interactive system's creation; the setups come with the scene.
    void Init();
    // During a drop: when the first setup naming this pair matches, makes the prepared object where
    // the interactor stood, throws both parties away and answers true; otherwise changes nothing.
    bool HandleCombination(IEntity* interactee, IEntity* interactor);

    std::vector<IComboSetup> combinations;
};
