#pragma once
// A stand-in garment until the characters' clothes exist: a plain object of kind BODY_WEAR that shows
// its hanging picture on a hanger and its own picture again once it is lifted off. Thrown away it
// stays with the trash, as every worn item does.
#include "objects/props/IOHanger.h"

class StandInBodyWear : public HangingGarment {
    ENGINE_COMPONENT(StandInBodyWear, HangingGarment)
public:
    // The plain set-up, kind BODY_WEAR, and hangers besides the plain filter; its laid picture kept.
    void Init() override;
    // Lifted, it shows its own picture again.
    void OnSelected() override;
    engine::SpriteRenderer* GarmentRenderer() const override { return renderer.Get(); }
    std::shared_ptr<engine::Sprite> HangedPicture() const override { return hanged; }
    void ShowHanged() override;

    engine::Ref<engine::SpriteRenderer> renderer;
    std::shared_ptr<engine::Sprite> hanged;

private:
    std::shared_ptr<engine::Sprite> laid; // the picture it had when set up
};
