#include "objects/containers/IOContainer.h"

#include "core/interaction/ChildRecords.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Easing.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(IOContainer, ENGINE_FIELD(MatchWidth) ENGINE_FIELD(MatchHeight) ENGINE_FIELD(MatchArea)
                                 ENGINE_FIELD(pickSound) ENGINE_FIELD(dropSound) ENGINE_FIELD(slot))

IOContainer::~IOContainer() = default;

engine::Transform* IOContainer::Slot() const {
    if (engine::Transform* s = slot.Get()) return s;
    return GetTransform();
}

void IOContainer::PlayKey(const std::string& key) const {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot(key, 1);
}

void IOContainer::Init() {
    if (isStatic) return;
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) {
        pickSound = audio->GetAudioKey(pickSound, "book impact");
        dropSound = audio->GetAudioKey(dropSound, "light object drop impact");
    }
}

bool IOContainer::OnHandleInteractee(IObject* interactee) {
    // A box never takes what holds it: the parent chain would close on itself.
    if (!interactee || interactee == this || GetTransform()->IsChildOf(interactee->GetTransform())) return false;
    engine::Vector3 size = interactee->InteracteeCollider() ? interactee->InteracteeCollider()->GetBounds().size()
                                                             : engine::Vector3{interactee->Width(), interactee->Height(), 0};
    const float width = Width(), height = Height();
    if (MatchHeight && height < size.y) return false;
    if (MatchWidth && width < size.x) return false;
    if (MatchArea && width * height < size.x * size.y) return false;
    // Sticking out sideways is refused even with every match flag off; there is no vertical bound.
    if (interactee->Left() < Left() || interactee->Right() > Right()) return false;

    engine::Transform* holder = Slot();
    interactee->SetParent(this, holder);
    engine::Vector3 local = interactee->LocalPosition();
    interactee->SetLocalPosition({local.x, local.y, 0});

    const engine::Vector3 slotPosition = holder->Position();
    engine::Vector3 target = interactee->PositionAfterSettingBottom(slotPosition.y);
    target.z = slotPosition.z;
    // Let go inside the box it slides down; from above it falls in with a bounce.
    std::shared_ptr<LerpFunction> motion =
        interactee->Bottom() < Top()
            ? LerpFunction::GetLerpFunction(engine::Easing::Linear, engine::Time::DeltaTime() * 5)
            : LerpFunction::GetLerpFunction(engine::Easing::EaseOutBounce, engine::Time::DeltaTime());
    interactee->MoveTo(target, motion);
    Child.emplace_back(interactee);

    // Applied at every take, so the raises add up: the first arrival ends furthest back.
    std::vector<engine::Transform*> held = holder->Children();
    for (size_t k = 0; k < held.size(); ++k) {
        engine::Transform* t = held[held.size() - 1 - k];
        engine::Vector3 p = t->Position();
        t->SetPosition({p.x, p.y, p.z + static_cast<float>(k) * DEPTH_STEP});
    }
    return true;
}

void IOContainer::OnChildRemoved(IEntity* child) {
    auto* object = dynamic_cast<IObject*>(child);
    if (!object) return;
    std::erase_if(Child, [object](const engine::Ref<IObject>& held) { return held.Get() == object; });
}

engine::Json IOContainer::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    // A box of the scene itself (no template guid) still writes what it holds.
    if (!record.is_object()) record = engine::Json::object();
    record["name"] = GetSceneObject()->Name();
    engine::Json children = engine::Json::array();
    engine::Transform* holder = Slot();
    for (const engine::Ref<IObject>& held : Child) {
        IObject* object = held.Get();
        // Destroyed, our own object, or moved away without a parent change: not held any more.
        if (!object || object->GetSceneObject() == GetSceneObject() || object->GetTransform()->Parent() != holder)
            continue;
        engine::Json childRecord = object->ToJSON(engine::Json());
        if (!childRecord.is_null()) children.push_back(std::move(childRecord));
    }
    for (const engine::Json& kept : unrestoredChildren) children.push_back(kept);
    waiting.AppendChildrenTo(children);
    record["children"] = std::move(children);
    return record;
}

void IOContainer::OnRegistered() {
    IObject::OnRegistered();
    waiting.Read(*this);
}

void IOContainer::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    if (node.is_null() || waiting.Keep(*this, node)) return;
    unrestoredChildren.clear();
    const engine::Json& children = engine::json::Get(node, "children");
    if (!children.is_array() || children.empty()) return;
    InteractiveSystem* system = GetISystem();
    engine::Transform* holder = Slot();
    ChildRecords::Rebuild(
        system, children,
        [this, holder](IObject* made, const engine::Json& entry) {
            engine::Ref<IObject> object(made);
            object->SetParent(this, holder);
            // The rebuild dropped it where it was made; it stays exactly where it was saved instead.
            object->StopAllRoutines();
            object->SetPosition({engine::json::AsFloat(engine::json::Get(entry, "pos_x")),
                                 engine::json::AsFloat(engine::json::Get(entry, "pos_y")),
                                 engine::json::AsFloat(engine::json::Get(entry, "pos_z"))});
            // Its release where it was made may have brought it here already.
            if (std::none_of(Child.begin(), Child.end(), [&](const engine::Ref<IObject>& held) { return held == object; }))
                Child.push_back(object);
            object->FromJSON(entry);
        },
        [this](const engine::Json& entry) {
            // A missing template, or the room's rebuild limit: logged by the system, kept as it is.
            if (entry.is_object() && !engine::json::AsString(engine::json::Get(entry, "guid")).empty())
                unrestoredChildren.push_back(entry);
        });
}

IObject* IOContainer::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (isStatic) return nullptr;
    for (const engine::Ref<IObject>& held : Child)
        if (IObject* object = held.Get(); object && object->IsOverlapPoint(worldPoint)) return nullptr;
    if (!pickSound.empty()) PlayKey(pickSound);
    return IObject::OnPointerDown(worldPoint, pointerId);
}

void IOContainer::PlayGroundHitSound() { PlayKey(dropSound); }
