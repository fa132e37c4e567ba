#pragma once
// Fire lamps that guard a hidden entity. Content calls CheckLampStates after a lamp has changed (an
// animation event of the lamp): with every lamp in its first state (0) the entity shows and the door
// opens, otherwise the entity hides and the door closes. Visible shows the entity.
#include "objects/taps/IOSimpleTap.h"

#include "core/interaction/IObject.h"

#include <vector>

class HiddensceneStoneage : public IObject {
    ENGINE_COMPONENT(HiddensceneStoneage, IObject)
public:
    // Registers the hidden entity with the system above it, then hides it.
    void Init() override;
    // A missing lamp counts as lit.
    void CheckLampStates();
    void Visible();

    engine::Ref<IEntity> hiddenObject;
    std::vector<engine::Ref<IOSimpleTap>> firelamp;
    engine::Ref<engine::SceneObject> animObject;
};
