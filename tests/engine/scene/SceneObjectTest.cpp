/*
 * Checks scene objects, their components and transforms, the handles that point at them and the
 * copying of trees. A typical test builds a small tree, changes something, and compares either the
 * callbacks that Recorder lists or what a handle, a search or a transform then returns.
 * AddComponent on an active object runs Awake and OnEnable at once, while Start, Update,
 * LateUpdate and a deferred destroy wait for Step, so tests clear the list after their set-up. The
 * component types carry registered fields where copying has to reproduce them. The
 * ObjectHandleTest cases need no scene and work on bare objects.
 */
#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>

using namespace engine;
using testing::ElementsAre;

namespace {

// Shared by the recorders rather than kept in them, so an OnDestroy entry can still be read after
// its component is freed.
std::vector<std::string> calls;

class Recorder : public Behaviour {
    ENGINE_COMPONENT(Recorder, Behaviour)
public:
    // Registered below, so a copy made by Instantiate logs under the copied label from its Awake
    // on.
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER(Recorder, ENGINE_FIELD(label))

class Marker : public Component {
    ENGINE_COMPONENT(Marker, Component)
public:
    int value = 0;
};
ENGINE_REGISTER(Marker, ENGINE_FIELD(value))

// Needs a Marker on its object before it wakes.
class NeedsMarker : public Behaviour {
    ENGINE_COMPONENT(NeedsMarker, Behaviour)
public:
    bool sawMarker = false;
    void Awake() override { sawMarker = GetComponent<Marker>() != nullptr; }
};
ENGINE_REGISTER(NeedsMarker, ENGINE_REQUIRE(Marker))

enum class Mood { Calm, Happy };
ENGINE_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Happy, "Happy"})

struct Item {
    int count = 0;
    Ref<SceneObject> where;
    // Lists the struct's fields so that copying can reach the handle inside an Item, even when the
    // items sit in a vector.
    ENGINE_STRUCT_FIELDS(Item, ENGINE_FIELD(count) ENGINE_FIELD(where))
};

// Holds references in several shapes that copying has to follow: a handle to an object, one to a
// component, handles in a vector, and handles inside structs in a vector. The field hidden is not
// registered and shows what happens to such a field in a copy.
class Linker : public Behaviour {
    ENGINE_COMPONENT(Linker, Behaviour)
public:
    Ref<SceneObject> target;
    Ref<Marker> marker;
    std::vector<Ref<SceneObject>> many;
    std::vector<Item> items;
    Mood mood = Mood::Calm;
    Vector3 offset;
    std::string hidden = "not a field";
};
ENGINE_REGISTER(Linker, ENGINE_FIELD(target) ENGINE_FIELD(marker) ENGINE_FIELD(many) ENGINE_FIELD(items)
                            ENGINE_FIELD(mood) ENGINE_FIELD(offset))

class DestroysOther : public Behaviour {
    ENGINE_COMPONENT(DestroysOther, Behaviour)
public:
    Ref<SceneObject> victim;
    // Runs in the frames after the destroy too; the handle is empty by then, so World::Destroy is
    // called with null.
    void Update() override { World::Destroy(victim.Get()); }
};
ENGINE_REGISTER(DestroysOther, ENGINE_FIELD(victim))

class Thrower : public Behaviour {
    ENGINE_COMPONENT(Thrower, Behaviour)
public:
    void Update() override { throw std::runtime_error("boom"); }
};
ENGINE_REGISTER(Thrower)

// Looks for an active Marker below it when it wakes.
class FindsChildMarker : public Behaviour {
    ENGINE_COMPONENT(FindsChildMarker, Behaviour)
public:
    Marker* found = nullptr;
    // The false leaves out inactive objects, so a child's Marker is found only if that child is
    // already active when this object wakes.
    void Awake() override { found = GetSceneObject()->GetComponentInChildren<Marker>(false); }
};
ENGINE_REGISTER(FindsChildMarker)

// Notes, as it is enabled, whether another behaviour reads as active and enabled.
class PeerWatcher : public Behaviour {
    ENGINE_COMPONENT(PeerWatcher, Behaviour)
public:
    Behaviour* peer = nullptr;
    bool sawPeerActive = false;
    // peer is set after AddComponent, so it is still null if the component is added to an active
    // object; hence the null test first.
    void OnEnable() override { sawPeerActive = peer && peer->IsActiveAndEnabled(); }
};
ENGINE_REGISTER(PeerWatcher)

// An interface mixed in behind the component's own base, so its part lies at an offset.
class Wavable {
public:
    virtual ~Wavable() = default;
    virtual int Wave() const = 0;
    int waves = 0;
};

class Waver : public Marker, public Wavable {
    ENGINE_COMPONENT(Waver, Marker)
public:
    // Reads value from the Marker part while called through a Wavable pointer, so the right sum
    // shows that the pointer was adjusted properly.
    int Wave() const override { return value + 1; }
};
ENGINE_REGISTER(Waver)

class SceneObjectTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        calls.clear();
    }
};

} // namespace

TEST_F(SceneObjectTest, LifecycleRunsInOrder) {
    auto* o = Make("a");
    o->AddComponent<Recorder>();
    EXPECT_THAT(calls, ElementsAre("r.Awake", "r.OnEnable"));
    calls.clear();
    Step(2);
    // Start comes once, just before the first Update; the second frame brings Update and
    // LateUpdate alone.
    EXPECT_THAT(calls, ElementsAre("r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"));
    calls.clear();
    World::Destroy(o);
    EXPECT_TRUE(calls.empty()) << "destroy waits for the end of the frame";
    Step();
    // The doomed object still gets its last frame in full, and OnDisable comes before OnDestroy
    // once that is over.
    EXPECT_THAT(calls, ElementsAre("r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(SceneObjectTest, EnableAndDisableFollowTheActiveStateDownTheTree) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent->GetTransform());
    auto* grandchild = Make("grandchild", child->GetTransform());
    child->AddComponent<Recorder>()->label = "c"; // label set after Awake: Awake logs "r"
    // A component added to an inactive object does not wake. The label is therefore in place
    // before Awake, and the later entry reads "g.Awake", not "r.Awake".
    grandchild->SetActive(false);
    grandchild->AddComponent<Recorder>()->label = "g";
    calls.clear();

    parent->SetActive(false);
    EXPECT_THAT(calls, ElementsAre("c.OnDisable"));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    calls.clear();
    parent->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("c.OnEnable")) << "an inactive grandchild stays asleep";

    calls.clear();
    grandchild->SetActive(true);
    EXPECT_THAT(calls, ElementsAre("g.Awake", "g.OnEnable"));

    calls.clear();
    child->GetComponent<Recorder>()->SetEnabled(false);
    Step();
    // Being enabled belongs to the single component: with the recorder on child switched off, the
    // one on grandchild below it still runs. The disabled one gets neither Start nor Update.
    EXPECT_THAT(calls, ElementsAre("c.OnDisable", "g.Start", "g.Update", "g.LateUpdate"));
}

// The active-and-enabled flag is kept, not worked out on each ask: after every kind of change it reads
// as enabled, alive and active in the hierarchy together do.
TEST_F(SceneObjectTest, ActiveAndEnabledFollowsEveryChange) {
    auto* root = Make("root");
    auto* child = Make("child", root->GetTransform());
    auto* off = Make("off");
    off->SetActive(false);
    std::vector<Behaviour*> all = {root->AddComponent<Recorder>(), child->AddComponent<Recorder>(),
                                   off->AddComponent<Recorder>()};
    // Index 1 is the child's recorder. The pointer stays good while the vector grows, since
    // push_back may move the vector's elements but not the components they point at.
    Behaviour* b = all[1];
    auto* tmpl = SceneObject::CreateTemplate("template");
    all.push_back(tmpl->AddComponent<Recorder>());
    // Works the expected value out afresh from its three parts and compares it with the kept flag.
    // It reads through the pointers in the vector, so a freed component has to be taken out before
    // the next check.
    auto check = [&](const char* after) {
        for (Behaviour* x : all)
            EXPECT_EQ(x->IsActiveAndEnabled(), x->Enabled() && x->IsAlive() && x->GetSceneObject()->ActiveInHierarchy())
                << x->GetSceneObject()->Name() << " after " << after;
    };
    // The rows build on one another, so their order matters. The child's recorder is disabled
    // below a hidden root, for example: showing the root must leave it inactive, and the enable in
    // the row after that must bring it back.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"the root hidden", [&] { root->SetActive(false); }},
        {"a disable below a hidden root", [&] { b->SetEnabled(false); }},
        {"the root shown", [&] { root->SetActive(true); }},
        {"the enable", [&] { b->SetEnabled(true); }},
        {"a move under a hidden object", [&] { child->GetTransform()->SetParent(off->GetTransform()); }},
        {"that object shown", [&] { off->SetActive(true); }},
        {"a move back", [&] { child->GetTransform()->SetParent(root->GetTransform()); }},
        {"copies made", [&] {
             SceneObject* copy = World::Instantiate(root);
             for (Behaviour* x : copy->GetComponentsInChildren<Behaviour>(true)) all.push_back(x);
             SceneObject* fromTemplate = World::Instantiate(tmpl);
             all.push_back(fromTemplate->GetComponent<Recorder>());
         }},
        {"a disable of a copy's object", [&] { all.back()->GetSceneObject()->SetActive(false); }},
        {"a destroy that waits for the frame's end", [&] { World::Destroy(all[0]); }},
        {"a frame", [&] {
             Step();
             // World::Destroy was given a component and not its object, so one entry goes; the
             // child's recorder lives on and is still checked.
             all.erase(all.begin()); // destroyed and freed
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        check(what);
    }

    // Everything on an object counts as active before the first of its OnEnable calls runs.
    auto* pair = Make("pair");
    pair->SetActive(false);
    // The watcher is added before its peer, so its OnEnable runs before the peer's. It can see the
    // peer as active only if the flags of the whole object were set beforehand.
    auto* watcher = pair->AddComponent<PeerWatcher>();
    watcher->peer = pair->AddComponent<Recorder>();
    pair->SetActive(true);
    EXPECT_TRUE(watcher->sawPeerActive);
}

// A move marks the moved node's subtree stale, visiting only the children read since; every world
// position follows every move, whatever was read in between.
TEST_F(SceneObjectTest, WorldPositionsFollowEveryMoveAboveWhateverWasReadBetween) {
    SceneObject* chain[4] = {Make("a")};
    for (int i = 1; i < 4; ++i) {
        chain[i] = Make(std::string(1, char('a' + i)), chain[i - 1]->GetTransform());
        chain[i]->GetTransform()->SetLocalScale({2, 2, 2}); // doubles the offsets of the level below
    }
    // A second child of b without an offset of its own, so it must stand where b stands. It is
    // read once in 50 steps, which leaves it unread over many moves while the chain beside it is
    // read often.
    auto* side = Make("side", chain[1]->GetTransform());
    // Level a keeps scale 1 and the others have 2, so the products above them are 1, 1, 2 and 4; a
    // level's own scale does not move it. With local x of 1, 2, 3 and 1, the world x of d is 1 + 2
    // + 6 + 4 = 13.
    const float factor[4] = {1, 1, 2, 4}; // the scale above each level
    Vector3 local[4] = {};
    unsigned seed = 7;
    // A fixed seed gives the same moves in each run, so a failing step can be repeated. The
    // product wraps modulo 2^32, which unsigned arithmetic allows, and the division keeps the
    // upper 16 bits, as the low bits of such a generator repeat quickly. From 7 the seed becomes
    // 3429651764, its upper half is 52332, and next(4) gives 0.
    auto next = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int step = 0; step < 400; ++step) {
        int at = int(next(4));
        if (next(2)) {
            // Whole numbers from 0 to 8. Times the factors they add up to 64 at most, which float
            // holds exactly, so the comparison below can be EXPECT_EQ and needs no tolerance.
            local[at] = {float(next(9)), float(next(9)), 0};
            chain[at]->GetTransform()->SetLocalPosition(local[at]);
        } else {
            float x = 0, y = 0;
            // The model's own answer, built without the transforms: level i adds its local offset
            // times the scale above it. Levels below the one asked do not count.
            for (int i = 0; i <= at; ++i) {
                x += local[i].x * factor[i];
                y += local[i].y * factor[i];
            }
            Vector3 got = chain[at]->GetTransform()->Position();
            EXPECT_EQ(got.x, x) << "level " << at << " at step " << step;
            EXPECT_EQ(got.y, y) << "level " << at << " at step " << step;
        }
        if (step % 50 == 0) EXPECT_EQ(side->GetTransform()->Position().x, chain[1]->GetTransform()->Position().x);
    }
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDisables) {
    auto* off = Make("off");
    off->SetActive(false);
    auto* o = Make("o");
    o->AddComponent<Recorder>();
    calls.clear();
    // The move alone changes the state: o stays active itself, but its new parent is not, so its
    // recorder must hear of it at once, without a Step.
    o->GetTransform()->SetParent(off->GetTransform());
    EXPECT_THAT(calls, ElementsAre("r.OnDisable"));
}

TEST_F(SceneObjectTest, HandlesReadEmptyAfterTheDeferredDestroy) {
    auto* o = Make("o");
    auto* child = Make("child", o->GetTransform());
    auto* marker = child->AddComponent<Marker>();
    Ref<SceneObject> ref(o);
    Ref<SceneObject> childRef(child);
    Ref<Marker> markerRef(marker);

    World::Destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Step();
    // Destroying o takes its child and the child's marker along, though no one asked for them by
    // name.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    // Dangling means empty because the target died, as opposed to empty because nothing was set.
    EXPECT_TRUE(ref.IsDangling());
    EXPECT_EQ(World::Find("child"), nullptr);
}

// The shared alive flag is made only when a handle first asks for it; a late handle still reads dead.
TEST(ObjectHandleTest, HandlesReadEmptyWhetherTakenBeforeOrAfterTheDestroy) {
    // The three objects that die cover three ways: a handle taken before MarkDestroyed, one taken
    // after it, and, in the scope below, an object that simply goes away without that call.
    Object early, late, kept;
    Ref<Object> before(&early);
    early.MarkDestroyed();
    late.MarkDestroyed();
    Ref<Object> after(&late);
    Ref<Object> gone;
    {
        Object scoped;
        gone.Reset(&scoped);
        EXPECT_TRUE(gone);
    }
    for (const Ref<Object>* r : {&before, &after, &gone}) {
        EXPECT_FALSE(*r);
        EXPECT_TRUE(r->IsDangling());
    }
    EXPECT_FALSE(late.IsAlive());
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_EQ(Ref<Object>(&kept).Get(), &kept);
}

// The alive flag is counted by hand: every copy, move and reassignment must keep exactly one count
// each, or the flag is freed under a live handle (or never), which the sanitizer build reports.
TEST(ObjectHandleTest, CopiesMovesAndReassignmentsShareOneFlagThatOutlivesTheObject) {
    Ref<Object> copied, moved, reassigned;
    // On the heap, so that it can be deleted while handles to it remain.
    auto* target = new Object();
    Object other;
    {
        Ref<Object> first(target);
        copied = first;
        Ref<Object> temp(first);
        moved = std::move(temp);
        // Holds a count on other's flag for a moment, so the next assignment must give that one
        // back as well as take one on the target's.
        reassigned = Ref<Object>(&other);
        reassigned = first;
        EXPECT_EQ(temp.Get(), nullptr) << "a moved-from handle is empty";
    }
    // The handle first is gone with its scope and temp was empty, which leaves these three of the
    // four that pointed at the target.
    for (const Ref<Object>* r : {&copied, &moved, &reassigned}) EXPECT_EQ(r->Get(), target);
    // No handle to other is left at this point, yet the object lives, so a new handle must still
    // find it alive.
    EXPECT_EQ(Ref<Object>(&other).Get(), &other);
    target->MarkDestroyed();
    delete target;
    // Letting one handle go must leave the flag to the other two, which are read after the
    // object's memory is freed.
    copied.Reset();
    EXPECT_FALSE(copied.IsDangling()) << "reset to nothing";
    for (const Ref<Object>* r : {&moved, &reassigned}) {
        EXPECT_EQ(r->Get(), nullptr);
        EXPECT_TRUE(r->IsDangling());
    }
}

TEST_F(SceneObjectTest, DestroyDuringAnotherUpdateIsSafe) {
    auto* victim = Make("victim");
    victim->AddComponent<Recorder>();
    auto* killer = Make("killer");
    killer->AddComponent<DestroysOther>()->victim = victim;
    Step(3); // sanitizers catch any use after free
    EXPECT_EQ(World::Find("victim"), nullptr);
}

TEST_F(SceneObjectTest, DestroyAfterADelay) {
    auto* o = Make("o");
    Ref<SceneObject> ref(o);
    World::Destroy(o, 0.5f);
    // The checks at about 0.45 s and 0.55 s leave room on both sides of the 0.5 s limit, since
    // time moves in whole frames.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneObjectTest, RequiredComponentIsAddedBeforeTheCreationHook) {
    auto* o = Make("o");
    auto* n = o->AddComponent<NeedsMarker>();
    // Awake wrote this inside AddComponent, so true means that the Marker was there by then.
    EXPECT_TRUE(n->sawMarker);
    EXPECT_EQ(o->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneObjectTest, InstanceIdsAscendInCreationOrder) {
    auto* a = Make("a");
    auto* b = Make("b");
    auto* m = b->AddComponent<Marker>();
    EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
    // The Transform is made along with its object, so a component added afterwards must have a
    // higher id.
    EXPECT_LT(b->GetTransform()->GetInstanceID(), m->GetInstanceID());
}

TEST_F(SceneObjectTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheTree) {
    auto* outside = Make("outside");
    auto* root = SceneObject::CreateTemplate("cup");
    auto* handle = SceneObject::Create("handle");
    handle->GetTransform()->SetParent(root->GetTransform(), false);
    handle->GetTransform()->SetLocalPosition({1, 2, 0});
    handle->SetTag("Grip");
    handle->SetLayer(9);
    auto* marker = handle->AddComponent<Marker>();
    marker->value = 7;
    auto* linker = root->AddComponent<Linker>();
    linker->target = handle;
    linker->marker = marker;
    // One reference into the tree and one out of it, in the same vector: the first must be turned
    // towards the copied handle, the second must stay. The items below repeat this inside a
    // struct.
    linker->many = {handle, outside};
    linker->items = {Item{3, handle}, Item{4, outside}};
    linker->mood = Mood::Happy;
    linker->offset = {1, 2, 3};
    linker->hidden = "changed";
    linker->SetEnabled(false);
    auto* rec = root->AddComponent<Recorder>();
    rec->label = "copy";
    calls.clear();

    SceneObject* copy = World::Instantiate(root, Vector3{5, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTemplate());
    // The label already reads "copy" in Awake, so the fields are filled in before the copy wakes.
    EXPECT_THAT(calls, ElementsAre("copy.Awake", "copy.OnEnable")) << "templates never woke; the copy does";
    auto* l = copy->GetComponent<Linker>();
    Transform* copiedHandle = copy->GetTransform()->Find("handle");
    ASSERT_NE(copiedHandle, nullptr);
    EXPECT_EQ(l->target.Get(), copiedHandle->GetSceneObject());
    EXPECT_EQ(l->marker.Get(), copiedHandle->GetSceneObject()->GetComponent<Marker>());
    EXPECT_EQ(l->marker->value, 7);
    ASSERT_EQ(l->many.size(), 2u);
    EXPECT_EQ(l->many[0].Get(), copiedHandle->GetSceneObject());
    EXPECT_EQ(l->many[1].Get(), outside) << "references outside the tree are kept";
    EXPECT_EQ(l->items[0].where.Get(), copiedHandle->GetSceneObject());
    EXPECT_EQ(l->items[1].where.Get(), outside);
    EXPECT_EQ(l->items[1].count, 4);
    EXPECT_EQ(l->mood, Mood::Happy);
    EXPECT_EQ(l->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(l->hidden, "not a field") << "only registered fields are copied";
    EXPECT_FALSE(l->Enabled());
    EXPECT_EQ(copiedHandle->GetSceneObject()->Tag(), "Grip");
    EXPECT_EQ(copiedHandle->GetSceneObject()->Layer(), 9);
    // The copied root stands at (5, 0, 0) without a turn, and the handle's local (1, 2, 0) adds to
    // that.
    EXPECT_EQ(copiedHandle->Position(), (Vector3{6, 2, 0}));
    EXPECT_EQ(linker->target.Get(), handle) << "the original is untouched";
}

TEST_F(SceneObjectTest, InstantiateALiveComponentUnderAParent) {
    auto* parent = Make("parent", nullptr, {10, 0, 0});
    auto* o = Make("o", nullptr, {1, 1, 0});
    o->AddComponent<Marker>()->value = 2;
    // Given a component, Instantiate copies the object it sits on and returns the matching
    // component of the copy.
    Marker* copy = World::Instantiate(o->GetComponent<Marker>(), parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 2);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    // The source's (1, 1, 0) becomes the local position below the parent at (10, 0, 0); had the
    // world position been kept, x would read 1.
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{11, 1, 0}));
}

TEST_F(SceneObjectTest, ATemplateCopyIsATemplateInNoSceneThatNeverWakes) {
    SceneObject* original = SceneObject::CreateTemplate("doll");
    original->AddComponent<Recorder>()->label = "doll";
    SceneObject* hand = SceneObject::CreateTemplate("hand");
    hand->GetTransform()->SetParent(original->GetTransform(), false);
    original->AddComponent<Linker>()->target = hand;
    calls.clear();

    SceneObject* copy = World::InstantiateTemplate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsTemplate());
    EXPECT_EQ(copy->GetScene(), nullptr);
    ASSERT_EQ(copy->GetTransform()->ChildCount(), 1);
    SceneObject* copiedHand = copy->GetTransform()->GetChild(0)->GetSceneObject();
    EXPECT_TRUE(copiedHand->IsTemplate());
    EXPECT_EQ(copy->GetComponent<Linker>()->target.Get(), copiedHand) << "references follow the copy";
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "doll");
    Step(2);
    EXPECT_TRUE(calls.empty()) << "a template copy never wakes or updates";
    // The true takes in inactive objects as well, so not even the wider search turns up a
    // template.
    EXPECT_EQ(World::FindObjectOfType<Recorder>(true), nullptr);

    Recorder* live = World::Instantiate(copy->GetComponent<Recorder>());
    EXPECT_FALSE(live->GetSceneObject()->IsTemplate());
    // The list was empty up to the call above, so its first entry comes from the new live copy.
    EXPECT_EQ(calls.front(), "doll.Awake") << "copies of it are live as copies of any template";
}

TEST_F(SceneObjectTest, ReparentKeepsTheWorldTransformOrTheLocalOne) {
    auto* parent = Make("parent", nullptr, {10, 5, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* o = Make("o", nullptr, {1, 0, 0});

    // To stay in place, the local values must undo the parent. (1, 0) less (10, 5) is (-9, -5),
    // turned back by 90 degrees (-5, 9), and halved (-2.5, 4.5). The local scale becomes 0.5 in
    // the same way, for a world scale of 1.
    o->GetTransform()->SetParent(parent->GetTransform(), true);
    Vector3 p = o->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(o->GetTransform()->LossyScale().x, 1, 1e-5);

    auto* k = Make("k", nullptr, {1, 0, 0});
    // Here the local values stay and the object moves: (1, 0) doubled is (2, 0), turned (0, 2),
    // and with the parent's place (10, 7).
    k->GetTransform()->SetParent(parent->GetTransform(), false);
    p = k->GetTransform()->Position();
    EXPECT_NEAR(p.x, 10, 1e-4) << "local (1,0) turned by 90 degrees and doubled";
    EXPECT_NEAR(p.y, 7, 1e-4);
}

TEST_F(SceneObjectTest, TreeQueries) {
    auto* root = Make("root");
    auto* a = Make("a", root->GetTransform());
    auto* b = Make("b", a->GetTransform());
    auto* c = Make("c", root->GetTransform());
    b->SetActive(false);
    b->AddComponent<Marker>()->value = 1;
    c->AddComponent<Marker>()->value = 2;

    // Paths start below the object asked, so root's own name is not part of them.
    EXPECT_EQ(root->GetTransform()->Find("a/b"), b->GetTransform()) << "inactive children are found by path";
    EXPECT_EQ(root->GetTransform()->Find("a/x"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 2) << "inactive skipped";
    // The search goes down through a to b before it comes to c, so b's marker wins as soon as
    // inactive objects count.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->value, 1) << "depth first in child order";
    // The search upwards begins with b itself. That object is inactive, hence the true.
    EXPECT_EQ(b->GetComponentInParent<Marker>(true)->value, 1);
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 1);
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform()->GetChild(0), c->GetTransform());
    EXPECT_TRUE(b->GetTransform()->IsChildOf(root->GetTransform()));
    EXPECT_FALSE(root->GetTransform()->IsChildOf(b->GetTransform()));
    EXPECT_EQ(b->GetTransform()->Root(), root->GetTransform());
}

// Tags are kept once per text: setting one object's tag leaves the others' as they were.
TEST_F(SceneObjectTest, EachObjectKeepsItsOwnTag) {
    auto* a = Make("a");
    auto* b = Make("b");
    a->SetTag("Player");
    EXPECT_EQ(b->Tag(), "Untagged");
    b->SetTag("Player");
    // Both objects hold the text "Player" here. The change must point a at another entry; writing
    // into the shared text would alter b's tag too.
    a->SetTag("Enemy");
    EXPECT_EQ(b->Tag(), "Player");
    EXPECT_TRUE(a->CompareTag("Enemy"));
    EXPECT_FALSE(b->CompareTag("Enemy"));
    EXPECT_EQ(World::FindWithTag("Enemy"), a);
    EXPECT_EQ(World::FindWithTag("Player"), b);
}

// The world rotation is worked out from the parents on each ask, so a parent's turn shows at once below.
TEST_F(SceneObjectTest, WorldRotationFollowsEveryTurnAbove) {
    auto* root = Make("root");
    auto* mid = Make("mid", root->GetTransform());
    auto* leaf = Make("leaf", mid->GetTransform());
    mid->GetTransform()->SetLocalEulerAngles({0, 0, 15});
    leaf->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    // 15 + 10. Read before the root turns, so that a value held over from here would show as 25
    // instead of 55 further down.
    EXPECT_NEAR(leaf->GetTransform()->EulerAngles().z, 25, 1e-3);
    root->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    EXPECT_NEAR(leaf->GetTransform()->EulerAngles().z, 55, 1e-3);
    // A direction takes the turn alone, no position: (1, 0, 0) turned by 55 degrees is about
    // (0.574, 0.819).
    Vector3 right = leaf->GetTransform()->TransformDirection({1, 0, 0});
    EXPECT_NEAR(right.x, std::cos(55 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(right.y, std::sin(55 * 3.14159265f / 180), 1e-4);
    // Sets the world rotation, so the local one has to make up the difference: 30 + 15 come from
    // above, which leaves 90 - 45 = 45.
    leaf->GetTransform()->SetRotation(Quaternion::Euler({0, 0, 90}));
    EXPECT_NEAR(leaf->GetTransform()->LocalEulerAngles().z, 45, 1e-3);
}

TEST_F(SceneObjectTest, ChangeTrackingListsMovedTransformsOnce) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent->GetTransform());
    child->GetTransform()->SetChangeTracked(true);
    (void)Transform::TakeChangedTracked();
    // A move marks the children read since the last one, so this read makes sure that the parent's
    // move reaches the child. Entries from the set-up were taken off the list just before.
    child->GetTransform()->Position();
    parent->GetTransform()->SetLocalPosition({1, 0, 0});
    parent->GetTransform()->SetLocalPosition({2, 0, 0});
    auto changed = Transform::TakeChangedTracked();
    // The child is listed once although its parent moved twice; the parent, which is not tracked,
    // is not listed.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], child->GetTransform());
    EXPECT_EQ(child->GetTransform()->Position().x, 2);
}

TEST_F(SceneObjectTest, ExceptionInACallbackIsLoggedAndGoesNoFurther) {
    auto* bad = Make("bad");
    bad->AddComponent<Thrower>();
    auto* good = Make("good");
    good->AddComponent<Recorder>();
    calls.clear();
    LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Update of bad threw: boom"));
    // The recorder gets its full frame although another object's Update threw in the same one.
    EXPECT_THAT(calls, ElementsAre("r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(SceneObjectTest, AnInstantiatedTreeIsActiveBeforeItsRootWakes) {
    auto* root = SceneObject::CreateTemplate("room");
    auto* child = SceneObject::Create("ground");
    child->GetTransform()->SetParent(root->GetTransform(), false);
    child->AddComponent<Marker>();
    root->AddComponent<FindsChildMarker>();

    SceneObject* copy = World::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    // Must be the Marker of the copy's own child. The root's Awake searches active objects alone,
    // so the child has to be in place, active and complete with its component before that call.
    EXPECT_EQ(copy->GetComponent<FindsChildMarker>()->found,
              copy->GetTransform()->Find("ground")->GetSceneObject()->GetComponent<Marker>());
}

TEST_F(SceneObjectTest, AComponentSearchFindsAnInterfaceAtItsOffsetEveryTimeAndNothingElse) {
    auto* a = SceneObject::Create("a");
    auto* b = SceneObject::Create("b");
    a->AddComponent<Marker>();
    // In a the Waver follows a plain Marker, in b it is the first one added. What the search
    // remembers about the type must therefore not depend on a position in the list.
    Waver* first = a->AddComponent<Waver>();
    Waver* second = b->AddComponent<Waver>();
    first->value = 1, second->value = 5;
    // The second and later searches answer from what the first learnt of the type.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The static_cast shifts the address to the Wavable part, which is what the search has to
        // return; the address of the Waver itself would be wrong.
        ASSERT_EQ(a->GetComponent<Wavable>(), static_cast<Wavable*>(first));
        ASSERT_EQ(b->GetComponent<Wavable>(), static_cast<Wavable*>(second));
        EXPECT_EQ(b->GetComponent<Wavable>()->Wave(), 6);
        // Index 1, since the object already has a component at 0 before the first one is added.
        EXPECT_EQ(a->GetComponent<Marker>(), a->Components()[1].get()) << "the plain marker comes first";
        EXPECT_EQ(a->GetComponents<Wavable>().size(), 1u);
        // A Waver is a Marker too, so this search counts both components, while the one for
        // Wavable counts one.
        EXPECT_EQ(a->GetComponents<Marker>().size(), 2u);
        EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    }
}
