/*
 * Fades a stain's sprite while a tool wipes it, and keeps the sprite's alpha in the save. The fade
 * follows dirtAlpha, a level apart from the sprite's own alpha: FadeOut copies the level to the
 * sprite, while ToJSON and FromJSON touch only the sprite.
 */
#include "worlds/airport/hangar/DirtySpot.h"

#include "worlds/airport/RecordNumber.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(DirtySpot, ENGINE_FIELD(sp))

void DirtySpot::Init() {
    id = ID::STAIN;
    isStatic = true;
    onReleaseFilter.Reset();
    // A sprite already bound in the scene is kept.
    if (!sp) sp = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
}

engine::Json DirtySpot::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    // None from the base: a stain placed by hand in the room, which comes with the scene.
    if (!node.is_object()) return node;
    if (engine::SpriteRenderer* sprite = sp.Get()) node["A"] = RecordNumber::Write(sprite->color.a);
    return node;
}

void DirtySpot::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    const engine::Json& alpha = engine::json::Get(node, "A");
    if (!engine::json::IsPresentAndNotFalse(alpha)) return;
    std::optional<float> a = RecordNumber::Read(alpha);
    if (!a) {
        engine::Log::Warning("DirtySpot: " + GetSceneObject()->Name() + " keeps its alpha; \"A\" is no number: " +
                             engine::json::Dump(alpha));
        return;
    }
    if (engine::SpriteRenderer* sprite = sp.Get()) sprite->color.a = *a;
}

engine::Routine DirtySpot::FadeOut() {
    // Run on a tool's object: the stain may go with its airplane meanwhile.
    engine::Ref<DirtySpot> self(this);
    while (self && self->dirtAlpha > 0.001f) {
        // Once at 0 the alpha stays there, as 0 is not above 0.1. A stain loaded at 0.05 therefore
        // clears on the first frame, while the level still counts down to 0.001.
        if (engine::SpriteRenderer* sprite = self->sp.Get())
            sprite->color.a = sprite->color.a > 0.1f ? self->dirtAlpha : 0;
        self->dirtAlpha -= FADE_RATE * engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}
