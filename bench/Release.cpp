// One release resolution (OnReleased): the hover target, then every overlapping entity in
// resolution order, then the main ground, which takes the object. The object is dropped over a pile
// of 10 or 50 entities that all refuse it, so each is offered it every time: movable objects (each
// brings three colliders into the overlap query, which reports the 50 nearest at most) or fixed props
// (one collider each). Beside Box2D's own tree holding the same boxes and answering the same query
// ("x_box2d"): the engine's overlap query alone, as a drag's hover search asks it, and the whole release.
#include "BenchRoom.h"
#include "RawFrame.h"

#include <box2d/box2d.h>

namespace {

using namespace bench;

// The room's boxes in a b2DynamicTree of their own. Its query is the raw library's answer to the drop's:
// the candidates under a box's bounds, Box2D's overlap test for each, at most capacity kept in the
// tree's order (it has none to give).
class Box2DRoom {
public:
    explicit Box2DRoom(engine::SceneObject* root) {
        for (engine::BoxCollider2D* c : root->GetComponentsInChildren<engine::BoxCollider2D>()) {
            if (!c->Enabled()) continue;
            engine::Bounds b = c->GetBounds();
            b2PolygonShape box;
            box.SetAsBox(b.extents.x, b.extents.y, b2Vec2(b.center.x, b.center.y), 0);
            box.m_radius = 0;
            boxes.push_back(box);
            tree.CreateProxy(Aabb(b), reinterpret_cast<void*>(boxes.size() - 1));
        }
    }
    int Overlap(const engine::Bounds& b, int capacity) {
        query.SetAsBox(b.extents.x, b.extents.y, b2Vec2(b.center.x, b.center.y), 0);
        query.m_radius = 0;
        found = 0;
        limit = capacity;
        tree.Query(this, Aabb(b));
        return found;
    }
    bool QueryCallback(int32 proxy) {
        const b2PolygonShape& box = boxes[reinterpret_cast<size_t>(tree.GetUserData(proxy))];
        b2Transform xf;
        xf.SetIdentity();
        if (b2TestOverlap(&query, 0, &box, 0, xf, xf)) results[found++] = proxy;
        return found < limit;
    }

private:
    static b2AABB Aabb(const engine::Bounds& b) {
        b2AABB aabb;
        aabb.lowerBound.Set(b.min().x, b.min().y);
        aabb.upperBound.Set(b.max().x, b.max().y);
        return aabb;
    }
    b2DynamicTree tree;
    std::vector<b2PolygonShape> boxes;
    b2PolygonShape query;
    int results[IObject::COLLIDER_BUFFER] = {};
    int found = 0;
    int limit = 0;
};

void Release(benchmark::State& state, IObject* object, float x) {
    int interactors = 0;
    object->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });
    engine::Transform* t = object->GetTransform();
    for (auto _ : state) {
        // Back where the finger let go, at the depth of a held object: the ground changed its depth.
        t->SetPosition({x, kPileY, InteractiveSystem::DRAG_Z_ORDER});
        object->OnReleased();
    }
    engine::AnalyticsService::Clear();
    state.counters["interactors"] = interactors;
}

void BM_ReleaseOverObjects(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = overlaps == 10 ? 20 : 24;
    room.Pile("objects" + std::to_string(overlaps), x, overlaps);
    Release(state, room.Single("dropped" + std::to_string(overlaps), {x, kPileY, 0}), x);
}
BENCHMARK(BM_ReleaseOverObjects)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReleaseOverProps(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = overlaps == 10 ? 28 : 32;
    room.PropPile("props" + std::to_string(overlaps), x, overlaps);
    Release(state, room.Single("droppedOnProps" + std::to_string(overlaps), {x, kPileY, 0}), x);
}
BENCHMARK(BM_ReleaseOverProps)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

// The dropped object held over the pile of 10 or 50 movable objects, with the raw tree beside it.
struct OverPile {
    IObject* object;
    float x;
    std::unique_ptr<Box2DRoom> raw;
};
OverPile OverObjects(benchmark::State& state, const std::string& key) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    // Piles of their own, apart from the release benchmarks' ones.
    float x = (overlaps == 10 ? 4 : 8) + (key == "queried" ? 8 : 0);
    room.Pile("beside" + key + std::to_string(overlaps), x, overlaps);
    IObject* object = room.Single(key + std::to_string(overlaps), {x, kPileY, InteractiveSystem::DRAG_Z_ORDER});
    object->GetTransform()->SetPosition({x, kPileY, InteractiveSystem::DRAG_Z_ORDER});
    engine::Physics2D::SyncTransforms();
    return {object, x, std::make_unique<Box2DRoom>(room.root)};
}

void BM_OverlapBesideBox2D(benchmark::State& state) {
    OverPile over = OverObjects(state, "queried");
    engine::Collider2D* interactee = over.object->InteracteeCollider();
    engine::ContactFilter2D filter;
    filter.useTriggers = true;
    std::array<engine::Collider2D*, IObject::COLLIDER_BUFFER> results{};
    engine::Bounds bounds = interactee->GetBounds();
    int ours = 0, raw = 0;
    Beside(
        state, "ours", "box2d",
        [&] { ours = engine::Physics2D::OverlapCollider(interactee, filter, results.data(), IObject::COLLIDER_BUFFER); },
        [&] { raw = over.raw->Overlap(bounds, IObject::COLLIDER_BUFFER); });
    state.counters["reported"] = ours;
    state.counters["box2d_reported"] = raw;
}
BENCHMARK(BM_OverlapBesideBox2D)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReleaseBesideBox2D(benchmark::State& state) {
    OverPile over = OverObjects(state, "releasedBeside");
    engine::Transform* t = over.object->GetTransform();
    engine::Bounds bounds = over.object->InteracteeCollider()->GetBounds();
    Beside(
        state, "ours", "box2d",
        [&] {
            t->SetPosition({over.x, kPileY, InteractiveSystem::DRAG_Z_ORDER});
            over.object->OnReleased();
        },
        [&] { benchmark::DoNotOptimize(over.raw->Overlap(bounds, IObject::COLLIDER_BUFFER)); });
    engine::AnalyticsService::Clear();
}
BENCHMARK(BM_ReleaseBesideBox2D)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
