#pragma once
// A stain on the airplane: a fixed object (it never follows a finger) whose picture a wiping tool
// fades. Its record keeps the picture's alpha; the fade's own level is not kept, so a later fade
// starts again from full.
#include "core/interaction/IObject.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Routine.h"

class DirtySpot : public IObject {
    ENGINE_COMPONENT(DirtySpot, IObject)
public:
    // Fade level lost per second: one fade clears a stain in about 5 s.
    static constexpr float FADE_RATE = 0.2f;

    // Kind STAIN, static, an empty filter; the sprite on its own object.
    void Init() override;
    // The movable object's record and "A", the sprite's alpha as number text.
    engine::Json ToJSON(engine::Json node) override;
    // "A" (when present) becomes the sprite's alpha; red, green and blue stay.
    void FromJSON(const engine::Json& node) override;

    // Timed routine, run by the wiping tools on their own objects: each frame while the level is
    // above 0.001, the sprite takes the level (or 0 once its alpha is 0.1 or less), then the level
    // drops by FADE_RATE x the frame time. Several at once each lower the level at that rate.
    engine::Routine FadeOut();

    engine::Ref<engine::SpriteRenderer> sp;
    float dirtAlpha = 1; // not saved
};
