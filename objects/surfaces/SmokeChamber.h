#pragma once
// A small sauna: what is dropped into it sits at one spot (local x xPos, a little random depth) and the
// smoke shows while it is occupied; any departure hides it. Once a character sits inside, nothing more
// is taken. Its record is the ground surface's.
#include "core/ground/IEGroundSurface.h"

class SmokeChamber : public IEGroundSurface {
    ENGINE_COMPONENT(SmokeChamber, IEGroundSurface)
public:
    // The surface's set-up, kind COUNTER_SURFACE, smoke hidden.
    void Init() override;
    // Refuses what lies below its bottom, and everything while a character is inside; otherwise seats
    // it at xPos and shows the smoke.
    bool OnHandleInteractee(IObject* interactee) override;
    // Any departure hides the smoke.
    void OnChildRemoved(IEntity* child) override;
    // The surface's restore; the rebuilt occupants show the smoke again.
    void FromJSON(const engine::Json& node) override;
    // True when a direct child is a character.
    bool IsCharacterPresent() const;

    float xPos = 0.3026193f;
    engine::Ref<engine::SceneObject> smoke;

private:
    void ShowSmoke(bool on);
};
