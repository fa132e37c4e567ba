/*
 * Switches one renderer between two pictures: hanged when ShowHanged is called, and laid, taken
 * from the renderer at set-up, when the garment is picked up.
 */
#include "characters/entity/StandInBodyWear.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(StandInBodyWear, ENGINE_FIELD(renderer) ENGINE_FIELD(hanged))

void StandInBodyWear::Init() {
    IOSimple::Init();
    id = ID::BODY_WEAR;
    onReleaseFilter.AddInteractors({ID::HANGER});
    if (!renderer) renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // Has to be read before ShowHanged runs, or the hanging picture would be kept as the laid one.
    if (engine::SpriteRenderer* r = renderer.Get()) laid = r->sprite;
}

void StandInBodyWear::ShowHanged() {
    if (engine::SpriteRenderer* r = renderer.Get(); r && hanged) r->sprite = hanged;
}

void StandInBodyWear::OnSelected() {
    if (engine::SpriteRenderer* r = renderer.Get(); r && laid) r->sprite = laid;
    HangingGarment::OnSelected();
}
