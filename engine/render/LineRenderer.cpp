/*
 * Turns a list of points into coloured triangles, rebuilt on every draw. Points are first brought
 * into world space; each segment then becomes a four-cornered strip whose sides are offset in the
 * world x-y plane, and joints are filled with extra triangles before one untextured batch is
 * submitted. The bounds start from the same world points, and sorting and the visibility test
 * build on them, so moving the object or editing a point needs no separate refresh.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(LineRenderer, ENGINE_FIELD(positions) ENGINE_FIELD(startWidth) ENGINE_FIELD(endWidth)
                                  ENGINE_FIELD(widthMultiplier) ENGINE_FIELD(startColor) ENGINE_FIELD(endColor)
                                  ENGINE_FIELD(useWorldSpace) ENGINE_FIELD(loop))

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    // Negative indices must be caught before the cast to size_t, which would turn them into huge
    // values.
    if (index < 0 || index >= PositionCount()) {
        LogLine(LogLevel::Warning) << "LineRenderer on '" << GetSceneObject()->Name() << "': position " << index
                                   << " outside its " << PositionCount() << " positions";
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        LogLine(LogLevel::Warning) << "LineRenderer on '" << GetSceneObject()->Name() << "': position " << index
                                   << " outside its " << PositionCount() << " positions";
        return {};
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(positions.size());
    for (const Vector3& p : positions) world.push_back(m.MultiplyPoint3x4(p));
    return world;
}

Bounds LineRenderer::GetBounds() const {
    std::vector<Vector3> world = WorldPositions();
    // The box is seeded with a real point below; starting from a default box would pull the origin
    // into it.
    if (world.empty()) return Bounds(GetTransform()->Position(), Vector3());
    Bounds b(world.front(), Vector3());
    for (const Vector3& p : world) b.Encapsulate(p);
    // Widths may be negative, so magnitudes are compared. Start 0.2, end -0.6 and multiplier 2
    // give a half width of 0.6. No interpolated width between the two ends can exceed that.
    float half = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * 0.5f;
    b.Expand(Vector3(half * 2, half * 2, 0));
    return b;
}

float LineRenderer::SortZ() const {
    // With points, the middle of their z range counts and not their average: z values 0, 0 and 4
    // sort at 2.
    if (positions.empty()) return GetTransform()->Position().z;
    return GetBounds().center.z;
}

bool LineRenderer::IsVisibleTo(const Camera& camera) const {
    // The count is tested first, which spares a line without any segment the bounds work.
    return positions.size() >= 2 && camera.Sees(GetSceneObject()->Layer(), GetBounds());
}

void LineRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    std::vector<Vector3> world = WorldPositions();
    size_t n = world.size();
    if (n < 2) return;
    // Two points cannot close, since the way back would only cover the same segment again. Three
    // points make three segments when closed and two when open.
    bool closed = loop && n >= 3;
    size_t segments = closed ? n : n - 1;

    // Width and colour follow the distance travelled along the line.
    std::vector<float> along(segments + 1, 0);
    // The modulo matters for the closing segment, which runs from the last point to the first.
    // Distances ignore z, like the strip geometry below.
    for (size_t i = 0; i < segments; ++i)
        along[i + 1] = along[i] + Vector2::Distance(Vector2(world[i]), Vector2(world[(i + 1) % n]));
    float total = along[segments];
    // Points at x = 0, 1 and 4 have shares 0, 0.25 and 1, so a width going from 1 to 3 is 1.5 at
    // the middle point. When all points coincide, the share goes by index, which avoids dividing
    // by zero.
    auto share = [&](size_t i) { return total > 0 ? along[i] / total : float(i) / float(segments); };

    float height = float(renderer.Height());
    // The camera's screen y is flipped against the renderer's height: at height 600, y = 100
    // becomes 500.
    auto toScreen = [&](Vector3 p) {
        Vector3 s = camera.WorldToScreenPoint(p);
        return Vector2(s.x, height - s.y);
    };

    std::vector<Renderer2D::Vertex> vertices;
    std::vector<int> indices;
    Vector2 previousLeft, previousRight;
    bool havePrevious = false;
    Vector2 firstLeft, firstRight;
    for (size_t i = 0; i < segments; ++i) {
        Vector3 a = world[i], b = world[(i + 1) % n];
        Vector2 dir = Vector2(b) - Vector2(a);
        float length = dir.Magnitude();
        float ta = share(i), tb = share(i + 1);
        float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * widthMultiplier;
        float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * widthMultiplier;
        Color ca = Color::Lerp(startColor, endColor, ta), cb = Color::Lerp(startColor, endColor, tb);
        // A segment without length has no direction to build sides from; the negated test also
        // skips NaN. The previous edge is kept, so the next drawable segment still joins the last
        // one drawn.
        if (!(length > 1e-6f)) continue;
        // The direction turned a quarter turn to the left, at length one: (3, 4) gives (-0.8,
        // 0.6).
        Vector2 side(-dir.y / length, dir.x / length);
        Vector3 sideA(side.x * wa * 0.5f, side.y * wa * 0.5f, 0), sideB(side.x * wb * 0.5f, side.y * wb * 0.5f, 0);
        Vector2 al = toScreen(a + sideA), ar = toScreen(a - sideA), br = toScreen(b - sideB), bl = toScreen(b + sideB);
        int first = static_cast<int>(vertices.size());
        vertices.push_back({al, {}, ca});
        vertices.push_back({ar, {}, ca});
        vertices.push_back({br, {}, cb});
        vertices.push_back({bl, {}, cb});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        // Bevel: fills the wedge between this segment's start and the previous one's end on both sides.
        if (havePrevious) {
            // One triangle joins the point to both left corners, the other to both right corners.
            // They reuse this segment's first two vertices, so the joint must come after the strip
            // has been added.
            int j = static_cast<int>(vertices.size());
            vertices.push_back({toScreen(a), {}, ca});
            vertices.push_back({previousLeft, {}, ca});
            vertices.push_back({previousRight, {}, ca});
            indices.insert(indices.end(), {j, j + 1, first, j, first + 1, j + 2});
        } else {
            firstLeft = al;
            firstRight = ar;
        }
        previousLeft = bl;
        previousRight = br;
        havePrevious = true;
    }
    // The last joint needs the edges of both the first and the last drawn segment, hence the saved
    // first corners. It takes the end colour because the share has reached 1 on returning to the
    // first point.
    if (closed && havePrevious) {
        int j = static_cast<int>(vertices.size());
        Color c = endColor;
        vertices.push_back({toScreen(world[0]), {}, c});
        vertices.push_back({previousLeft, {}, c});
        vertices.push_back({previousRight, {}, c});
        vertices.push_back({firstLeft, {}, c});
        vertices.push_back({firstRight, {}, c});
        indices.insert(indices.end(), {j, j + 1, j + 3, j, j + 2, j + 4});
    }
    if (!indices.empty()) renderer.DrawTriangles(nullptr, vertices, indices);
}

} // namespace engine
