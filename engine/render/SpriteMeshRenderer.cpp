/*
 * Keeps a list of the enabled mesh renderers and moves their vertices to where the bones stand,
 * from one Render hook that runs ahead of the drawing. Deform calls Bind when the asset or root
 * differs from the last one bound, then fills the world vertices and bounds. Visibility and
 * drawing read those results and compute no pose themselves, so a deformation has to come first;
 * they compare the bound asset with the current one to avoid mixing two meshes.
 */
#include "engine/render/SpriteMeshRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string_view>

namespace engine {

ENGINE_REGISTER(SpriteMeshRenderer, ENGINE_FIELD(spriteMesh) ENGINE_FIELD(rootBone) ENGINE_FIELD(color))

namespace {

// Never freed: renderers the world frees at exit still leave it.
std::vector<SpriteMeshRenderer*>& Deformable() {
    static auto* renderers = new std::vector<SpriteMeshRenderer*>();
    return *renderers;
}

// Before the render system's own hook (order 0): the frame's poses are final by then.
const int deformHook [[maybe_unused]] = Engine::AddHook(FramePhase::Render, [] { SpriteMeshRenderer::DeformAll(); }, -10);

} // namespace

void SpriteMeshRenderer::OnEnable() {
    // An index of 0 or more means already listed; a second entry would be deformed twice and
    // outlive the first removal.
    if (listIndex < 0) {
        listIndex = int(Deformable().size());
        Deformable().push_back(this);
    }
    Renderer::OnEnable();
}

void SpriteMeshRenderer::OnDisable() {
    Renderer::OnDisable();
    LeaveList();
}

// Also on destruction: a reset of the engine frees objects without disabling them.
SpriteMeshRenderer::~SpriteMeshRenderer() { LeaveList(); }

// Removes in constant time by moving the last entry into the gap, so the list's order is not kept.
// Removing A from A, B, C leaves C, B, with C's index now 0. Calling it again does nothing.
void SpriteMeshRenderer::LeaveList() {
    if (listIndex < 0) return;
    auto& list = Deformable();
    SpriteMeshRenderer* last = list.back();
    list[size_t(listIndex)] = last;
    last->listIndex = listIndex;
    list.pop_back();
    // Comes last: when this renderer is itself the last entry, the line that updates the moved one
    // has just written its old index back.
    listIndex = -1;
}

void SpriteMeshRenderer::DeformAll() {
    // Nothing called from here may enable or disable a mesh renderer, as that would change the
    // vector during the loop.
    for (SpriteMeshRenderer* r : Deformable()) r->Deform();
}

// Both arguments must be non-null. The map's keys are views of the objects' names, so it stays
// local to this call.
void SpriteMeshRenderer::Bind(const std::shared_ptr<SpriteMesh>& mesh, Transform* root) {
    boundMesh = mesh;
    boundRoot = Ref<Transform>(root);
    // The first of each name in hierarchy order, the root included.
    std::map<std::string_view, Transform*> byName;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        byName.emplace(t->GetSceneObject()->Name(), t);
        // Children are pushed backwards so that the first one is popped first: a root with
        // children A and B is visited as root, A, A's descendants, B. As emplace keeps an existing
        // entry, the earliest object of a name wins.
        for (int i = t->ChildCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    const auto& wanted = mesh->Bones();
    // Both lists share the mesh's bone order, which is what the bone numbers in the weights refer
    // to.
    bones.assign(wanted.size(), Ref<Transform>());
    skin.assign(wanted.size(), Matrix4x4::Identity());
    std::string missing;
    for (size_t i = 0; i < wanted.size(); ++i) {
        auto found = byName.find(wanted[i].name);
        if (found != byName.end()) bones[i] = Ref<Transform>(found->second);
        else missing += (missing.empty() ? "" : ", ") + wanted[i].name;
    }
    if (!missing.empty())
        LogLine(LogLevel::Warning) << "SpriteMeshRenderer on '" << GetSceneObject()->Name() << "': the rig '"
                                   << root->GetSceneObject()->Name() << "' has no bone " << missing << " of the mesh '"
                                   << mesh->Name() << "'; those vertices follow the root";
}

void SpriteMeshRenderer::Deform() {
    std::shared_ptr<SpriteMesh> mesh = spriteMesh;
    Transform* root = rootBone.Get();
    if (!root) root = GetTransform()->Root();
    if (!mesh) {
        // Forgetting the asset makes Deform bind again even if the same one is set later; the
        // empty vertex list makes the renderer invisible.
        boundMesh.reset();
        world.clear();
        return;
    }
    // A bone missing at this point is not looked for again until the asset or the root changes.
    if (mesh != boundMesh || root != boundRoot.Get()) Bind(mesh, root);

    const Matrix4x4& rootToWorld = root->LocalToWorldMatrix();
    const auto& meshBones = mesh->Bones();
    for (size_t i = 0; i < meshBones.size(); ++i) {
        Transform* bone = bones[i].Get();
        // The inverse bind pose takes a rest vertex into the bone's space and the bone's matrix
        // takes it out to the world. With the bone at its bind pose the product equals
        // rootToWorld, so a missing bone behaves like one that does not move within the rig.
        skin[i] = bone ? bone->LocalToWorldMatrix() * meshBones[i].inverseBindPose : rootToWorld;
    }
    const std::vector<Vector3>& rest = mesh->Vertices();
    const std::vector<SpriteMesh::Weights>& weights = mesh->VertexWeights();
    world.resize(rest.size());
    for (size_t v = 0; v < rest.size(); ++v) {
        const SpriteMesh::Weights& w = weights[v];
        Vector3 p;
        // With weights 0.5 and 0.5, bones that carry the vertex to x 1 and x 3 place it at x 2.
        for (int j = 0; j < w.count; ++j)
            p += skin[size_t(w.bones[size_t(j)])].MultiplyPoint3x4(rest[v]) * w.weights[size_t(j)];
        world[v] = p;
    }
    // front() needs at least one vertex; Create refuses a mesh without vertices.
    Vector3 low = world.front(), high = world.front();
    for (const Vector3& p : world) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
    }
    float z = GetTransform()->Position().z;
    bounds = Bounds::FromMinMax({low.x, low.y, z}, {high.x, high.y, z});
}

Bounds SpriteMeshRenderer::GetBounds() const {
    if (world.empty()) return Bounds(GetTransform()->Position(), Vector3());
    return bounds;
}

float SpriteMeshRenderer::SortZ() const { return GetTransform()->Position().z; }

bool SpriteMeshRenderer::IsVisibleTo(const Camera& camera) const {
    // The asset of the last deformation: one set during the drawing shows from the next frame.
    return boundMesh && boundMesh == spriteMesh && !world.empty() && boundMesh->GetSprite()->texture &&
           camera.Sees(GetSceneObject()->Layer(), GetBounds());
}

void SpriteMeshRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    // The vertex and texture coordinate lists are indexed together below, so they must come from
    // the same mesh.
    if (!boundMesh || boundMesh != spriteMesh || world.size() != boundMesh->Vertices().size()) return;
    const Sprite& sprite = *boundMesh->GetSprite();
    const std::vector<Vector2>& uv = boundMesh->UV();
    float height = float(renderer.Height());
    screen.resize(world.size());
    for (size_t v = 0; v < world.size(); ++v) {
        Vector3 p = camera.WorldToScreenPoint(world[v]);
        screen[v] = {{p.x, height - p.y}, uv[v], color}; // the renderer counts rows from the top
    }
    renderer.DrawTriangles(sprite.texture.get(), screen, boundMesh->Triangles());
}

} // namespace engine
