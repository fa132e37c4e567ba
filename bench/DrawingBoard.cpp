// One stroke step of the chalk board on a 512 x 512 board, as a drag between two touch events lays
// it: one read of the texture, the stamps along 20 pixels, one write. Beside it the read and the write
// alone (a copy of the pixels out and back), so "x_copy" tells what the stamps add to them.
#include "BenchRoom.h"
#include "RawFrame.h"

#include "objects/drawing/Drawable.h"

#include "engine/render/SpriteRenderer.h"

namespace {

using namespace bench;

constexpr int kSide = 512;

Drawable* Board(BenchRoom& room) {
    static engine::Ref<Drawable> board;
    if (board) return board.Get();
    auto texture = std::make_shared<engine::Texture>(kSide, kSide, "bench board");
    engine::SceneObject* o = engine::SceneObject::Create("Board", room.system->GetSceneObject()->GetScene());
    o->GetTransform()->SetParent(room.system->GetTransform());
    o->GetTransform()->SetPosition({0, 50, 0}); // above the grid, where nothing else lies
    o->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 100);
    o->AddComponent<engine::BoxCollider2D>()->SetSize({kSide / 100.0f, kSide / 100.0f});
    auto* drawable = o->AddComponent<Drawable>();
    drawable->SetIsStatic(true);
    drawable->SetISystem(room.system);
    board = drawable;
    return drawable;
}

// 20 pixels to the right and back, each step from the one before.
void BM_StrokeStep(benchmark::State& state) {
    Drawable* board = Board(SharedRoom({1, false, false}));
    const engine::Vector2 a{-0.1f, 50}, b{0.1f, 50};
    board->PenBrush(a);
    bool right = true;
    Beside(
        state, "step", "copy",
        [&] {
            board->PenBrush(right ? b : a);
            right = !right;
        },
        [&] {
            std::vector<engine::Color32> pixels = board->drawable_texture->GetPixels();
            board->drawable_texture->SetPixels(pixels);
            board->drawable_texture->Apply();
        });
}
BENCHMARK(BM_StrokeStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
