#pragma once
// Shows a mesh at its object's transform, textured (or in its vertex colours without a texture) and tinted.
// Drawn while enabled and its object active, by every camera whose culling mask holds the object's layer.
// The mesh is read afresh every frame.
#include "engine/base/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Texture> texture; // repeats where texture coordinates leave 0..1
    Color color = Color::White();     // multiplies the texture and the vertex colours

    // World bounds of the mesh as drawn; without vertices no size at the object's position.
    Bounds GetBounds() const;

    float SortZ() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

private:
    std::uint64_t warnedVersion = 0; // the mesh version last reported as unusable
    const Mesh* warnedMesh = nullptr;
};

} // namespace engine
