#pragma once
// A sprite: a rectangle of a texture with a pivot, shown pixelsPerUnit texture pixels to a world unit.
// An asset, shared by the renderers that show it.
#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // A sprite of the texture's rect (pixels, origin bottom-left), pivot normalised within the rect.
    // A rect reaching outside the texture is cut to it and a non-positive pixelsPerUnit becomes 100, each with
    // a log line; null (and a log line) without a texture or when nothing of the rect is left.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);

    // The sprite's extent in its own local space (world units), centred as the pivot makes it; no z extent.
    engine::Bounds Bounds() const;
    // The rect in normalised texture coordinates.
    Rect UvRect() const;

    std::shared_ptr<Texture> texture;
    Rect rect;                       // texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};       // normalised within rect; (0, 0) is its bottom-left corner
    float pixelsPerUnit = 100;
    std::string name;
    // The animation key this asset was last found by: a track holding a sprite writes it every frame,
    // and looking the key up again each time cost more than the rest of the track.
    std::string animationKey;
};

} // namespace engine
