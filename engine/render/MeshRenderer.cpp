/*
 * Projects a mesh's vertices to the screen and submits its triangles in one batch. Untextured
 * meshes keep their index list; textured ones are rebuilt triangle by triangle, and those whose
 * coordinates leave the unit square are cut into pieces that each lie within one repeat. Bounds
 * come from the transformed vertices and feed the visibility test. The mesh may change between
 * frames, so its indices are checked again on every draw.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonClip.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(MeshRenderer, ENGINE_FIELD(mesh) ENGINE_FIELD(texture) ENGINE_FIELD(color))

namespace {

// More texture repeats than this across one triangle are drawn clamped: far beyond any sliding surface.
constexpr int kMaxRepeats = 16;

bool InUnitSquare(const clip::Corner* c) {
    // The negated range test makes NaN count as outside.
    for (int i = 0; i < 3; ++i)
        if (!(c[i].uv.x >= 0 && c[i].uv.x <= 1 && c[i].uv.y >= 0 && c[i].uv.y <= 1)) return false;
    return true;
}

Vector2 Clamped(Vector2 uv) { return {Mathf::Clamp01(uv.x), Mathf::Clamp01(uv.y)}; }

// Cuts a triangle at whole texture coordinates so that each piece samples one repeat of the texture.
void AppendRepeated(const clip::Corner tri[3], std::vector<clip::Corner>& vertices, std::vector<int>& indices) {
    float minU = tri[0].uv.x, maxU = minU, minV = tri[0].uv.y, maxV = minV;
    for (int i = 1; i < 3; ++i) {
        minU = std::min(minU, tri[i].uv.x);
        maxU = std::max(maxU, tri[i].uv.x);
        minV = std::min(minV, tri[i].uv.y);
        maxV = std::max(maxV, tri[i].uv.y);
    }
    // An infinite coordinate makes the sum non-finite, and the triangle is dropped before the
    // casts to int below, which could not represent it.
    if (!std::isfinite(minU + maxU + minV + maxV)) return;
    // Moving by whole repeats leaves a repeating picture unchanged and makes the cells start at 0.
    // For u from -0.25 to 0.5 the base is -1, the shifted range is 0.75 to 1.5, and two columns
    // result. The minimum of 1 covers a triangle whose u is the same whole number throughout,
    // where the ceiling gives 0.
    float u0 = std::floor(minU), v0 = std::floor(minV);
    int columns = std::max(1, static_cast<int>(std::ceil(maxU - u0)));
    int rows = std::max(1, static_cast<int>(std::ceil(maxV - v0)));
    clip::Polygon shifted(tri, tri + 3);
    for (clip::Corner& c : shifted) c.uv = c.uv - Vector2(u0, v0);
    // The cap limits the cutting to 16 by 16 cells per triangle; beyond it the triangle goes out
    // whole.
    if (columns > kMaxRepeats || rows > kMaxRepeats) {
        for (clip::Corner& c : shifted) c.uv = Clamped(c.uv);
        clip::AppendFan(shifted, vertices, indices);
        return;
    }
    for (int col = 0; col < columns; ++col) {
        float lo = float(col);
        // Both functions are positive between u = lo and u = lo + 1 and measure the distance to
        // the cut. Each column is cut once and its rows are then taken from it, not from the whole
        // triangle.
        clip::Polygon column = clip::Keep(shifted, [lo](const clip::Corner& c) { return c.uv.x - lo; });
        column = clip::Keep(column, [lo](const clip::Corner& c) { return lo + 1 - c.uv.x; });
        for (int row = 0; row < rows && column.size() >= 3; ++row) {
            float bottom = float(row);
            clip::Polygon cell = clip::Keep(column, [bottom](const clip::Corner& c) { return c.uv.y - bottom; });
            cell = clip::Keep(cell, [bottom](const clip::Corner& c) { return bottom + 1 - c.uv.y; });
            // Fewer than three corners enclose no area: the triangle's bounding range covers this
            // cell but the triangle itself misses it.
            if (cell.size() < 3) continue;
            // Clamping after the shift removes rounding at the cuts, where a value slightly above
            // 1 would reach into the next repeat.
            for (clip::Corner& c : cell) c.uv = Clamped(c.uv - Vector2(lo, bottom));
            clip::AppendFan(cell, vertices, indices);
        }
    }
}

} // namespace

Bounds MeshRenderer::GetBounds() const {
    const Transform* t = GetTransform();
    if (!mesh || mesh->Vertices().empty()) return Bounds(t->Position(), Vector3());
    const Matrix4x4& m = t->LocalToWorldMatrix();
    Bounds b(m.MultiplyPoint3x4(mesh->Vertices().front()), Vector3());
    // Each vertex is transformed, which fits a rotated mesh more tightly than transforming its
    // local box.
    for (const Vector3& v : mesh->Vertices()) b.Encapsulate(m.MultiplyPoint3x4(v));
    return b;
}

float MeshRenderer::SortZ() const { return GetTransform()->Position().z; }

bool MeshRenderer::IsVisibleTo(const Camera& camera) const {
    return mesh && !mesh->Triangles().empty() && camera.Sees(GetSceneObject()->Layer(), GetBounds());
}

void MeshRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    if (!mesh) return;
    const std::vector<Vector3>& positions = mesh->Vertices();
    const std::vector<Vector2>& uvs = mesh->UV();
    const std::vector<Color>& colours = mesh->Colors();
    const std::vector<int>& triangles = mesh->Triangles();
    // Vertices may have been cut back after the triangles were set.
    bool fits = std::all_of(triangles.begin(), triangles.end(),
                            [&](int i) { return i >= 0 && static_cast<size_t>(i) < positions.size(); });
    if (!fits) {
        // Remembering mesh and version keeps the warning from repeating every frame. Any later
        // change to the mesh bumps the version, so a mesh that still does not fit is reported
        // again.
        if (warnedMesh != mesh.get() || warnedVersion != mesh->Version()) {
            warnedMesh = mesh.get();
            warnedVersion = mesh->Version();
            LogLine(LogLevel::Warning) << "MeshRenderer on '" << GetSceneObject()->Name() << "': mesh '" << mesh->name
                                       << "' has triangles beyond its " << positions.size() << " vertices";
        }
        return;
    }
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    float height = float(renderer.Height());
    // Each vertex is projected once, however many triangles share it.
    std::vector<clip::Corner> screen(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3 p = camera.WorldToScreenPoint(m.MultiplyPoint3x4(positions[i]));
        // Colour and coordinate lists may be shorter than the vertex list; vertices past their end
        // get the plain tint and (0, 0).
        Color c = i < colours.size() ? colours[i] * color : color;
        screen[i] = {{p.x, height - p.y}, i < uvs.size() ? uvs[i] : Vector2(), c};
    }
    std::vector<clip::Corner> vertices;
    std::vector<int> indices;
    if (!texture) {
        // Without a texture the coordinates play no part, so nothing is cut and the original
        // indices stay valid. The projected list is moved from and must not be read after this.
        vertices = std::move(screen);
        indices = triangles;
    } else {
        vertices.reserve(screen.size());
        indices.reserve(triangles.size());
        // Adding 2 to t, instead of subtracting from the unsigned size, keeps an empty list from
        // wrapping around.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const clip::Corner tri[3] = {screen[triangles[t]], screen[triangles[t + 1]], screen[triangles[t + 2]]};
            if (InUnitSquare(tri)) {
                int first = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), tri, tri + 3);
                indices.insert(indices.end(), {first, first + 1, first + 2});
            } else {
                AppendRepeated(tri, vertices, indices);
            }
        }
    }
    if (!indices.empty()) renderer.DrawTriangles(texture.get(), vertices, indices);
}

} // namespace engine
