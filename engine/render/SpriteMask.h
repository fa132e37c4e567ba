#pragma once
// A sprite mask: its sprite's opaque area shows the sprite renderers set to draw inside a mask and hides
// those set to draw outside. It draws nothing itself.
//
// The shape is the rectangle around the sprite's pixels whose alpha is above alphaCutoff, placed by the
// mask's transform (turned and scaled with it): exact for rectangular masks, the bounding box for others.
// A mask acts on the renderers in the same innermost sorting group as itself (or, outside any group, on
// every renderer outside a group); several masks act as their union.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class SceneObject;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
ENGINE_ENUM_NAMES(SpriteMaskInteraction, {SpriteMaskInteraction::None, "None"},
                  {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
                  {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"})

class SpriteMask : public Behaviour {
    ENGINE_COMPONENT(SpriteMask, Behaviour)
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f; // pixels with alpha above this count as opaque

    // The mask's shape in world space (bottom-left, bottom-right, top-right, top-left); false when the sprite
    // is missing or has no opaque pixel.
    bool WorldCorners(Vector3 out[4]) const;
    // World bounds of the shape; no size at the object's position when it has none.
    Bounds GetBounds() const;

    // The enabled masks acting on renderers of the object, in creation order.
    static std::vector<SpriteMask*> MasksActingOn(const SceneObject* object);
    // Draws a textured quad (screen corners from the top-left: bottom-left, bottom-right, top-right, top-left
    // of the picture) cut to what the masks acting on `object` let through; None draws it whole.
    static void DrawMaskedQuad(Renderer2D& renderer, const Camera& camera, const SceneObject* object,
                               SpriteMaskInteraction interaction, const Texture* texture,
                               const Renderer2D::Vertex corners[4]);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The opaque rectangle in the sprite's local units.
    bool LocalShape(Rect& out) const;

    // The opaque rectangle in texture pixels, kept until the picture, its rect or the cutoff change.
    mutable std::weak_ptr<Texture> shapeTexture;
    mutable std::uint64_t shapeVersion = 0;
    mutable Rect shapeRect;
    mutable float shapeCutoff = -1;
    mutable bool shapeFound = false;
    mutable Rect shapePixels;
};

} // namespace engine
