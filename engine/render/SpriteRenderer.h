#pragma once
// Shows a sprite at its object's transform, tinted and optionally mirrored about the pivot.
// Drawn while enabled and its object active, by every camera whose culling mask holds the object's layer.
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();       // multiplies the picture
    bool flipX = false;                 // mirrored left to right about the pivot
    bool flipY = false;                 // mirrored top to bottom about the pivot
    // Drawn only inside or only outside the sprite masks acting on it (SpriteMask).
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // World bounds of the picture as drawn; z centre at the object's world z, no z extent.
    // Without a sprite: no size, at the object's position.
    Bounds GetBounds() const;

    float SortZ() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

private:
    // Corners in local space: bottom-left, bottom-right, top-right, top-left of the picture as drawn.
    void LocalCorners(Vector3 out[4]) const;
};

} // namespace engine
