/*
 * Stores geometry in separate lists and keeps the bounds and a change counter in step with them.
 * Vertices go in before the triangles that index them, because triangles are checked against the
 * vertices present at that moment.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> positions) {
    // Triangles already set are not checked again here, so a shorter vertex list can leave indices
    // pointing past its end.
    vertices = std::move(positions);
    RecalculateBounds();
    ++version;
}

void Mesh::SetUVs(std::vector<Vector2> coordinates) {
    uv = std::move(coordinates);
    ++version;
}

void Mesh::SetColors(std::vector<Color> perVertex) {
    colors = std::move(perVertex);
    ++version;
}

void Mesh::SetTriangles(std::vector<int> indices) {
    // With 4 vertices, indices 0 to 3 pass. An empty list passes too and removes the triangles,
    // while a refused one leaves triangles, bounds and version as they were.
    bool valid = indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(), [this](int i) {
                     return i >= 0 && i < VertexCount();
                 });
    if (!valid) {
        LogLine(LogLevel::Warning) << "Mesh '" << name << "': triangle list of " << indices.size()
                                   << " indices does not fit its " << vertices.size() << " vertices; not set";
        return;
    }
    triangles = std::move(indices);
    RecalculateBounds();
    ++version;
}

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds = engine::Bounds();
    ++version;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = engine::Bounds();
        return;
    }
    engine::Bounds b(vertices.front(), Vector3());
    for (const Vector3& v : vertices) b.Encapsulate(v);
    bounds = b;
}

} // namespace engine
