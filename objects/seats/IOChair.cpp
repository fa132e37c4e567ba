/*
 * Implements seats that hold a thing by parenting it and moving it to a holding point. In the
 * chair, Seat stores the sitter in child and raises sitting; OnChildRemoved undoes both, and
 * IUpdate calls it when a sitter vanished without a removal. The small table and the vibrating
 * chair build on that state, while the space toilet leaves it alone. Saving writes the sitter's
 * record under "child", and FromJSON rebuilds the sitter and has it sit down through
 * OnHandleInteractor.
 */
#include "objects/seats/IOChair.h"

#include "core/ports/PaletteItem.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"
#include "objects/taps/RestPoint.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOChair, ENGINE_FIELD(characterOnly) ENGINE_FIELD(restPoint) ENGINE_FIELD(child)
                             ENGINE_FIELD(animator)
                             // Template data: a seat in a furniture wrapper is not picked up on its own.
                             b.Field("isStatic", static_cast<bool Self::*>(&Self::isStatic));)
ENGINE_REGISTER(IOSmallTable)
ENGINE_REGISTER(IOAnimatedChair, ENGINE_FIELD(anim) ENGINE_FIELD(VibrationSound) ENGINE_FIELD(audioS))
ENGINE_REGISTER(SpaceToilet, ENGINE_FIELD(_animator))

namespace Seats {

bool IsSelfOrAncestor(const IEntity* entity, const IObject* candidate) {
    if (!entity || !candidate) return false;
    const engine::Transform* mine = candidate->GetTransform();
    // The walk starts at the entity's own transform, so an entity also counts as its own ancestor;
    // it ends at the root, which has no parent.
    for (const engine::Transform* t = entity->GetTransform(); t; t = t->Parent())
        if (t == mine) return true;
    return false;
}

engine::Vector3 HoldingTarget(engine::Vector3 point, const IObject* thing) {
    engine::Vector3 target = point;
    // A null thing or one without a RestPoint gets the point unchanged. For a point (2, 1, -0.1)
    // and an offset of (0.5, 0.25) the target is (1.5, 0.75, -0.1), which brings the rest point
    // onto the holding point.
    if (const RestPoint* rest = thing ? thing->GetSceneObject()->GetComponent<RestPoint>() : nullptr) {
        target.x -= rest->restPoint.x;
        target.y -= rest->restPoint.y;
    }
    return target;
}

} // namespace Seats

void IOChair::Init() {
    id = ID::CHAIR;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::BOUNDARIES, ID::GAP});
    animator = GetSceneObject()->GetComponent<engine::Animator>();
}

bool IOChair::OnHandleInteractee(IObject* interactee) {
    if (!interactee || child) return false;
    if (characterOnly && interactee->id != ID::CHARACTER) return false;
    // The seat stands on the thing (or on what holds it): holding it would make a loop.
    if (Seats::IsSelfOrAncestor(this, interactee)) return false;
    Seat(interactee);
    if (animator) animator->SetTrigger("chair occupied");
    return true;
}

void IOChair::Seat(IObject* interactee) {
    interactee->SetParent(this);
    child = interactee;
    // Remembers the sitter apart from child, because child turns null by itself when the sitter is
    // destroyed and IUpdate needs the difference to notice it.
    sitting = true;
    interactee->MoveTo(Seats::HoldingTarget(restPoint, interactee), nullptr, true);
}

void IOChair::OnChildRemoved(IEntity* removed) {
    // The call from IUpdate passes null, which equals the emptied child; the cast below then gives
    // null and no transform is reset.
    if (removed == child.Get()) {
        child = nullptr;
        sitting = false;
        if (auto* thing = dynamic_cast<IObject*>(removed)) {
            thing->SetLocalRotation(engine::Quaternion::Identity());
            thing->SetLocalScale({1, 1, 1});
        }
    }
    if (animator) animator->SetTrigger("idle");
}

void IOChair::IUpdate() {
    IObject::IUpdate();
    if (sitting && !child) {
        sitting = false;
        // The call is virtual, so a derived seat's own departure runs too: the vibrating chair
        // stops its sound here.
        OnChildRemoved(nullptr);
    }
}

engine::Json IOChair::ToJSON(engine::Json node) {
    IObject* thing = child.Get();
    // A seat saved while its record still waits for registration hands that record back, so the
    // sitter is not lost.
    if (const engine::Json& kept = waiting.Entry("child"); !thing && kept.is_object())
        return engine::Json{{"child", kept}};
    // The characters' placement puts palette objects back; a record here would bring them twice.
    if (!thing || dynamic_cast<PaletteItem*>(thing)) return node;
    engine::Json record = engine::Json::object();
    record["child"] = thing->ToJSON(engine::Json());
    return record;
}

void IOChair::OnRegistered() {
    IObject::OnRegistered();
    waiting.Read(*this);
}

void IOChair::FromJSON(const engine::Json& node) {
    const engine::Json& record = engine::json::Get(node, "child");
    if (!record.is_object() || waiting.Keep(*this, node)) return;
    InteractiveSystem* system = GetISystem();
    IObject* created = system ? system->GenerateIObject(record) : nullptr;
    if (!created) {
        engine::Log::Warning(GetSceneObject()->Name() + ": the thing on the seat (" +
                             engine::json::AsString(engine::json::Get(record, "guid")) +
                             ") cannot be rebuilt; the seat stays free");
        return;
    }
    // Held in a Ref, so that a thing destroyed while it reads its record tests false below instead
    // of being used.
    engine::Ref<IObject> thing(created);
    created->FromJSON(record);
    // Its release where it was saved may already have sat it here.
    if (thing && thing.Get() != child.Get()) thing->OnHandleInteractor(this);
}

IObject* IOChair::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IObject::OnPointerDown(worldPoint, pointerId);
}

// ---- Small table ----

void IOSmallTable::Init() {
    IOChair::Init();
    onReleaseFilter.AddInteractors({ID::GROUNDSURFACE, ID::GAP});
}

void IOSmallTable::OnChildRemoved(IEntity* removed) {
    // Replaces the chair's version without calling it, so the thing leaves with its rotation and
    // scale as they are and "idle" is not triggered.
    if (removed == child.Get()) {
        child = nullptr;
        sitting = false;
    }
}

void IOSmallTable::OnSelected() {
    IOChair::OnSelected();
    // Comes after the base selection so that the collider ends up enabled whatever that step did
    // to it.
    if (engine::BoxCollider2D* box = MainCollider()) box->SetEnabled(true);
}

// ---- Vibrating chair ----

void IOAnimatedChair::Init() {
    IOChair::Init();
    anim = GetSceneObject()->GetComponent<engine::Animator>();
    engine::AudioSource* source = GetSceneObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    audioS = source;
}

bool IOAnimatedChair::OnHandleInteractee(IObject* interactee) {
    // The base decides first: a refused thing starts neither the shaking nor the sound.
    if (!IOChair::OnHandleInteractee(interactee)) return false;
    if (anim) anim->Play("anim1");
    if (engine::AudioSource* source = audioS.Get()) {
        source->Stop();
        // Cleared before the lookup, so a missing sound manager or clip leaves the chair silent;
        // the sitting still counts and true is returned.
        source->clip = nullptr;
        InteractiveSystem* system = GetISystem();
        SoundManager* audio = system ? system->Audio() : nullptr;
        if (auto clip = audio ? audio->GetAudioClip(VibrationSound.Key) : nullptr) {
            source->clip = clip;
            source->loop = VibrationSound.Loop();
            source->SetVolume(VibrationSound.volume);
            source->Play();
        }
    }
    return true;
}

void IOAnimatedChair::OnChildRemoved(IEntity* removed) {
    IOChair::OnChildRemoved(removed);
    if (anim) anim->Play("anim0");
    if (engine::AudioSource* source = audioS.Get()) source->Stop();
}

// ---- Space toilet ----

void SpaceToilet::Init() { IOChair::Init(); }

bool SpaceToilet::OnHandleInteractee(IObject* interactee) {
    if (!interactee || Seats::IsSelfOrAncestor(this, interactee)) return false;
    // Not kept as child: it takes any number of things and none is written.
    interactee->SetParent(this);
    interactee->MoveTo(Seats::HoldingTarget(restPoint, interactee), nullptr, true);
    return true;
}

void SpaceToilet::OnChildRemoved(IEntity* removed) {
    // The removed entity is not compared with child, because this seat does not track what it
    // took.
    if (_animator) _animator->Play("flush");
}
