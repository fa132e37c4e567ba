// The drop resolution, the timed motions and the remaining default operations of a movable object.
#include "core/interaction/IObject.h"

#include "core/util/Analytics.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/util/VectorExtension.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace {
// Plays a sound key once at volume 1 through the scene's sound-effect player.
void PlayKey(const IObject& object, const std::string& key) {
    InteractiveSystem* system = object.GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot(key, 1);
}

const std::string& NameOf(const engine::Component* c) { return c->GetSceneObject()->Name(); }

// Falls onto end by v = 0.5, bounces one unit back (up when falling) by 0.75, lands again at 1.
float EaseOutSingleBounce(float start, float end, float v) {
    float d = end - start;
    if (v < 0.5f) return start + d * (2 * v) * (2 * v);
    float s = d <= 0 ? 1.0f : -1.0f;
    float a;
    if (v < 0.75f) {
        float u = 1 - 4 * (v - 0.5f);
        a = 1 - u * u;
    } else {
        float u = 4 * (v - 0.75f);
        a = 1 - u * u;
    }
    return end + s * a;
}

// Progress per frame of the fall, and the share of the way to its first landing.
constexpr float FALL_STEP = 0.04f;
constexpr float FALL_LANDING = 0.5f;
// Height above which DropTo falls instead of sliding.
constexpr float FALL_HEIGHT = 2;

// The last resort of a drop: the main ground takes every object.
void GiveToMainGround(IObject& object) {
    InteractiveSystem* system = object.GetISystem();
    IEMainGround* ground = system ? system->mainGround.Get() : nullptr;
    if (!ground) {
        engine::Log::Warning("OnReleased: no main ground for " + NameOf(&object) + "; it stays where it is");
        return;
    }
    try {
        ground->OnHandleInteractee(&object);
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Error) << "OnReleased: the main ground failed on " << NameOf(&object) << ": "
                                                 << e.what();
    } catch (...) {
        engine::LogLine(engine::LogLevel::Error) << "OnReleased: the main ground failed on " << NameOf(&object);
    }
}
} // namespace

// ---- Drop resolution ----

void IObject::OnReleased() {
    if (isStatic) return;
    IEntity* hover = hoverInteractor.Get();
    if (hover) OnHoverExit(hover);

    engine::Ref<IEntity> taker;
    engine::Ref<IEntity> obstructor;
    try {
        hover = hoverInteractor.Get(); // OnHoverExit may have ended it
        if (hover && OnHandleInteractor(hover)) taker = hover;

        if (!taker) {
            InteractiveSystem* system = GetISystem();
            IComboSystem* combos = system ? system->ComboSystem.Get() : nullptr;
            MergerSystem* merger = system ? system->mergerSystem.Get() : nullptr;
            std::vector<engine::Ref<IEntity>> mergePartners; // in walk order
            bool combined = false;
            GetCastedInteractors([&](IEntity* e) {
                if (onReleaseFilter.IsMatch(e->id) && OnHandleInteractor(e)) {
                    // The object took e as its child (a character grabbing an item): go on.
                    if (e->GetTransform()->Parent() == GetTransform()) return true;
                    taker = e;
                    return false;
                }
                if (combos && combos->HandleCombination(this, e)) {
                    combined = true;
                    return false;
                }
                if (e->OnObstructInteractee(this)) {
                    obstructor = e;
                    return false;
                }
                // Only remembered: the merge is made once, below, so a drop makes one result at most.
                if (merger && merger->FindRecipe(this, e)) mergePartners.emplace_back(e);
                return true;
            });
            if (combined) {
                hoverInteractor = nullptr;
                return;
            }
            // A merge is only remembered while the walk goes on: a later taker wins and no merge is made.
            // The room's main ground is no such taker: it takes whatever nobody else does, and it lies
            // behind everything on the floor, so counting it would leave no merge to make there.
            // Without a taker, the partner is the last whose merge can be made: one whose result cannot
            // load changes nothing, so it must not cancel an earlier partner's good merge.
            const bool onlyTheFloor = taker && system && taker.Get() == system->mainGround.Get();
            for (auto it = mergePartners.rbegin(); (!taker || onlyTheFloor) && merger && it != mergePartners.rend(); ++it) {
                IEntity* partner = it->Get();
                if (!partner || !merger->OnMergerSystem(this, partner)) continue;
                taker = partner;
                break;
            }
        }
    } catch (const std::exception& e) {
        engine::LogLine(engine::LogLevel::Error) << "OnReleased: " << NameOf(this) << ": " << e.what();
        taker = nullptr;
        obstructor = nullptr;
    } catch (...) {
        engine::LogLine(engine::LogLevel::Error) << "OnReleased: " << NameOf(this) << ": unknown exception";
        taker = nullptr;
        obstructor = nullptr;
    }

    if (IEntity* t = taker.Get()) {
        Analytics::Builder("Interaction").Add("Interactee", NameOf(this)).Add("Interactor", NameOf(t)).Send();
        engine::Log::Info(NameOf(this) + " handled By " + NameOf(t));
        if (GetISystem()) PlayKey(*this, "release");
    } else if (IEntity* o = obstructor.Get()) {
        Analytics::Builder("Obstruction").Add("Interactee", NameOf(this)).Add("Obstructor", NameOf(o)).Send();
    } else {
        GiveToMainGround(*this);
    }
    hoverInteractor = nullptr;
}

bool IObject::OnHandleInteractor(IEntity* interactor) {
    return interactor ? interactor->OnHandleInteractee(this) : false;
}

// ---- Motions ----

void IObject::MoveTo(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction, bool isLocal) {
    if (!IsActiveAndEnabled()) {
        if (isLocal) SetLocalPosition(newPos);
        else SetPosition(newPos);
        return;
    }
    if (isLocal) SetLocalPosition(VectorExtension::SetZ(LocalPosition(), newPos.z));
    else SetPosition(VectorExtension::SetZ(Position(), newPos.z));
    StopRoutine(moveCoroutine);
    moveCoroutine = {};
    moveCoroutine = StartRoutine(MoveRoutine(newPos, std::move(lerpFunction), isLocal));
}

engine::Routine IObject::MoveRoutine(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction,
                                     bool isLocal) {
    engine::Vector3 from = isLocal ? LocalPosition() : Position();
    engine::Vector3 start{from.x, from.y, newPos.z};
    float step = 5 * engine::Time::DeltaTime();
    engine::EasingFunction function = engine::Easing::Linear;
    engine::Wait pace = engine::WaitForNextFrame();
    bool groundHit = false;
    if (lerpFunction) {
        step = lerpFunction->step;
        if (lerpFunction->function) function = lerpFunction->function;
        if (lerpFunction->wait) pace = *lerpFunction->wait;
        groundHit = lerpFunction->playGroundHitSound;
    }

    for (float alpha = 0;; alpha += step) {
        engine::Vector3 p = VectorExtension::Lerp(start, newPos, alpha, function);
        if (isLocal) SetLocalPosition(p);
        else SetPosition(p);
        if (groundHit && alpha > engine::Easing::BounceFirstContact) {
            PlayGroundHitSound();
            groundHit = false;
        } else if (alpha >= 1) {
            // Cleared first, so a move started by the callback stays the running one.
            moveCoroutine = {};
            if (lerpFunction && lerpFunction->OnFinish) lerpFunction->OnFinish(this);
            co_return;
        }
        co_await pace;
    }
}

void IObject::DropTo(float worldBotton, float zOrder) {
    engine::Vector3 target = PositionAfterSettingBottom(worldBotton);
    if (std::abs(Position().y - target.y) > FALL_HEIGHT && IsActiveAndEnabled()) {
        StopRoutine(moveCoroutine);
        moveCoroutine = {};
        moveCoroutine = StartRoutine(FallFromAbove(target.x, target.y, zOrder));
    } else {
        MoveTo({target.x, target.y, zOrder}, nullptr, false);
    }
}

engine::Routine IObject::FallFromAbove(float x, float y, float zOrder) {
    engine::Vector3 start = Position();
    bool groundHit = true;
    for (float v = 0;;) {
        if (groundHit && v > FALL_LANDING) {
            PlayGroundHitSound();
            groundHit = false;
        }
        float nx = EaseOutSingleBounce(start.x, x, v < FALL_LANDING ? v : 1);
        float ny = EaseOutSingleBounce(start.y, y, v);
        SetPosition({nx, ny, zOrder});
        if (v == 1) break;
        v = std::min(v + FALL_STEP, 1.0f);
        co_await engine::WaitForNextFrame();
    }
    moveCoroutine = {};
}

engine::Routine IObject::ResetPosition(float timeToWait) {
    if (isStatic) {
        co_await engine::WaitForNextFrame();
        co_return;
    }
    std::vector<engine::Ref<engine::SpriteRenderer>> hidden;
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->SetEnabled(false);
        hidden.emplace_back(r);
    }
    engine::Ref<engine::Collider2D> touch = TouchCollider();
    engine::Ref<engine::BoxCollider2D> main = MainCollider();
    if (touch) touch->SetEnabled(false);
    if (main) main->SetEnabled(false);
    SetPosition(StartPosition());

    co_await engine::WaitForSeconds(timeToWait);

    for (const auto& r : hidden)
        if (r) r->SetEnabled(true);
    if (touch) touch->SetEnabled(true);
    if (main) main->SetEnabled(true);
    SetParent(nullptr, nullptr);
    OnReleased();
}

// ---- Default operations ----

void IObject::DestroySceneObject() { engine::World::Destroy(GetSceneObject()); }

void IObject::PlayGroundHitSound() { PlayKey(*this, "groundHit"); }

void IObject::PlayPickSound() { PlayKey(*this, "pick up"); }

bool IObject::OnDump() { return false; }

bool IObject::OnBackButton() { return false; }

bool IObject::OnTap(engine::Vector2 worldPos, int pointerId) { return false; }

// ---- Record ----

engine::Json IObject::ToJSON(engine::Json node) {
    InteractiveSystem* system = GetISystem();
    // An object placed in the scene by hand comes with the scene; it is never saved at the top level.
    if (prefabGuid.empty() && system && GetTransform()->Parent() == system->GetTransform()) return node;
    if (!node.is_object()) node = engine::Json::object();
    engine::Vector3 p = GetTransform()->Position();
    engine::Quaternion r = GetTransform()->Rotation();
    engine::Json rot = engine::Json::array();
    auto& q = rot.get_ref<engine::Json::array_t&>();
    q.reserve(4);
    for (float c : {r.x, r.y, r.z, r.w}) q.emplace_back(c);
    // A room saves every object each time it is left: a fresh record takes its keys in order without
    // a search or a regrowth per key.
    auto& fields = node.get_ref<engine::Json::object_t&>();
    const bool fresh = fields.empty();
    fields.reserve(fields.size() + 10);
    auto set = [&](const char* key, engine::Json value) {
        if (fresh) fields.emplace_back(key, std::move(value));
        else node[key] = std::move(value);
    };
    set("name", GetSceneObject()->Name());
    set("guid", prefabGuid);
    set("path", path);
    set("pos_x", engine::NumberText::FormatFloat(p.x));
    set("pos_y", engine::NumberText::FormatFloat(p.y));
    set("pos_z", engine::NumberText::FormatFloat(p.z));
    set("rot", std::move(rot));
    return node;
}

void IObject::FromJSON(const engine::Json& node) {}
