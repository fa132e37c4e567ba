#pragma once
// The monster house's colour mixers: a mixing bowl (IOMixerColored) and a chameleon (IOChameleon).
// Monster food given to one is used up and the mixer takes on the food's colour in about half a
// second, from wherever its colours are; black food gives a random opaque colour. What changes colour
// is every active sprite under the mixer's first child. The chameleon also munches (its eating clip)
// and shows its eating animation for a second. Their colours are not saved.
#include "objects/taps/IOSimpleTap.h"

#include "core/interaction/IOSimple.h"

#include "engine/audio/AudioClip.h"

#include <memory>

namespace MonsterHouse {

class IOMixerColored : public IOSimpleTap {
    ENGINE_COMPONENT(IOMixerColored, IOSimpleTap)
public:
    // The tap-state object's set-up, kind CHAMELEON.
    void Init() override;
    // Monster food: the clock back to 0, a colour change towards the food's colour, the food used up;
    // true. Anything else: false.
    bool OnHandleInteractee(IObject* interactee) override;

    float incTime = 0; // the clock of the colour changes, twice the seconds
};

class IOChameleon : public IOSimple {
    ENGINE_COMPONENT(IOChameleon, IOSimple)
public:
    // Seconds the eating animation shows.
    static constexpr float EATING_TIME = 1;

    // The plain object's set-up, kind CHAMELEON; the clip "eating" when none is set; the eating
    // animation hidden.
    void Init() override;
    // Monster food: as the bowl, and the eating animation for a second and the eating clip at volume 1.
    bool OnHandleInteractee(IObject* interactee) override;

    float incTime = 0;
    std::shared_ptr<engine::AudioClip> eatingClip;  // optional
    engine::Ref<engine::SceneObject> eatingAnimation; // optional

private:
    engine::Routine ShowEating();
    engine::RoutineHandle eating;
};

} // namespace MonsterHouse
