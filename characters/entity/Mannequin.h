#pragma once
// The dressed figure an outfit shows while it is dragged: rig-like renderers that take the outfit's
// pictures, following the outfit every frame.
#include "core/ports/MannequinFigure.h"

#include "engine/render/SpriteMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <string_view>

class BodyWear;

// The first object of that name at or below root (depth first, in child order), or none.
engine::Transform* FindPart(engine::Transform* root, std::string_view name);

class Mannequin : public MannequinFigure {
    ENGINE_COMPONENT(Mannequin, MannequinFigure)
public:
    // Shows the outfit's part pictures and meshes on the matching renderers (those found by name under
    // the figure when unset); none shows nothing more.
    void SetBodyWear(BodyWear* bodyWear);
    // At the outfit's position while it has one.
    void Update() override;

    engine::Ref<engine::SpriteRenderer> RSBlade, RUHand, RLHand, RGlove, LSBlade, LUHand, LLHand, LGlove, shirt,
        lowerBody, RULeg, RLLeg, LULeg, LLLeg, RFoot, LFoot;
    engine::Ref<engine::SpriteMeshRenderer> cape, drape;
    engine::Ref<BodyWear> current;
};
