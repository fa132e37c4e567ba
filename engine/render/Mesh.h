#pragma once
// A mesh built in code: vertex positions, texture coordinates, optional vertex colours and triangles
// (three vertex indices each). An asset, shared by the renderers that show it; renderers read it afresh
// every frame, so vertices and texture coordinates may change at any time.
#include "engine/base/Math.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    // Positions in the local space of the object that shows the mesh; recalculates the bounds.
    void SetVertices(std::vector<Vector3> positions);
    const std::vector<Vector3>& Vertices() const { return vertices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    // Texture coordinates per vertex (origin bottom-left); missing ones read as (0, 0). Outside 0..1 the
    // texture repeats.
    void SetUVs(std::vector<Vector2> coordinates);
    const std::vector<Vector2>& UV() const { return uv; }
    // Colours per vertex; none means white.
    void SetColors(std::vector<Color> perVertex);
    const std::vector<Color>& Colors() const { return colors; }
    // Three vertex indices per triangle; a list with a partial triangle or an index outside the vertices is
    // refused with a log line. Recalculates the bounds.
    void SetTriangles(std::vector<int> indices);
    const std::vector<int>& Triangles() const { return triangles; }
    // Removes everything.
    void Clear();

    // Bounds of the vertices in local space.
    void RecalculateBounds();
    const engine::Bounds& GetBounds() const { return bounds; }
    // A hint that the mesh changes often; kept for callers, drawing reads every mesh afresh anyway.
    void MarkDynamic() { dynamic = true; }
    bool IsDynamic() const { return dynamic; }
    // Bumped by every change.
    std::uint64_t Version() const { return version; }

    std::string name;

private:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    engine::Bounds bounds;
    bool dynamic = false;
    std::uint64_t version = 1;
};

} // namespace engine
