/*
 * Owns every scene object and scene and drives the life of their components. Objects enter the
 * table through NewObject; components wake through RefreshActive or ActivateTogether, which run
 * Awake and OnEnable, and waking behaviours are registered in id-ordered lists that the frame
 * passes walk. Instantiation clones a tree inactive, copies fields through a map from originals to
 * copies, links it and then wakes it. Destroy only queues; RunDeferredDestroys later tears the
 * objects down. All of this shares the one WorldState, and callbacks may change it at nearly any
 * step, hence the index loops, copied lists and repeated checks.
 */
#include "engine/scene/World.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>
#include <map>
#include <typeindex>
#include <typeinfo>

namespace engine {
namespace {

// The id is kept beside the pointer so that binary search still works across entries whose
// behaviour has been cleared.
struct BehaviourEntry {
    int id;
    Behaviour* behaviour; // null once destroyed; compacted at the end of the frame
};

// The token tells whether the object is still alive, and must be asked before the raw pointer is
// used. The time matters only for entries in the delayed list.
struct PendingDestroy {
    TokenRef token;
    Object* object;
    double when;
};

using BehaviourList = std::vector<BehaviourEntry>; // ordered by id

// Every scene object, owned, in id order. Objects are made in id order, so each joins at the end; a
// destroyed one leaves a hole (its id kept for the search) until enough holes make a compaction pay.
// A map spent a 64-byte node on each object.
class ObjectTable {
public:
    ObjectTable() = default;
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;
    // At exit, newest first as a map frees: a template loaded after the object that holds its pack is
    // then gone before that object lets the pack (and the template's last owner) go.
    ~ObjectTable() {
        while (!slots.empty()) {
            // The object is moved out and its slot popped before it is freed at the end of the
            // pass, so its destructor never meets a half-removed last slot.
            std::unique_ptr<SceneObject> last = std::move(slots.back().object);
            slots.pop_back();
        }
    }
    void Add(std::unique_ptr<SceneObject> o) {
        // The id is read before the pointer is moved away on the next line.
        int id = o->GetInstanceID();
        slots.push_back({id, std::move(o)});
        ++live;
    }
    // Frees the object with that id, if it is held.
    void Erase(int id) {
        auto it = std::lower_bound(slots.begin(), slots.end(), id, [](const Slot& s, int v) { return s.id < v; });
        if (it == slots.end() || it->id != id || !it->object) return;
        it->object.reset();
        --live;
        // Both tests must hold: 100 live objects with 101 holes are compacted, while 10 live with
        // 60 holes are left alone. The cost of a sweep is thus spread over at least as many frees.
        if (slots.size() - live > 64 && slots.size() - live > live) Compact();
    }
    std::size_t size() const { return live; }
    bool empty() const { return live == 0; }
    // The live object with the smallest id; the table must not be empty.
    SceneObject* First() {
        while (!slots[first].object) ++first;
        return slots[first].object.get();
    }
    // The function must not create objects or free them, since either can move the slots under
    // this loop.
    template <typename F> void ForEach(F&& f) const {
        for (const Slot& s : slots)
            if (s.object) f(s.object.get());
    }

private:
    struct Slot {
        int id;
        std::unique_ptr<SceneObject> object;
    };
    void Compact() {
        std::erase_if(slots, [](const Slot& s) { return !s.object; });
        // Compaction shifts the slots down, so the old index could now lie past live objects.
        first = 0;
    }

    std::vector<Slot> slots;
    std::size_t live = 0;
    std::size_t first = 0; // no live object lies before it
};

// The lists hold plain pointers to behaviours; ownership lies with the objects in the table, so a
// behaviour must be cleared from the lists before it is freed.
struct WorldState {
    ObjectTable objects;
    BehaviourList behaviours; // every awake behaviour
    // The frame passes' own lists: not yet started, and those whose type overrides Update or LateUpdate.
    BehaviourList unstarted;
    BehaviourList updaters;
    BehaviourList lateUpdaters;
    std::size_t behaviourHoles = 0; // cleared entries in the lists above, swept once they are many
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    int nextSceneHandle = 1;
    std::vector<PendingDestroy> endOfFrame;
    std::vector<PendingDestroy> delayed;
};

WorldState& W() {
    static WorldState state;
    return state;
}

// Behaviours may wake in another order than they were made, so each is put in its place by id: 5
// goes between 3 and 9. Returns false when the id is already listed.
bool InsertById(BehaviourList& list, Behaviour* b) {
    int id = b->GetInstanceID();
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const BehaviourEntry& e, int v) { return e.id < v; });
    if (it != list.end() && it->id == id) return false;
    list.insert(it, BehaviourEntry{id, b});
    return true;
}

// Leaves a hole instead of erasing, so a frame pass walking the list by index does not skip the
// next entry.
bool ClearById(BehaviourList& list, const Behaviour* b) {
    int id = b->GetInstanceID();
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const BehaviourEntry& e, int v) { return e.id < v; });
    if (it == list.end() || it->id != id || it->behaviour != b) return false;
    it->behaviour = nullptr;
    return true;
}

void Compact(BehaviourList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const BehaviourEntry& e) { return !e.behaviour; }),
               list.end());
}

void ForSubtree(SceneObject* o, const std::function<void(SceneObject*)>& fn) {
    fn(o);
    // Children returns a copy, so the function may relink children during the walk.
    for (Transform* c : o->GetTransform()->Children()) ForSubtree(c->GetSceneObject(), fn);
}

} // namespace

// Both pointers may be null: a missing object is logged as "?", and without an exception object
// the line ends after "threw".
void LogThrown(const char* what, const Object* where, const std::exception* thrown) {
    LogLine line(LogLevel::Error);
    line << what << " of " << (where ? where->Name() : std::string("?")) << " threw";
    if (thrown) line << ": " << thrown->what();
}

SceneObject* World::NewObject(std::string name) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    auto t = std::make_unique<Transform>();
    // Marked as awake already, so WakeComponent never calls Awake on a transform.
    t->awoken = true;
    // Attached before anything else, which puts the transform at index 0; the typed searches and
    // CloneTree start at index 1 on that ground.
    o->transform = static_cast<Transform*>(o->Attach(std::move(t)));
    W().objects.Add(std::move(owned));
    return o;
}

void World::RegisterBehaviour(Behaviour* b) {
    auto& state = W();
    if (!InsertById(state.behaviours, b)) return;
    // A class that does not declare its own type shares its base's, which says nothing of its overrides.
    const TypeInfo& type = b->GetType();
    // When the type record does not match the exact class, all calls are assumed: an empty virtual
    // call costs little, a missed override would never run.
    b->frameCalls = std::type_index(typeid(*b)) == type.cppType ? type.frameCalls : std::uint8_t(kAllFrameCalls);
    // Being started only gates the frame calls; one with none has nothing to wait for, and a big
    // room's worth of them would otherwise sit in this list until the next frame.
    if (b->frameCalls)
        InsertById(state.unstarted, b);
    else
        b->started = true;
    if (b->frameCalls & kUpdateCall) InsertById(state.updaters, b);
    if (b->frameCalls & kLateUpdateCall) InsertById(state.lateUpdaters, b);
}

void World::ForgetBehaviour(Behaviour* b) {
    auto& state = W();
    // Adds one hole for each list that held the behaviour, so a single behaviour may count several
    // times.
    for (BehaviourList* list : {&state.behaviours, &state.unstarted, &state.updaters, &state.lateUpdaters})
        state.behaviourHoles += ClearById(*list, b);
}

void World::WakeComponent(SceneObject* owner, Component* c) {
    if (!c->awoken) {
        // Set before Awake runs, so a callback that leads back here for the same component does
        // not wake it twice.
        c->awoken = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) RegisterBehaviour(b);
        SafeCall("Awake", owner, [c] { c->Awake(); });
    }
    // Awake may have disabled the behaviour or hidden its object, so the conditions for OnEnable
    // are tested only now. A component woken earlier skips straight to this point when its object
    // is shown again.
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && b->IsAlive() && b->enabled && !b->enabledCalled && owner->activeInHierarchy && !c->pendingDestroy)
        CallEnable(b);
}

void World::CallEnable(Behaviour* b) {
    if (b->enabledCalled) return;
    // Set before the call, so a nested activation inside OnEnable returns at once; CallDisable
    // does the same, which keeps the two callbacks strictly paired.
    b->enabledCalled = true;
    SafeCall("OnEnable", b->GetSceneObject(), [b] { b->OnEnable(); });
}

void World::CallDisable(Behaviour* b) {
    if (!b->enabledCalled) return;
    b->enabledCalled = false;
    SafeCall("OnDisable", b->GetSceneObject(), [b] { b->OnDisable(); });
    // Stopped after the callback, so routines that OnDisable itself started end as well.
    b->StopAllRoutines();
}

void World::RefreshActive(SceneObject* o) {
    Transform* p = o->transform->Parent();
    bool parentActive = p ? p->GetSceneObject()->activeInHierarchy : true;
    bool now = o->activeSelf && parentActive && !o->isTemplate && !o->pendingDestroyNow;
    // Nothing changed here, so nothing can change below. When a parent is hidden, a child that had
    // hidden itself is already inactive and its subtree is not visited.
    if (now == o->activeInHierarchy) return;
    o->SetActiveInHierarchy(now);
    // Components may be added or removed by the callbacks: walk by index and re-check.
    for (size_t i = 0; i < o->components.size(); ++i) {
        if (o->activeInHierarchy != now) return; // a callback changed it again; that call did the rest
        Component* c = o->components[i].get();
        if (now) {
            WakeComponent(o, c);
        } else if (auto* b = dynamic_cast<Behaviour*>(c)) {
            CallDisable(b);
        }
    }
    // Callbacks may move children elsewhere, so a copy is walked and each child's parent is
    // checked again.
    for (Transform* child : o->transform->Children())
        if (child->Parent() == o->transform) RefreshActive(child->GetSceneObject());
}

void World::MoveSubtreeScene(SceneObject* object, Scene* scene) {
    ForSubtree(object, [scene](SceneObject* o) { o->scene = scene; });
}

// ---- instantiate ----

SceneObject* World::CloneTree(const SceneObject* src, CloneMap& map) {
    // Copies the structure only: names, flags, local poses and fresh components, recording each
    // original with its copy. Component fields wait for CloneWithFields.
    SceneObject* o = NewObject(src->Name());
    o->tag = src->tag;
    o->layer = src->layer;
    o->activeSelf = src->activeSelf;
    // Keeps the copy asleep while it is being built, so no callback sees a partial tree.
    o->SetActiveInHierarchy(false);
    map[src] = o;
    map[src->transform] = o->transform;
    o->transform->localPosition = src->transform->localPosition;
    o->transform->localRotation = src->transform->localRotation;
    o->transform->localScale = src->transform->localScale;
    for (size_t i = 1; i < src->components.size(); ++i) {
        const Component* c = src->components[i].get();
        if (c->pendingDestroy) continue;
        const TypeInfo& type = c->GetType();
        if (!type.factory) continue;
        // Attached directly rather than through AddComponent, so nothing is woken and no required
        // components are added beside those the original has.
        Component* copy = o->Attach(type.factory());
        if (auto* sb = dynamic_cast<const Behaviour*>(c)) {
            auto* b = static_cast<Behaviour*>(copy);
            b->enabled = sb->enabled;
            // Attach worked out the flag with the default enabled value, so it must be refreshed
            // after the original's value is set.
            b->RefreshActiveAndEnabled();
        }
        map[c] = copy;
    }
    for (Transform* child : src->transform->children) {
        SceneObject* cc = CloneTree(child->GetSceneObject(), map);
        // Linked by hand, as the local pose is already right and new transforms start stale;
        // SetParent would also read world poses and refresh the active state.
        cc->transform->parent = o->transform;
        o->transform->children.push_back(cc->transform);
    }
    return o;
}

SceneObject* World::CloneWithFields(const SceneObject* original, CloneMap& map) {
    SceneObject* root = CloneTree(original, map);
    // Fields are copied once every copy exists, so references inside the tree can follow the copy.
    for (const auto& [src, dst] : map) {
        auto* sc = dynamic_cast<const Component*>(src);
        // Skips the scene objects in the map, and the transforms, whose values CloneTree has set.
        // Copying their links would tie the copy to the original's tree.
        if (!sc || dynamic_cast<const Transform*>(sc)) continue;
        CopyFields(*sc, *static_cast<Component*>(dst), map);
    }
    return root;
}

SceneObject* World::InstantiateWithMap(const SceneObject* original, Transform* parent, bool worldPositionStays,
                                       const Vector3* position, const Quaternion* rotation, CloneMap& map) {
    if (!original || !original->IsAlive()) {
        Log::Warning("Instantiate: the original is missing");
        return nullptr;
    }
    SceneObject* root = CloneWithFields(original, map);
    Scene* scene = parent ? parent->GetSceneObject()->scene : ActiveScene();
    // Done before the root is linked, so every copied object knows its scene by the time anything
    // wakes.
    MoveSubtreeScene(root, scene);
    Transform* t = root->transform;
    if (parent) {
        t->parent = parent;
        parent->children.push_back(t);
    } else {
        scene->roots.push_back(root);
    }
    t->Changed();
    if (position && rotation) {
        // An explicit world pose wins over worldPositionStays. With neither, the copied local
        // values stand and are read relative to the new parent.
        t->SetRotation(*rotation);
        t->SetPosition(*position);
    } else if (parent && worldPositionStays) {
        // Position and rotation are taken over in world space, but the local scale stays as
        // copied, so a scaled parent changes the copy's world size.
        Vector3 pos = original->transform->Position();
        Quaternion rot = original->transform->Rotation();
        t->SetRotation(rot);
        t->SetPosition(pos);
    }
    // The whole copy counts as active before any of it wakes (as a loaded scene file does), so an Awake
    // finds the copy's children; then Awake and OnEnable run in tree order.
    root->SetActiveInHierarchy(false);
    // ActivateTogether switches its roots on by itself, so it is called only when the original
    // was; otherwise the copy would show although its source was hidden.
    if (root->activeSelf) ActivateTogether({root});
    return root;
}

SceneObject* World::Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    CloneMap map;
    return InstantiateWithMap(original, parent, worldPositionStays, nullptr, nullptr, map);
}

SceneObject* World::Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    CloneMap map;
    return InstantiateWithMap(original, parent, false, &position, &rotation, map);
}

SceneObject* World::InstantiateTemplate(const SceneObject* original) {
    if (!original || !original->IsAlive()) {
        Log::Warning("InstantiateTemplate: the original is missing");
        return nullptr;
    }
    CloneMap map;
    SceneObject* root = CloneWithFields(original, map);
    // Every node is marked, not just the root, since each is tested separately when active states
    // are refreshed.
    ForSubtree(root, [](SceneObject* o) {
        o->isTemplate = true;
        o->scene = nullptr;
    });
    root->transform->Changed();
    return root;
}

// ---- destroy ----

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        // Not marked as pending yet: the object works as usual until it is due. A delay of 2 at
        // time 10 falls due in the first pass at time 12 or later.
        W().delayed.push_back({object->Token(), object, Time::TimeSinceStart() + delay});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->pendingDestroy) return;
        // Marks the request, so a second Destroy does not queue the object again; callbacks still
        // run until the deferred pass.
        o->pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingDestroy) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("Destroy: a transform goes only with its scene object");
            return;
        }
        // From here on GetComponent passes over this component although it is still attached.
        c->pendingDestroy = true;
    }
    W().endOfFrame.push_back({object->Token(), object, 0});
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

void World::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Warning("DestroyImmediate: a transform goes only with its scene object");
        return;
    }
    SceneObject* owner = c->owner;
    if (auto* b = dynamic_cast<Behaviour*>(c)) CallDisable(b);
    // Only a component that has had Awake gets OnDestroy; one on an object that was never active
    // goes silently.
    if (c->awoken) SafeCall("OnDestroy", owner, [c] { c->OnDestroy(); });
    if (!c->IsAlive()) return;
    c->MarkDestroyed();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->RefreshActiveAndEnabled();
        // CallDisable does nothing for a behaviour that was not enabled, and OnDestroy may have
        // started routines, so they are stopped here once more.
        b->StopAllRoutines();
        ForgetBehaviour(b);
    }
    auto& list = owner->components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Taken out of the list before it is freed at the end of this block, so its destructor
        // finds the owner's list whole.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DestroyObjectNow(SceneObject* root) {
    if (!root->IsAlive() || root->pendingDestroyNow) return;
    // Disable first (OnDisable down the tree), then OnDestroy, then free.
    std::vector<SceneObject*> doomed;
    ForSubtree(root, [&](SceneObject* o) {
        // Marked over the whole subtree before any callback: a nested destroy of one of these
        // objects returns early, and RefreshActive cannot switch them on again.
        o->pendingDestroyNow = true;
        doomed.push_back(o);
    });
    // Runs every OnDisable while the tree is still linked, so handlers can reach parents and
    // siblings; OnDestroy follows in a second walk, also parents first.
    RefreshActiveForDestroy(root);
    for (SceneObject* o : doomed)
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->awoken && c->IsAlive()) SafeCall("OnDestroy", o, [c] { c->OnDestroy(); });
        }
    // Unlink the root from its parent or scene.
    Transform* t = root->transform;
    // Only the root is unlinked. The objects below keep their links, as they are all freed
    // together.
    if (t->parent) t->parent->RemoveChild(t);
    else if (Scene* s = root->scene) s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), root), s->roots.end());
    t->parent = nullptr;
    auto& state = W();
    for (SceneObject* o : doomed) {
        for (auto& c : o->components) {
            c->MarkDestroyed();
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->RefreshActiveAndEnabled();
                b->StopAllRoutines();
                ForgetBehaviour(b);
            }
        }
        // Takes the transform off the shared changed list, which would otherwise keep a pointer to
        // freed memory.
        o->transform->SetChangeTracked(false);
        o->MarkDestroyed();
    }
    // Children first, so no parent is freed while a child still points at it.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) state.objects.Erase((*it)->GetInstanceID());
}

void World::RefreshActiveForDestroy(SceneObject* o) {
    // Unlike RefreshActive, this goes on below an inactive node and does not stop when a callback
    // changes the state, so the whole subtree ends inactive.
    if (o->activeInHierarchy) {
        o->SetActiveInHierarchy(false);
        for (size_t i = 0; i < o->components.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components[i].get())) CallDisable(b);
    }
    for (Transform* child : o->transform->Children()) RefreshActiveForDestroy(child->GetSceneObject());
}

void World::RunDeferredDestroys() {
    auto& state = W();
    double now = Time::TimeSinceStart();
    // Due entries leave the delayed list first and then pass through Destroy, which queues them
    // for the loop below, so they are freed in this same pass. The token drops those that died in
    // the meantime.
    std::vector<PendingDestroy> due;
    for (auto it = state.delayed.begin(); it != state.delayed.end();) {
        if (it->when <= now) {
            due.push_back(*it);
            it = state.delayed.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due)
        if (d.token->alive) Destroy(d.object);
    // Destroys requested by OnDestroy handlers run in the same pass.
    while (!state.endOfFrame.empty()) {
        std::vector<PendingDestroy> batch;
        // The queue is swapped out because handlers may append to it; their requests form the next
        // batch.
        batch.swap(state.endOfFrame);
        for (auto& d : batch)
            if (d.token->alive) DestroyImmediate(d.object);
    }
    // Sweeping walks every behaviour of the room, so it waits until the holes are a fair share: the
    // passes skip holes, and a few bubbles going every frame would otherwise make each frame walk them all.
    if (state.behaviourHoles > 64 && state.behaviourHoles * 8 > state.behaviours.size()) {
        // Reached, for example, with 65 holes among 400 behaviours, as 65 * 8 = 520; among 1000 it
        // takes 126.
        for (BehaviourList* list : {&state.behaviours, &state.unstarted, &state.updaters, &state.lateUpdaters})
            Compact(*list);
        state.behaviourHoles = 0;
    }
}

// ---- per-frame ----

void World::RunStartsAndUpdates() {
    auto& state = W();
    auto& pending = state.unstarted;
    // Bounded by the count at entry, so Starts that keep making behaviours cannot hold the pass
    // forever; the loop's second test covers a list that shrinks.
    size_t n = pending.size();
    bool anyStarted = false;
    for (size_t i = 0; i < n && i < pending.size(); ++i) {
        Behaviour* b = pending[i].behaviour;
        if (b && b->enabledCalled && !b->started && !b->pendingDestroy) {
            // Set before the call, so Start is tried once even if it throws. It is set without a
            // Start override too, because Update and LateUpdate test it.
            b->started = true;
            anyStarted = true;
            if (b->frameCalls & kStartCall) SafeCall("Start", b->GetSceneObject(), [b] { b->Start(); });
        }
    }
    // Those not enabled yet wait for a later frame.
    if (anyStarted)
        pending.erase(std::remove_if(pending.begin(), pending.end(),
                                     [](const BehaviourEntry& e) { return !e.behaviour || e.behaviour->started; }),
                      pending.end());
    auto& list = state.updaters;
    n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i].behaviour;
        // Tested for each entry, since an earlier Update in this pass may have disabled or
        // destroyed a later behaviour.
        if (b && b->enabledCalled && b->started) SafeCall("Update", b->GetSceneObject(), [b] { b->Update(); });
    }
}

void World::RunLateUpdates() {
    auto& list = W().lateUpdaters;
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i].behaviour;
        // A behaviour with frame calls that first woke during this frame's updates is not started
        // yet, so its first LateUpdate comes after its Start in a later frame.
        if (b && b->enabledCalled && b->started) SafeCall("LateUpdate", b->GetSceneObject(), [b] { b->LateUpdate(); });
    }
}

void World::SendApplicationPause(bool paused) {
    // Walks all awake behaviours and asks only for enabled ones, so this callback can arrive
    // before Start.
    auto& list = W().behaviours;
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Behaviour* b = list[i].behaviour;
        if (b && b->enabledCalled)
            SafeCall("OnApplicationPause", b->GetSceneObject(), [b, paused] { b->OnApplicationPause(paused); });
    }
}

// ---- finding ----

std::vector<SceneObject*> World::AllObjects() {
    // A snapshot in id order that includes templates and inactive objects. The pointers are not
    // owned and go stale when their objects are freed.
    std::vector<SceneObject*> out;
    out.reserve(W().objects.size());
    W().objects.ForEach([&](SceneObject* o) { out.push_back(o); });
    return out;
}

SceneObject* World::Find(std::string_view name) {
    SceneObject* found = nullptr;
    W().objects.ForEach([&](SceneObject* o) {
        // ForEach cannot stop early, so the first hit is kept by testing found. Among equal names
        // the smallest id wins, which is the object made first.
        if (!found && !o->isTemplate && o->activeInHierarchy && o->Name() == name) found = o;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    W().objects.ForEach([&](SceneObject* o) {
        // The same rule as in Find: active, no template, and the lowest id first.
        if (!found && !o->isTemplate && o->activeInHierarchy && *o->tag == tag) found = o;
    });
    return found;
}

int World::ObjectCount() { return static_cast<int>(W().objects.size()); }

// ---- scenes ----

Scene* World::CreateScene(std::string name, int buildIndex, std::string path) {
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    s->path = std::move(path);
    // Handles start at 1 and are not reused, not even after Reset, so an old handle never matches
    // a newer scene.
    s->handle = W().nextSceneHandle++;
    Scene* raw = s.get();
    W().scenes.push_back(std::move(s));
    if (!W().active) W().active = raw;
    return raw;
}

Scene* World::ActiveScene() {
    // Made on demand, so callers get a usable scene even before any was loaded or after the last
    // was unloaded.
    if (!W().active) CreateScene("Untitled");
    return W().active;
}

void World::SetActiveScene(Scene* scene) {
    if (scene && scene->loaded) W().active = scene;
}

Scene* World::PersistentScene() {
    if (!W().persistent) {
        Scene* keepActive = W().active;
        W().persistent = CreateScene("DontDestroyOnLoad");
        // The scene that was active stays active; if there was none, the persistent scene takes
        // that place too.
        W().active = keepActive ? keepActive : W().persistent;
    }
    return W().persistent;
}

bool World::IsPersistentScene(const Scene* scene) { return scene && scene == W().persistent; }

void World::MoveObjectToScene(SceneObject* object, Scene* scene) {
    // Only roots can move, because a child shares the scene of its parent.
    if (!object || !scene || object->transform->Parent()) return;
    if (Scene* old = object->scene)
        old->roots.erase(std::remove(old->roots.begin(), old->roots.end(), object), old->roots.end());
    scene->roots.push_back(object);
    MoveSubtreeScene(object, scene);
}

void World::ActivateTogether(const std::vector<SceneObject*>& objects) {
    std::vector<std::pair<SceneObject*, TokenRef>> marked;
    std::function<void(SceneObject*)> mark = [&](SceneObject* o) {
        Transform* p = o->transform->Parent();
        bool parentActive = p ? p->GetSceneObject()->activeInHierarchy : true;
        bool now = o->activeSelf && parentActive && !o->isTemplate && !o->pendingDestroyNow;
        // Stops at the first node that stays hidden: its children would find an inactive parent
        // and stay hidden too.
        if (!now || o->activeInHierarchy) return; // an active object's subtree is already awake
        o->SetActiveInHierarchy(true);
        marked.emplace_back(o, o->Token());
        for (Transform* child : o->transform->children) mark(child->GetSceneObject());
    };
    for (SceneObject* o : objects) {
        if (!o || !o->IsAlive()) continue;
        // Only the listed objects are switched on; their descendants keep their own flags.
        o->activeSelf = true;
        mark(o);
    }
    // Callbacks may destroy or hide objects of the batch that have not woken yet: re-check each.
    for (auto& [o, token] : marked) {
        // The token is asked first, because the object itself may be freed by now.
        if (!token->alive || !o->activeInHierarchy) continue;
        for (size_t i = 0; i < o->components.size() && o->activeInHierarchy; ++i)
            WakeComponent(o, o->components[i].get());
    }
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The whole tree goes along, whichever of its objects was passed, as only a root can change
    // scene.
    SceneObject* root = object->transform->Root()->GetSceneObject();
    MoveObjectToScene(root, PersistentScene());
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    // Copied, since each destroyed root removes itself from the scene's own list.
    auto roots = scene->roots;
    for (SceneObject* o : roots)
        if (o->IsAlive()) DestroyObjectNow(o);
    scene->loaded = false;
    auto& state = W();
    // Both pointers are cleared before the scene is freed by the erase below.
    if (state.active == scene) state.active = nullptr;
    if (state.persistent == scene) state.persistent = nullptr;
    state.scenes.erase(std::remove_if(state.scenes.begin(), state.scenes.end(),
                                      [scene](const auto& s) { return s.get() == scene; }),
                       state.scenes.end());
    // Falls back to the oldest remaining scene but never to the persistent one. If none is left
    // the pointer stays null until ActiveScene makes a new scene.
    if (!state.active)
        for (auto& s : state.scenes)
            if (s.get() != state.persistent) { state.active = s.get(); break; }
}

std::vector<Scene*> World::Scenes() {
    std::vector<Scene*> out;
    for (auto& s : W().scenes) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(std::string_view name) {
    // Scenes are kept in the order they were made, so of two with one name the older is found.
    for (auto& s : W().scenes)
        if (s->name == name) return s.get();
    return nullptr;
}

void World::Reset() {
    auto& state = W();
    Routines::StopAll();
    // Roots of every scene, then templates.
    for (auto& s : std::vector<Scene*>(Scenes())) UnloadScene(s);
    while (!state.objects.empty()) {
        SceneObject* o = state.objects.First();
        // Goes through the root so a whole tree falls in one step. Each step frees at least the
        // object found, and whatever destroy handlers create is picked up by a later pass.
        DestroyObjectNow(o->transform->Root()->GetSceneObject());
    }
    for (BehaviourList* list : {&state.behaviours, &state.unstarted, &state.updaters, &state.lateUpdaters})
        list->clear();
    state.behaviourHoles = 0;
    state.endOfFrame.clear();
    state.delayed.clear();
    // Handlers running during the teardown may have made a scene again through ActiveScene, so the
    // list is emptied once more.
    state.scenes.clear();
    state.active = nullptr;
    state.persistent = nullptr;
    (void)Transform::TakeChangedTracked();
}

} // namespace engine
