#pragma once
// Shows a sprite mesh deformed by the bones of a rig: each vertex goes where its weighted bones carry
// it from their bind poses. Bones are found by name among the root's descendants (the root included);
// a bone the rig lacks leaves its vertices following the root, with one log line per binding. Another
// asset or root set at run time binds afresh at the next deformation; no asset draws nothing.
//
// Every frame after the animators and the late updates (at the start of drawing) every enabled
// renderer deforms; it then draws like a sprite renderer: tinted by `color`, sorted by its object's z,
// its sorting layer and order, inside the sorting groups around it. Drawn while enabled and its object
// active, by every camera whose culling mask holds the object's layer.
#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SpriteMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteMeshRenderer, Renderer)
public:
    std::shared_ptr<SpriteMesh> spriteMesh;
    Ref<Transform> rootBone; // where the bones are looked for; unset: the top of this object's hierarchy
    Color color = Color::White(); // multiplies the picture

    ~SpriteMeshRenderer() override;

    // Deforms now from the bones' current poses (binding first when the asset or the root changed).
    void Deform();
    // World positions of the mesh's vertices at the last deformation; empty without an asset.
    const std::vector<Vector3>& DeformedVertices() const { return world; }
    // World bounds of the last deformation, z at the object's world z; no size without vertices.
    Bounds GetBounds() const;

    float SortZ() const override;
    bool IsVisibleTo(const Camera& camera) const override;
    void Draw(Renderer2D& renderer, const Camera& camera) override;

    // Deforms every enabled renderer (the frame's Render hook, before the drawing).
    static void DeformAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(const std::shared_ptr<SpriteMesh>& mesh, Transform* root);
    void LeaveList();

    std::shared_ptr<SpriteMesh> boundMesh;
    Ref<Transform> boundRoot;
    std::vector<Ref<Transform>> bones; // per bone of the asset; empty where the rig lacks it
    std::vector<Matrix4x4> skin;       // per bone: root space at rest to world, this deformation
    std::vector<Vector3> world;
    Bounds bounds;
    std::vector<Renderer2D::Vertex> screen; // kept between frames to spare allocations
    int listIndex = -1;                     // place in the enabled list
};

} // namespace engine
