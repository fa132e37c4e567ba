#pragma once
// The knife: dragged over a food that lies cuttable on the chopping pad, it plays its cutting
// animation and then the food is replaced by its cut form. One cut at a time.
#include "core/interaction/IOSimple.h"

#include "engine/scene/SceneObject.h"

class IOEatableAdvanced;

class IOKnife : public IOSimple {
    ENGINE_COMPONENT(IOKnife, IOSimple)
public:
    // The plain object's set-up, kind KNIFE, and food added to the filter.
    void Init() override;
    // Starts a cut on a cuttable food; hovers over food and the bin.
    bool OnHoverEnter(IEntity* interactor) override;
    // The same start test; stays over its target.
    bool OnHover(IEntity* interactor) override;
    // Timed routine: the cutting animation for its clip's length, then the food's ProcessCutting. A food
    // eaten, dumped or destroyed meanwhile is left alone.
    engine::Routine TryPlayAnimation(IOEatableAdvanced* eatableInteractor);

    engine::Ref<engine::SceneObject> knife;
    engine::Ref<engine::SceneObject> knifeAnim;
    bool playingAnim = false;

private:
    void TryStartCut(IEntity* interactor);
};
