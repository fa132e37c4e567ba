// A whole headless frame at 1280 x 720 of 100 character rigs in view, each an animator bending its
// body and cape bones, 18 sprite renderers for its parts in a sorting group, and a cape and a drape as
// sprite meshes deformed by the bones; beside the same frame with the cape and drape as plain sprites
// on the body bone. "x_sprites" is the ratio (the aim: within 1.3).
#include "BenchRoom.h"
#include "RawFrame.h"

#include "engine/anim/Animator.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteMeshRenderer.h"

#include <chrono>
#include <cstdlib>

namespace {

using namespace bench;

constexpr int kRigs = 100;

std::shared_ptr<engine::Sprite> Picture(int w, int h, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture>(w, h, "part");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, colour);
    return engine::Sprite::Create(texture, engine::Rect(0, 0, float(w), float(h)), {0.5f, 0.5f}, kPixelsPerUnit);
}

// A cape of 3 x 5 vertices hanging from the body bone: the top row on the body, the rows below
// shared out between the two cape bones.
std::shared_ptr<engine::SpriteMesh> CapeMesh(const std::shared_ptr<engine::Sprite>& picture) {
    float w = picture->Bounds().size().x, h = picture->Bounds().size().y;
    std::vector<Vector2> vertices;
    std::vector<std::vector<engine::SpriteMesh::Influence>> weights;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
            vertices.push_back({(float(col) / 2 - 0.5f) * w, (0.5f - float(row) / 4) * h});
            float down = float(row) / 4;
            if (row == 0) weights.push_back({{0, 1}});
            else weights.push_back({{0, 1 - down}, {1, down * (1 - down)}, {2, down * down}});
        }
    std::vector<int> triangles;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            int a = row * 3 + col, b = a + 1, c = a + 3, d = a + 4;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    std::vector<engine::SpriteMesh::Bone> bones = {{"Body_Anim", {0, 0.5f}}, {"Cape_1", {0, 0}}, {"Cape_2", {0, -0.5f}}};
    return engine::SpriteMesh::Create("cape", picture, {0, 0}, vertices, triangles, bones, weights);
}

std::shared_ptr<engine::AnimatorController> Sway() {
    return engine::AnimatorController::FromJson("sway", *engine::json::Parse(R"({"layers": [{"states": [
      {"name": "Idle", "length": 1, "loop": true, "tracks": [
        {"path": "Body_Anim", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": -4}, {"time": 0.5, "value": 4}, {"time": 1, "value": -4}]},
        {"path": "Body_Anim/Cape_1", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 10}, {"time": 0.5, "value": -10}, {"time": 1, "value": 10}]},
        {"path": "Body_Anim/Cape_1/Cape_2", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 15}, {"time": 0.5, "value": -15}, {"time": 1, "value": 15}]}]}]}]})"));
}

struct Parade {
    engine::SceneObject* meshRigs = nullptr;
    engine::SceneObject* spriteRigs = nullptr;
};

// kRigs rigs under one root; skinned: cape and drape as sprite meshes, else as sprites.
engine::SceneObject* Rigs(bool skinned) {
    static const auto controller = Sway();
    static const auto part = Picture(16, 32, {230, 180, 140});
    static const auto cape = Picture(40, 64, {200, 40, 60});
    static const auto drape = Picture(36, 40, {60, 90, 200});
    static const auto capeMesh = CapeMesh(cape);
    static const auto drapeMesh = CapeMesh(drape);
    engine::SceneObject* root = engine::SceneObject::Create(skinned ? "MeshRigs" : "SpriteRigs");
    for (int i = 0; i < kRigs; ++i) {
        Vector3 at(2 + float(i % 10) * 4, 1.5f + float(i / 10) * 2.1f, 0);
        engine::SceneObject* character = MakeChild(root, "Character", at);
        character->AddComponent<engine::SortingGroup>()->sortingOrder = i;
        engine::SceneObject* rig = MakeChild(character, "Rig", {0, 0, 0});
        rig->AddComponent<engine::Animator>()->controller = controller;
        engine::SceneObject* body = MakeChild(rig, "Body_Anim", {0, 0.5f, 0});
        engine::SceneObject* cape1 = MakeChild(body, "Cape_1", {0, -0.5f, 0});
        MakeChild(cape1, "Cape_2", {0, -0.5f, 0});
        for (int p = 0; p < 18; ++p) {
            auto* r = MakeChild(body, "part", {float(p % 6) * 0.25f - 0.6f, float(p / 6) * 0.4f - 0.4f, 0})
                          ->AddComponent<engine::SpriteRenderer>();
            r->sprite = part;
            r->sortingOrder = p + 2;
        }
        for (int m = 0; m < 2; ++m) {
            engine::SceneObject* holder = MakeChild(body, m == 0 ? "cape" : "drape", {0, m == 0 ? -0.4f : -0.6f, 0});
            if (skinned) {
                auto* r = holder->AddComponent<engine::SpriteMeshRenderer>();
                r->spriteMesh = m == 0 ? capeMesh : drapeMesh;
                r->rootBone = engine::Ref<engine::Transform>(rig->GetTransform());
                r->sortingOrder = m == 0 ? 0 : 30;
            } else {
                auto* r = holder->AddComponent<engine::SpriteRenderer>();
                r->sprite = m == 0 ? cape : drape;
                r->sortingOrder = m == 0 ? 0 : 30;
            }
        }
    }
    return root;
}

Parade& SharedParade() {
    static Parade parade = [] {
        FreshEngine();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!engine::RenderSystem::IsInitialised() && !engine::RenderSystem::Init(1280, 720, true, "bench")) std::abort();
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->GetTransform()->SetPosition({kViewWidth / 2, kViewHeight / 2, -50});
        camera->AddComponent<engine::Camera>()->orthographicSize = kViewHeight / 2;
        Parade p{Rigs(true), Rigs(false)};
        return p;
    }();
    return parade;
}

// Alternates the two frames, each after a frame of settling that is not timed (switching the sets
// on restarts their animators).
void BM_RigsWithSkinnedCapesBesideSprites(benchmark::State& state) {
    Parade& parade = SharedParade();
    using Clock = std::chrono::steady_clock;
    Clock::duration meshes{}, sprites{};
    for (auto _ : state) {
        for (bool skinned : {true, false}) {
            parade.meshRigs->SetActive(skinned);
            parade.spriteRigs->SetActive(!skinned);
            engine::Engine::Step(kDt);
            auto t0 = Clock::now();
            engine::Engine::Step(kDt);
            (skinned ? meshes : sprites) += Clock::now() - t0;
        }
    }
    double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double meshUs = std::chrono::duration<double, std::micro>(meshes).count() / n;
    double spriteUs = std::chrono::duration<double, std::micro>(sprites).count() / n;
    state.counters["meshes_us"] = meshUs;
    state.counters["sprites_us"] = spriteUs;
    if (spriteUs > 0) state.counters["x_sprites"] = meshUs / spriteUs;
    state.counters["rigs"] = kRigs;
}
BENCHMARK(BM_RigsWithSkinnedCapesBesideSprites)->Unit(benchmark::kMillisecond);

// The deformation alone: both meshes of every rig, without the rest of the frame.
void BM_DeformOnly(benchmark::State& state) {
    Parade& parade = SharedParade();
    parade.meshRigs->SetActive(true);
    parade.spriteRigs->SetActive(false);
    engine::Engine::Step(kDt);
    for (auto _ : state) engine::SpriteMeshRenderer::DeformAll();
    PerItem(state, "per_mesh", 2 * kRigs);
}
BENCHMARK(BM_DeformOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
