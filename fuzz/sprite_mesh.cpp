// Sprite mesh files (engine/render/SpriteMesh): read against a fixed picture, then bound to a small rig
// that has every other bone the mesh names (the rest are missing), bent, and deformed over two frames.
#include "fuzz/FuzzTarget.h"

#include "engine/base/Json.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteMeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

ISLES_FUZZ_TARGET(sprite_mesh) {
    auto doc = engine::json::Parse(fuzz::Text(data, size));
    if (!doc) return;
    static const std::shared_ptr<engine::Sprite> picture = [] {
        auto texture = std::make_shared<engine::Texture>(16, 32, "picture");
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 16, 32));
    }();
    auto mesh = engine::SpriteMesh::FromJson(
        "fuzzed", *doc, [](const std::string& path) { return path.empty() ? nullptr : picture; }, "fuzzed.json");
    if (!mesh) return;
    engine::Engine::Reset();
    engine::SceneObject* rig = engine::SceneObject::Create("Rig");
    engine::Transform* parent = rig->GetTransform();
    const auto& bones = mesh->Bones();
    for (size_t i = 0; i < bones.size(); i += 2) {
        engine::SceneObject* bone = engine::SceneObject::Create(bones[i].name);
        bone->GetTransform()->SetParent(parent, false);
        bone->GetTransform()->SetLocalPosition({0.1f, 0.2f, 0});
        bone->GetTransform()->SetLocalRotation(engine::Quaternion::FromEulerZ(float(i) * 15));
        parent = bone->GetTransform();
    }
    auto* renderer = rig->AddComponent<engine::SpriteMeshRenderer>();
    renderer->spriteMesh = mesh;
    engine::Engine::Step(1.0f / 60);
    rig->GetTransform()->SetLocalScale({0.8f, 1, 1});
    renderer->Deform();
    renderer->GetBounds();
    engine::Engine::Reset();
}
