#pragma once
// Convex polygon cutting for the renderers (internal to the engine): sprite masks cut pictures to their
// shape, tiled meshes cut triangles at the texture's edges. Corners carry screen position, texture
// coordinate and colour, all interpolated along a cut.
#include "engine/base/Math.h"
#include "engine/render/Renderer2D.h"

#include <functional>
#include <vector>

namespace engine::clip {

using Corner = Renderer2D::Vertex;
using Polygon = std::vector<Corner>;

// The part of a convex polygon where side(corner) >= 0; side must be affine in the corner (a signed distance).
Polygon Keep(const Polygon& polygon, const std::function<float(const Corner&)>& side);
// The part of a convex polygon inside a convex outline of screen points (either winding); empty when the
// outline encloses no area.
Polygon Inside(const Polygon& polygon, const std::vector<Vector2>& outline);
// The parts of a convex polygon outside a convex outline, as convex pieces appended to `out`.
void Outside(const Polygon& polygon, const std::vector<Vector2>& outline, std::vector<Polygon>& out);
// Appends a convex polygon as a fan of triangles.
void AppendFan(const Polygon& polygon, std::vector<Corner>& vertices, std::vector<int>& indices);

} // namespace engine::clip
