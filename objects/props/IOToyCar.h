#pragma once
// A toy car the child drives around: while dragged its headlight shines and it puffs smoke behind it
// at most every 0.2 s, turning to face the way it goes. A heavy car cannot go into a character's hand.
#include "core/interaction/IObject.h"

#include "engine/scene/Prefab.h"

#include <memory>

class IOToyCar : public IObject {
    ENGINE_COMPONENT(IOToyCar, IObject)
public:
    // Seconds between two puffs, and how long a puff lasts.
    static constexpr float PUFF_INTERVAL = 0.2f;
    static constexpr float PUFF_LIFE = 1;

    // Kind TOYCAR and its filter (no CHARACTER_HAND for a heavy car); headlight off. No plain-object
    // set-up, so the movable object's own pick and landing sounds stay.
    void Init() override;
    // The drag follow, then the time since the last puff counts up to PUFF_INTERVAL.
    void IUpdate() override;
    // While held: headlight on, and a puff towards the move when the last one is old enough.
    engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition) override;
    // Headlight off, then the drop resolution.
    void OnReleased() override;
    // Turns the car to face dir when it faces the other way (scale and smokePoint mirrored), then
    // puts one puff at the smoke point, gone after PUFF_LIFE seconds.
    void CarSmokeAnimation(bool pointRight);

    bool isPointingRight = true;
    std::shared_ptr<engine::Prefab> smoke;
    engine::Vector3 smokePoint;
    engine::Ref<engine::SceneObject> headLight;
    bool isHeavyCar = false;
    engine::Vector3 smokePos;
    float interval = -1; // seconds since the last puff; -1 before the first

private:
    void ShowHeadLight(bool on);
};
