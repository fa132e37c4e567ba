#pragma once
// Glasses (kind EYE_WEAR), worn on the rig's eye anchor at its order; unlike hats they may still go
// into a hand. The face pieces (an eyebrow, eyes, a nose; kind HAIR_WEAR) may be dropped on a character,
// which does not take them: they land at its feet. Each gets its own order back when it leaves a character.
#include "core/interaction/IOSimple.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>

class EyeWear : public IOSimple {
    ENGINE_COMPONENT(EyeWear, IOSimple)
public:
    // The plain set-up; kind EYE_WEAR; characters besides the plain filter; its renderer and its order.
    void Init() override;
    // The base re-parenting, upright; away from a character it takes its home order again.
    void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
    void SetSortingOrder(int order);
    // The renderer's picture, or that of the first renderer on it before Init.
    std::shared_ptr<engine::Sprite> GetSprite() const;

protected:
    engine::Ref<engine::SpriteRenderer> _renderer;
    int homeSortingOrder = 0;
};

// What the eyebrow, the eyes and the nose share.
class FacePiece : public IOSimple {
    ENGINE_COMPONENT(FacePiece, IOSimple)
public:
    // The plain set-up; kind HAIR_WEAR; hands out, characters in; its renderer and its order.
    void Init() override;
    // The base re-parenting, upright; away from a character it takes its home order again.
    void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
    // Logs the position, then the base.
    engine::Vector3 OnPositionUpdate(engine::Vector3 position) override;
    // Still under a character: nothing; otherwise the plain drop.
    void OnReleased() override;
    virtual void SetSortingOrder(int order);

protected:
    engine::Ref<engine::SpriteRenderer> _renderer;
    int homeSortingOrder = 0;
};

class Eyebrow : public FacePiece {
    ENGINE_COMPONENT(Eyebrow, FacePiece)
};

class Eyes : public FacePiece {
    ENGINE_COMPONENT(Eyes, FacePiece)
};

class Nose : public FacePiece {
    ENGINE_COMPONENT(Nose, FacePiece)
};
