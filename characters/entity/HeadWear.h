#pragma once
// Head wear the child drops on a character: a hat (kind HEAD_WEAR), a helmet that hides the hair
// (HELMET) and a costume head that fades the character out behind it (HEAD_WEAR_SPECIAL). Each sits
// on the rig's head anchor at the anchor's sorting order and gets its own order back when it leaves.
// A hat never goes into a hand.
#include "core/interaction/IOSimple.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

class HeadWear : public IOSimple {
    ENGINE_COMPONENT(HeadWear, IOSimple)
public:
    // The plain set-up; its kind; hands out, characters in; its renderer; home order 0.
    void Init() override;
    // The base re-parenting, upright; away from a character it takes its home order again.
    void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
    // Still under a character (worn): nothing; otherwise the plain drop.
    void OnReleased() override;
    virtual void SetSortingOrder(int order);
    // The renderer's picture, or that of the first renderer on it before Init.
    std::shared_ptr<engine::Sprite> GetSprite() const;

protected:
    virtual int Kind() const { return ID::HEAD_WEAR; }

    engine::Ref<engine::SpriteRenderer> _renderer;
    int homeSortingOrder = 0;
};

class Helmet : public HeadWear {
    ENGINE_COMPONENT(Helmet, HeadWear)
protected:
    int Kind() const override { return ID::HELMET; }
};

class HeadWearSpecial : public HeadWear {
    ENGINE_COMPONENT(HeadWearSpecial, HeadWear)
protected:
    int Kind() const override { return ID::HEAD_WEAR_SPECIAL; }
};
