#include "characters/StandInBodyWear.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(StandInBodyWear, ENGINE_FIELD(renderer) ENGINE_FIELD(hanged))

void StandInBodyWear::Init() {
    IOSimple::Init();
    id = ID::BODY_WEAR;
    onReleaseFilter.AddInteractors({ID::HANGER});
    // Clothes are not hung on walls; the drop walk meets a room's back wall before the furniture standing
    // in front of it, which would keep a garment off its hanger.
    onReleaseFilter.RemoveInteractors({ID::WALL});
    if (!renderer) renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* r = renderer.Get()) laid = r->sprite;
}

void StandInBodyWear::ShowHanged() {
    if (engine::SpriteRenderer* r = renderer.Get(); r && hanged) r->sprite = hanged;
}

void StandInBodyWear::OnSelected() {
    if (engine::SpriteRenderer* r = renderer.Get(); r && laid) r->sprite = laid;
    HangingGarment::OnSelected();
}
