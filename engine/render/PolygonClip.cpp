/*
 * Cuts convex polygons along straight lines, one half-plane at a time. Inside and Outside walk the
 * outline's edges, turn each edge into a signed side function and pass it to Keep, which makes the
 * single cut; what remains goes on to the next edge. Both drop results with almost no area, and
 * AppendFan turns a polygon into indexed triangles.
 */
#include "engine/render/PolygonClip.h"

#include <cmath>

namespace engine::clip {
namespace {

Corner Between(const Corner& a, const Corner& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color(Mathf::LerpUnclamped(a.color.r, b.color.r, t), Mathf::LerpUnclamped(a.color.g, b.color.g, t),
                  Mathf::LerpUnclamped(a.color.b, b.color.b, t), Mathf::LerpUnclamped(a.color.a, b.color.a, t))};
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Twice the signed area; positive when the points turn left (counter-clockwise in y-up terms).
float SignedArea(const std::vector<Vector2>& outline) {
    float sum = 0;
    for (size_t i = 0; i < outline.size(); ++i) sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return sum;
}

// Signed distance-like measure to the edge a->b, positive on the outline's inner side.
std::function<float(const Corner&)> InnerSide(Vector2 a, Vector2 b, float winding) {
    // The value is the distance times the edge's length: for edge (0,0) to (2,0) and winding 1,
    // the point (1,3) gives 6. Keep uses only signs and ratios, so the scale cancels out.
    return [a, b, winding](const Corner& c) { return winding * Cross(b - a, c.position - a); };
}

bool HasArea(const Polygon& polygon) {
    if (polygon.size() < 3) return false;
    float sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
        sum += Cross(polygon[i].position, polygon[(i + 1) % polygon.size()].position);
    return std::fabs(sum) > 1e-6f;
}

} // namespace

Polygon Keep(const Polygon& polygon, const std::function<float(const Corner&)>& side) {
    Polygon kept;
    size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % n];
        float da = side(a), db = side(b);
        if (da >= 0) kept.push_back(a);
        // The signs differ here, so da - db is never zero: da 3 and db -1 give t = 0.75. A corner
        // exactly on the line can be pushed twice, which adds no area.
        if ((da >= 0) != (db >= 0)) kept.push_back(Between(a, b, da / (da - db)));
    }
    return kept;
}

Polygon Inside(const Polygon& polygon, const std::vector<Vector2>& outline) {
    float area = SignedArea(outline);
    // Written as a negated comparison so that a NaN area is also rejected.
    if (outline.size() < 3 || !(std::fabs(area) > 1e-6f)) return {};
    float winding = area > 0 ? 1.0f : -1.0f;
    Polygon rest = polygon;
    for (size_t i = 0; i < outline.size() && !rest.empty(); ++i)
        rest = Keep(rest, InnerSide(outline[i], outline[(i + 1) % outline.size()], winding));
    return HasArea(rest) ? rest : Polygon{};
}

void Outside(const Polygon& polygon, const std::vector<Vector2>& outline, std::vector<Polygon>& out) {
    float area = SignedArea(outline);
    if (outline.size() < 3 || !(std::fabs(area) > 1e-6f)) {
        // An outline without area hides nothing, so the whole polygon counts as outside.
        if (HasArea(polygon)) out.push_back(polygon);
        return;
    }
    float winding = area > 0 ? 1.0f : -1.0f;
    // Piece i lies inside edges 0..i-1 and outside edge i, so the pieces never overlap.
    Polygon rest = polygon;
    for (size_t i = 0; i < outline.size() && !rest.empty(); ++i) {
        auto inner = InnerSide(outline[i], outline[(i + 1) % outline.size()], winding);
        Polygon piece = Keep(rest, [&inner](const Corner& c) { return -inner(c); });
        if (HasArea(piece)) out.push_back(std::move(piece));
        rest = Keep(rest, inner);
    }
}

void AppendFan(const Polygon& polygon, std::vector<Corner>& vertices, std::vector<int>& indices) {
    if (polygon.size() < 3) return;
    int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        // Offset by the vertices already present: four corners appended after ten give 10,11,12
        // and 10,12,13.
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

} // namespace engine::clip
