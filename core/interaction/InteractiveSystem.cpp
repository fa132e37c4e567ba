#include "core/interaction/InteractiveSystem.h"

#include "core/ports/CoreAssets.h"
#include "core/interaction/IInputSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>

ENGINE_REGISTER(InteractiveSystem, ENGINE_FIELD(scrollingListner) ENGINE_FIELD(multilevelCameraTracks) ENGINE_FIELD(CharScale)
                ENGINE_FIELD(mainGround) ENGINE_FIELD(ComboSystem) ENGINE_FIELD(mergerSystem) ENGINE_FIELD(creator))

namespace {
// Depth of the camera: in front of everything in the scene.
constexpr float kCameraZ = -50;

// The key under which value sits in map, found by key first and by value when the key has gone
// (a collider destroyed before its owner).
template <typename Map, typename T> typename Map::iterator FindEntry(Map& map, int key, const T* value) {
    auto it = map.find(key);
    if (it != map.end() && it->second.Get() == value) return it;
    return std::find_if(map.begin(), map.end(), [value](const auto& entry) { return entry.second.Get() == value; });
}

// A key is taken only by a live entry.
template <typename Map> bool Taken(const Map& map, int key) {
    auto it = map.find(key);
    return it != map.end() && it->second;
}

void LogInitFailure(const IEntity* iEntity, const std::string& what) {
    engine::Log::Error("!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!" +
                       iEntity->GetSceneObject()->Name());
    engine::Log::Error(what);
}
} // namespace

void InteractiveSystem::RegisterIEntity(IEntity* iEntity) {
    if (!iEntity) return;
    int key = iEntity->GetInstanceID();
    if (key == IEntity::EMPTY) {
        engine::LogLine(engine::LogLevel::Warning) << "RegisterIEntity: " << iEntity->GetSceneObject()->Name()
                                                   << " has no main collider";
        return;
    }
    if (Taken(iEntities, key)) return;
    engine::Ref<IEntity> alive(iEntity);
    InitIEntity(iEntity, key);
    if (!alive) return; // its Init destroyed it
    iEntities[key] = iEntity;
    iEntity->OnRegistered();
}

bool InteractiveSystem::InitIEntity(IEntity* iEntity, int instanceID) {
    if (!iEntity) return false;
    int key = instanceID == IEntity::EMPTY ? iEntity->GetInstanceID() : instanceID;
    try {
        if (!Taken(initializedEntities, key)) {
            iEntity->Init();
            initializedEntities[key] = iEntity;
        }
        if (iSystemHandler) iSystemHandler->InitIEntity(iEntity);
        return true;
    } catch (const std::exception& e) {
        LogInitFailure(iEntity, e.what());
    } catch (...) {
        LogInitFailure(iEntity, "unknown exception");
    }
    return false;
}

void InteractiveSystem::UnRegisterIEntity(IEntity* iEntity) {
    if (!iEntity) return;
    auto it = FindEntry(iEntities, iEntity->GetInstanceID(), iEntity);
    if (it == iEntities.end()) return;
    iEntities.erase(it);
    iEntity->OnUnRegistered();
}

void InteractiveSystem::RegisterIObject(IObject* iObject) {
    if (!iObject) return;
    int key = iObject->GetTouchableInstanceID();
    if (key == IEntity::EMPTY) {
        engine::LogLine(engine::LogLevel::Warning) << "RegisterIObject: " << iObject->GetSceneObject()->Name()
                                                   << " has no touch collider";
        return;
    }
    if (!Taken(iObjects, key)) {
        iObjects[key] = iObject;
        ++iObjectsVersion;
        bool ownUpdate = iObject->HasOwnIUpdate();
        if (ownUpdate || iObject->IsSelected()) AddIUpdater(key, iObject, ownUpdate);
        else RemoveIUpdater(key); // the dead object this key belonged to
    }
}

void InteractiveSystem::UnRegisterIObject(IObject* iObject) {
    if (!iObject) return;
    auto it = FindEntry(iObjects, iObject->GetTouchableInstanceID(), iObject);
    if (it != iObjects.end()) {
        RemoveIUpdater(it->first);
        iObjects.erase(it);
        ++iObjectsVersion;
    }
}

void InteractiveSystem::KeepUpdating(IObject* iObject) {
    if (iObject && IsRegistered(iObject)) {
        int key = iObject->GetTouchableInstanceID();
        auto it = std::lower_bound(iUpdaters.begin(), iUpdaters.end(), key,
                                   [](const IUpdater& u, int k) { return u.key < k; });
        if (it == iUpdaters.end() || it->key != key || it->object.Get() != iObject)
            AddIUpdater(key, iObject, iObject->HasOwnIUpdate());
    }
}

void InteractiveSystem::AddIUpdater(int key, IObject* iObject, bool ownUpdate) {
    auto it = std::lower_bound(iUpdaters.begin(), iUpdaters.end(), key,
                               [](const IUpdater& u, int k) { return u.key < k; });
    if (it != iUpdaters.end() && it->key == key) *it = {key, ownUpdate, iObject};
    else iUpdaters.insert(it, {key, ownUpdate, iObject});
    ++iUpdatersVersion;
}

void InteractiveSystem::RemoveIUpdater(int key) {
    auto it = std::lower_bound(iUpdaters.begin(), iUpdaters.end(), key,
                               [](const IUpdater& u, int k) { return u.key < k; });
    if (it == iUpdaters.end() || it->key != key) return;
    iUpdaters.erase(it);
    ++iUpdatersVersion;
}

void InteractiveSystem::RegisterTouchCollider(engine::Collider2D* touchCollider, IObject* iObject) {
    if (!touchCollider || !iObject) return;
    int key = touchCollider->GetInstanceID();
    if (!Taken(touchColliders, key)) touchColliders[key] = iObject;
}

void InteractiveSystem::UnRegisterTouchCollider(engine::Collider2D* touchCollider) {
    if (touchCollider) touchColliders.erase(touchCollider->GetInstanceID());
}

IEntity* InteractiveSystem::GetIEntityByInstanceId(int instanceId) const {
    auto it = iEntities.find(instanceId);
    return it == iEntities.end() ? nullptr : it->second.Get();
}

engine::Routine InteractiveSystem::FetchAll() {
    // A snapshot of handles: an entity's Init may add, remove or destroy others while this walks.
    std::vector<engine::Ref<IEntity>> entities;
    for (IEntity* e : GetSceneObject()->GetComponentsInChildren<IEntity>(false)) entities.emplace_back(e);
    for (const auto& e : entities)
        if (IEntity* entity = e.Get()) entity->SetISystem(this);
    co_return;
}

engine::Routine InteractiveSystem::StartIObjects() {
    std::vector<engine::Ref<IObject>> objects;
    for (const auto& [key, o] : iObjects)
        if (o) objects.push_back(o);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(b) < 0; });
    // An object that left the scene during the walk (destroyed, unregistered) is no longer settled;
    // one that joined during it waits for the next pass.
    for (const auto& o : objects)
        if (IObject* object = o.Get(); object && IsRegistered(object)) object->OnReleased();
    co_return;
}

bool InteractiveSystem::IsRegistered(const IObject* iObject) const {
    auto it = iObjects.find(iObject->GetTouchableInstanceID());
    return it != iObjects.end() && it->second.Get() == iObject;
}

bool InteractiveSystem::IsPlayMode() const { return iSystemHandler && iSystemHandler == &gameplay; }

bool InteractiveSystem::IsCreateMode() const { return iSystemHandler && iSystemHandler == &creator; }

bool InteractiveSystem::IsInsideCamera(engine::Vector3 position) const {
    float half = cameraSize.x / 2;
    return position.x > cameraPosition.x - half && position.x < cameraPosition.x + half;
}

void InteractiveSystem::StartPanning() {
    // The room is shown from 20 units to the right back to where the child stands; the scroller
    // clamps the ends to the room.
    if (IOScrollingObject* scroller = scrollingListner.Get()) scroller->StartPanning(cameraPosition.x + 20, cameraPosition.x);
}

engine::Vector3 InteractiveSystem::UpdateCamera(engine::Vector3 position) const {
    if (IOScrollingObject* scroller = scrollingListner.Get())
        return {scroller->camPosition.x, scroller->camPosition.y, kCameraZ};
    return {position.x, position.y, kCameraZ};
}

namespace {
void CollectTransforms(engine::Transform* t, std::vector<engine::Transform*>& out) {
    out.push_back(t);
    for (engine::Transform* child : t->Children()) CollectTransforms(child, out);
}
} // namespace

std::vector<engine::Transform*> InteractiveSystem::GetChildTransforms(engine::Transform* parentTransform) {
    std::vector<engine::Transform*> result;
    if (parentTransform) CollectTransforms(parentTransform, result);
    return result;
}

// ---- Dropping: one saved object rebuilt ----

namespace {
// A coordinate written as number text (or as a number); NaN when missing or not a number.
float Coordinate(const engine::Json& node, const char* key) {
    return engine::json::AsFloat(engine::json::Get(node, key), std::nanf(""));
}

// [x, y, z, w] or {"x", "y", "z", "w"}; the identity rotation otherwise.
engine::Quaternion RotationOf(const engine::Json& rot) {
    using engine::json::AsFloat;
    using engine::json::Get;
    if (rot.is_array() && rot.size() == 4)
        return {AsFloat(rot[0]), AsFloat(rot[1]), AsFloat(rot[2]), AsFloat(rot[3], 1)};
    if (rot.is_object())
        return {AsFloat(Get(rot, "x")), AsFloat(Get(rot, "y")), AsFloat(Get(rot, "z")), AsFloat(Get(rot, "w"), 1)};
    return engine::Quaternion::Identity();
}
} // namespace

IObject* InteractiveSystem::GenerateIObject(const engine::Json& node) {
    if (recordsLeft == 0) return nullptr;
    std::string guid = engine::json::AsString(engine::json::Get(node, "guid"));
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> prefab = guid.empty() || !assets ? nullptr : assets->LoadTemplateByGUID(guid);
    IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
    if (!original) {
        engine::Log::Warning(guid + " Not found \n JSON : " + engine::json::Dump(node));
        return nullptr;
    }
    engine::Vector3 position{Coordinate(node, "pos_x"), Coordinate(node, "pos_y"), Coordinate(node, "pos_z")};
    if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) {
        engine::Log::Warning(guid + " has no position \n JSON : " + engine::json::Dump(node));
        return nullptr;
    }
    IObject* object = engine::World::Instantiate(original, position, RotationOf(engine::json::Get(node, "rot")),
                                                 GetTransform());
    if (!object) return nullptr;
    object->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    if (recordsLeft > 0 && --recordsLeft == 0)
        engine::LogLine(engine::LogLevel::Warning) << "LoadAll: " << sceneId << ".json holds more than " << maxRoomRecords
                                                   << " records; the rest are kept as they are";
    object->SetISystem(this);
    object->OnReleased();
    return object;
}

void InteractiveSystem::SpawnBubble(engine::Vector3 position) {
    engine::ParticleSystem* emitter = bubbleSpawner.Get();
    if (!emitter) return;
    emitParams.position = position; // underwater emitters simulate in world space
    emitter->Emit(emitParams, 1);
}

// Touch input, the frame update and the pause.

namespace {
// The camera is put back when it strays further than 1e-5 from where the system placed it.
constexpr float kCameraTolerance = 9.9999994e-11f;
} // namespace

InteractiveSystem::~InteractiveSystem() {
    engine::Input::Router().Remove(this);
    std::erase(enabledSystems, this);
}

namespace {
// The area of a system's room (its box) when the world point lies in it.
std::optional<float> RoomAreaAt(const InteractiveSystem& system, engine::Vector2 world) {
    const auto* box = system.GetSceneObject()->GetComponent<engine::BoxCollider2D>();
    if (!box || !box->Enabled()) return std::nullopt;
    engine::Bounds b = box->GetBounds();
    if (world.x < b.min().x || world.x > b.max().x || world.y < b.min().y || world.y > b.max().y) return std::nullopt;
    return b.size().x * b.size().y;
}
} // namespace

bool InteractiveSystem::IsOwnPress(engine::Vector2 screen) const {
    if (enabledSystems.size() < 2) return true;
    // The point the child touched in the view it sees.
    engine::Camera* seen = engine::Camera::Main();
    if (!seen) seen = camera.Get();
    if (!seen) return true;
    engine::Vector3 p = seen->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector2 world{p.x, p.y};
    // A thing under the finger wins over empty room (a room's arrow drawn over the loft); between
    // equals, the smaller room that holds the point (the loft inside the nursery).
    const bool mine = iInputSystem->HasObjectAt(screen);
    const std::optional<float> own = RoomAreaAt(*this, world);
    for (const InteractiveSystem* other : enabledSystems) {
        if (other == this || !other->iInputSystem) continue;
        const bool theirs = other->iInputSystem->HasObjectAt(screen);
        if (theirs != mine) {
            if (theirs) return false;
            continue;
        }
        std::optional<float> area = RoomAreaAt(*other, world);
        if (area && (!own || *area < *own)) return false;
    }
    return true;
}

void InteractiveSystem::SetInputSystem(std::unique_ptr<IInputSystem> inputSystem) {
    iInputSystem = std::move(inputSystem);
    SetPointerInput(iInputSystem.get());
}

std::unique_ptr<IInputSystem> InteractiveSystem::TakeInputSystem() {
    SetPointerInput(nullptr);
    return std::move(iInputSystem);
}

bool InteractiveSystem::OnPointerDown(engine::PointerEventData& eventData) {
    if (!iInputSystem || !IsOwnPress(eventData.position)) return false;
    iInputSystem->OnPointerDown(eventData);
    return true;
}

void InteractiveSystem::OnDrag(engine::PointerEventData& eventData) {
    if (iInputSystem) iInputSystem->OnDrag(eventData);
}

void InteractiveSystem::OnPointerUp(engine::PointerEventData& eventData) {
    if (iInputSystem) iInputSystem->OnPointerUp(eventData);
}

void InteractiveSystem::Update() {
    // Only the objects with work are walked, in key order. An object's update may register or
    // unregister others: after such a change the walk goes on by key, so one that joins with a greater
    // key is updated in this pass, one with a smaller key next frame. A held object that was let go
    // leaves the list after its last update.
    for (std::size_t i = 0; i < iUpdaters.size();) {
        int key = iUpdaters[i].key;
        unsigned version = iUpdatersVersion;
        IObject* object = iUpdaters[i].object.Get();
        if (object) object->IUpdate();
        if (iUpdatersVersion != version) {
            i = std::upper_bound(iUpdaters.begin(), iUpdaters.end(), key,
                                 [](int k, const IUpdater& u) { return k < u.key; }) - iUpdaters.begin();
        } else if (!object || (!iUpdaters[i].ownUpdate && !object->IsSelected())) {
            iUpdaters.erase(iUpdaters.begin() + static_cast<std::ptrdiff_t>(i));
            ++iUpdatersVersion;
        } else {
            ++i;
        }
    }
    if (IOScrollingObject* scroller = scrollingListner.Get()) scroller->IUpdate();
    if (iSystemHandler) cameraPosition = iSystemHandler->UpdateCamera(cameraPosition);
    else cameraPosition = UpdateCamera(cameraPosition);
    if (engine::Camera* cam = camera.Get()) {
        engine::Transform* t = cam->GetTransform();
        if ((t->LocalPosition() - cameraPosition).SqrMagnitude() >= kCameraTolerance) t->SetLocalPosition(cameraPosition);
    }
}

void InteractiveSystem::OnApplicationPause(bool paused) {
    if (paused && iInputSystem) iInputSystem->OnPause();
}

void InteractiveSystem::OnEnable() {
    engine::Input::Router().Add(this, ROUTER_PRIORITY);
    if (std::find(enabledSystems.begin(), enabledSystems.end(), this) == enabledSystems.end()) enabledSystems.push_back(this);
}

void InteractiveSystem::OnDisable() {
    engine::Input::Router().Remove(this);
    std::erase(enabledSystems, this);
}
