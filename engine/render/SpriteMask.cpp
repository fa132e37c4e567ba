/*
 * Finds the opaque rectangle of a mask's sprite and cuts quads against it. Enabled masks sit in
 * one shared list, from which MasksActingOn picks those in the same sorting group as the drawn
 * object. DrawMaskedQuad projects each mask's WorldCorners to the screen, splits the quad into
 * pieces inside and outside, and draws the wanted ones in a single call. LocalShape caches its
 * pixel scan, as reading the alpha of a whole sprite for each draw would be slow.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/Camera.h"
#include "engine/render/PolygonClip.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(SpriteMask, ENGINE_FIELD(sprite) ENGINE_FIELD(alphaCutoff))

namespace {

std::vector<SpriteMask*>& Masks() {
    static auto* masks = new std::vector<SpriteMask*>();
    return *masks;
}

} // namespace

void SpriteMask::OnEnable() { Masks().push_back(this); }

void SpriteMask::OnDisable() { std::erase(Masks(), this); }

bool SpriteMask::LocalShape(Rect& out) const {
    if (!sprite || !sprite->texture) return false;
    const std::shared_ptr<Texture>& texture = sprite->texture;
    // Pivot and pixelsPerUnit are not compared, because they are applied after the cached part.
    // The weak pointer does not keep the texture alive, and once that texture is gone it locks to
    // null and cannot match a new one.
    if (shapeTexture.lock() != texture || shapeVersion != texture->Version() || !(shapeRect == sprite->rect) ||
        shapeCutoff != alphaCutoff) {
        shapeTexture = texture;
        shapeVersion = texture->Version();
        shapeRect = sprite->rect;
        shapeCutoff = alphaCutoff;
        // Rounds outwards so that partly covered pixels count; the clamping below then keeps the
        // indices inside the pixel buffer.
        int x0 = static_cast<int>(std::floor(sprite->rect.xMin())), y0 = static_cast<int>(std::floor(sprite->rect.yMin()));
        int x1 = static_cast<int>(std::ceil(sprite->rect.xMax())), y1 = static_cast<int>(std::ceil(sprite->rect.yMax()));
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, texture->Width());
        y1 = std::min(y1, texture->Height());
        // Starts as an inverted box: for columns 0 to 7, minX is 8 and maxX is -1. If no pixel
        // passes the cutoff, maxX stays below minX and no shape is found.
        int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
        const std::vector<Color32>& pixels = texture->GetPixels();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels[static_cast<size_t>(y) * texture->Width() + x].a / 255.0f > alphaCutoff) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        shapeFound = maxX >= minX;
        // The maxima are the last opaque pixels themselves, hence the +1: columns 2 to 5 are 4
        // wide.
        shapePixels = shapeFound ? Rect(float(minX), float(minY), float(maxX + 1 - minX), float(maxY + 1 - minY)) : Rect();
    }
    if (!shapeFound) return false;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    Vector2 pivotPixels(sprite->rect.x + sprite->pivot.x * sprite->rect.width,
                        sprite->rect.y + sprite->pivot.y * sprite->rect.height);
    // With a 100-pixel-wide rect at x 0, pivot 0.5 and 100 pixels per unit, opaque columns 20 to
    // 79 give x -0.3 and width 0.6.
    out = Rect((shapePixels.x - pivotPixels.x) / ppu, (shapePixels.y - pivotPixels.y) / ppu,
               shapePixels.width / ppu, shapePixels.height / ppu);
    return true;
}

bool SpriteMask::WorldCorners(Vector3 out[4]) const {
    Rect local;
    if (!LocalShape(local)) return false;
    const Transform* t = GetTransform();
    out[0] = t->TransformPoint({local.xMin(), local.yMin(), 0});
    out[1] = t->TransformPoint({local.xMax(), local.yMin(), 0});
    out[2] = t->TransformPoint({local.xMax(), local.yMax(), 0});
    out[3] = t->TransformPoint({local.xMin(), local.yMax(), 0});
    return true;
}

Bounds SpriteMask::GetBounds() const {
    Vector3 corners[4];
    if (!WorldCorners(corners)) return Bounds(GetTransform()->Position(), Vector3());
    Bounds b(corners[0], Vector3());
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i]);
    return b;
}

std::vector<SpriteMask*> SpriteMask::MasksActingOn(const SceneObject* object) {
    std::vector<SpriteMask*> acting;
    if (Masks().empty()) return acting;
    // Null is a valid result here: masks outside any group match objects outside any group.
    const SortingGroup* group = SortingGroup::Enclosing(object);
    for (SpriteMask* mask : Masks())
        if (SortingGroup::Enclosing(mask->GetSceneObject()) == group) acting.push_back(mask);
    // The list is in order of enabling, and a mask switched off and on again moves to its end.
    std::sort(acting.begin(), acting.end(),
              [](const SpriteMask* a, const SpriteMask* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return acting;
}

void SpriteMask::DrawMaskedQuad(Renderer2D& renderer, const Camera& camera, const SceneObject* object,
                                SpriteMaskInteraction interaction, const Texture* texture,
                                const Renderer2D::Vertex corners[4]) {
    clip::Polygon quad(corners, corners + 4);
    std::vector<clip::Polygon> shown;
    // The parts of the quad that no mask has covered so far.
    std::vector<clip::Polygon> rest{quad};
    float height = float(renderer.Height());
    std::vector<SpriteMask*> masks;
    if (interaction != SpriteMaskInteraction::None) masks = MasksActingOn(object);
    for (SpriteMask* mask : masks) {
        Vector3 world[4];
        // A mask without a shape covers nothing, so it neither shows nor hides any part.
        if (!mask->WorldCorners(world)) continue;
        std::vector<Vector2> outline(4);
        for (int i = 0; i < 4; ++i) {
            Vector3 p = camera.WorldToScreenPoint(world[i]);
            // Turns the y axis over, since the quad's corners count from the top: at height 720, y
            // 100 becomes 620.
            outline[i] = {p.x, height - p.y};
        }
        // Each mask takes what earlier masks left, so the union draws every pixel once.
        std::vector<clip::Polygon> outside;
        for (const clip::Polygon& piece : rest) {
            if (interaction == SpriteMaskInteraction::VisibleInsideMask) {
                clip::Polygon inside = clip::Inside(piece, outline);
                if (!inside.empty()) shown.push_back(std::move(inside));
            }
            clip::Outside(piece, outline, outside);
        }
        rest.swap(outside);
    }
    // What is left over is the picture for VisibleOutsideMask, and for None it is the whole quad,
    // as no masks were gathered. For VisibleInsideMask the leftovers are dropped, so without a
    // mask nothing is drawn.
    if (interaction != SpriteMaskInteraction::VisibleInsideMask) shown.swap(rest);
    if (shown.empty()) return;
    std::vector<Renderer2D::Vertex> vertices;
    std::vector<int> indices;
    for (const clip::Polygon& piece : shown) clip::AppendFan(piece, vertices, indices);
    // The renderer refuses texture coordinates outside 0..1; cuts can stray by a rounding error.
    for (Renderer2D::Vertex& v : vertices) v.uv = {Mathf::Clamp01(v.uv.x), Mathf::Clamp01(v.uv.y)};
    renderer.DrawTriangles(texture, vertices, indices);
}

} // namespace engine
