/*
 * Runs the ladle's tilting, scooping and pouring from what the spoon overlaps. While the ladle is
 * held, each update queries physics, sorts the hits and walks the entities found, tilting the soup
 * and starting timed routines. Those routines run across frames, so the filling and removing flags
 * keep a second one of the same kind from starting. The liquidColor field links the two: a scoop
 * sets it, a pour needs it and clears it.
 */
#include "worlds/themed/monster_house/IOLadle.h"

#include "worlds/themed/monster_house/IELadleStand.h"
#include "worlds/themed/monster_house/IOCookingPot.h"

#include "objects/liquids/IOGlass.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOLadle, "MonsterHouse::IOLadle", MonsterHouse_IOLadle)

namespace {
// Multiplying on the right turns the transform about its own z axis, on top of its present
// rotation.
void TurnZ(engine::Transform* t, float degrees) { t->SetRotation(t->Rotation() * engine::Quaternion::FromEulerZ(degrees)); }
} // namespace

void IOLadle::Init() {
    IOLiquidCarrier::Init();
    id = ID::LADLE;
    onReleaseFilter.AddInteractors({ID::LADLE_STAND});
    startRot = GetTransform()->Rotation();
    engine::Transform* spoon = GetTransform()->Find("spoonCollider");
    spoonCollider = spoon ? spoon->GetSceneObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
    // Triggers as well as solid colliders: the main colliders of glasses and pots are solid.
    contactFilterC = engine::ContactFilter2D{};
    contactFilterC.useTriggers = true;
    if (engine::SpriteRenderer* soup = filler.Get()) startRotFiller = soup->GetTransform()->Rotation();
}

void IOLadle::Tilt(float degrees) {
    tilted = true;
    if (engine::SpriteRenderer* soup = filler.Get()) {
        // Saved before the turn, because Straighten restores this rotation instead of turning
        // back; that way it undoes 20 and 90 degrees alike.
        currentRot = soup->GetTransform()->Rotation();
        TurnZ(soup->GetTransform(), degrees);
    }
}

void IOLadle::Straighten() {
    tilted = false;
    if (engine::SpriteRenderer* soup = filler.Get()) soup->GetTransform()->SetRotation(currentRot);
}

IObject* IOLadle::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dynamic_cast<IELadleStand*>(Parent())) {
        TurnZ(GetTransform(), TAKE_TURN);
        if (engine::SpriteRenderer* soup = filler.Get()) currentRot = soup->GetTransform()->Rotation();
    }
    return IOLiquidCarrier::OnPointerDown(worldPoint, pointerId);
}

IObject* IOLadle::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    // Straightening comes before the carrier's release, so a rotation set during the release is
    // not overwritten with currentRot.
    if (tilted) Straighten();
    return IOLiquidCarrier::OnPointerUp(worldPoint, pointerId);
}

void IOLadle::SortHits() {
    const int count = std::clamp(colliderCount, 0, SPOON_RESULTS);
    if (count < 2) return;
    // The spoon's place in the ladle against the hits' places in the world: it only ever orders hits
    // of nearly the same depth, nearest first.
    const engine::Vector3 spoon = spoonCollider ? spoonCollider->GetTransform()->LocalPosition() : engine::Vector3{};
    std::vector<float> depth(static_cast<size_t>(count)), distance(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 at = collidersC[static_cast<size_t>(i)]->GetTransform()->Position();
        depth[static_cast<size_t>(i)] = at.z;
        distance[static_cast<size_t>(i)] = (at - spoon).SqrMagnitude();
    }
    auto sortRun = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            for (int j = i + 1; j <= to; ++j)
                if (distance[static_cast<size_t>(j)] < distance[static_cast<size_t>(i)]) {
                    std::swap(distance[static_cast<size_t>(i)], distance[static_cast<size_t>(j)]);
                    std::swap(collidersC[static_cast<size_t>(i)], collidersC[static_cast<size_t>(j)]);
                }
    };
    // Runs are cut by the depths as reported, so sorting one run never moves where the next starts.
    int start = 0;
    // The loop goes one past the last hit so that the final run is closed as well.
    for (int i = 1; i <= count; ++i) {
        // Each hit is compared with the one before it, so a run can span more than SAME_DEPTH.
        // Depths 0, 0.05, 0.1 and 0.3 give one run of the first three (0.1 is below 0.12) and
        // leave the last alone (0.3 is not below 0.17).
        const bool joins = i < count && depth[static_cast<size_t>(i)] < depth[static_cast<size_t>(i - 1)] + SAME_DEPTH;
        if (joins) continue;
        if (i - 1 > start) sortRun(start, i - 1);
        start = i;
    }
}

std::vector<engine::Ref<IEntity>> IOLadle::GetInteractors() {
    std::vector<engine::Ref<IEntity>> found;
    InteractiveSystem* system = GetISystem();
    engine::BoxCollider2D* spoon = spoonCollider.Get();
    // Reset before the early return, since IUpdate compares its counter with this number.
    colliderCount = 0;
    if (!system || !spoon) return found;
    colliderCount = engine::Physics2D::OverlapCollider(spoon, contactFilterC, collidersC.data(), SPOON_RESULTS);
    SortHits();
    // Colliders that belong to no registered entity are skipped, so the result can be shorter than
    // colliderCount.
    for (int i = 0; i < colliderCount; ++i)
        if (IEntity* entity = system->GetIEntityByInstanceId(collidersC[static_cast<size_t>(i)]->GetInstanceID()))
            found.emplace_back(entity);
    return found;
}

void IOLadle::IUpdate() {
    IOLiquidCarrier::IUpdate();
    if (!IsSelected()) return;
    for (const engine::Ref<IEntity>& ref : GetInteractors()) {
        IEntity* entity = ref.Get();
        if (!entity) continue;
        if (entity->id == ID::GLASS || entity->id == ID::COOKING_POT) {
            // A tilt is not replaced by another: going straight from a glass to the stand keeps
            // the 20 degrees until the soup straightens.
            if (!tilted) Tilt(TILT);
            alreadyTilted = true;
            if (auto* glass = dynamic_cast<IOGlass*>(entity)) {
                if (!removing && !IsEmptyColor(liquidColor)) StartRoutine(PourInto(engine::Ref<IOGlass>(glass)));
            } else if (auto* pot = dynamic_cast<IOCookingPot*>(entity); pot && !filling) {
                StartRoutine(ScoopFrom(engine::Ref<IOCookingPot>(pot)));
            }
        } else if (entity->id == ID::LADLE_STAND) {
            if (!tilted) Tilt(STAND_TILT);
            alreadyTilted = true;
        } else if (!alreadyTilted && tilted && counter > colliderCount) {
            Straighten();
        }
        // The counter grows per entity, not per frame, and delays straightening. With one other
        // object as the only hit and counter at 0, the third update clears alreadyTilted and the
        // fifth straightens. With no entity under the spoon the loop does not run and the tilt
        // stays.
        if (counter > colliderCount) {
            counter = 0;
            alreadyTilted = false;
        }
        ++counter;
    }
}

engine::Routine IOLadle::PourInto(engine::Ref<IOGlass> glass) {
    removing = true;
    float countdown = FILL_TIME;
    // The glass is tested again after every wait, as it may be gone by then.
    while (countdown > 0 && glass && IsOverlapAABB(glass.Get())) {
        co_await engine::WaitForNextFrame();
        countdown -= engine::Time::DeltaTime();
    }
    if (countdown <= 0 && glass) {
        StartRoutine(glass->FillIt());
        // The ladle is passed as the source of the liquid, so its colour is cleared only after
        // this call.
        glass->FillLiquid(this, 0);
        if (engine::SpriteRenderer* soup = filler.Get()) soup->color = engine::Color::Clear();
        liquidColor = engine::Color::Clear();
    }
    removing = false;
}

engine::Routine IOLadle::ScoopFrom(engine::Ref<IOCookingPot> pot) {
    filling = true;
    float countdown = FILL_TIME;
    while (countdown > 0 && pot && IsOverlapAABB(pot.Get())) {
        co_await engine::WaitForNextFrame();
        countdown -= engine::Time::DeltaTime();
    }
    // Leaving early ends the loop with time still on the countdown, which keeps the ladle's colour
    // as it was.
    if (countdown <= 0 && pot) {
        FillLiquid(pot.Get(), 0);
        liquidColor = pot->GetLiquidColor();
    }
    filling = false;
}

void IOLadle::SetStartRotation() {
    engine::SpriteRenderer* soup = filler.Get();
    if (soup && !IsEmptyColor(soup->color)) {
        soup->color = engine::Color::Clear();
        liquidColor = engine::Color::Clear();
    }
    // The ladle turns first; the soup's own rotation is set afterwards, so turning the ladle
    // cannot carry it away from its resting turn.
    GetTransform()->SetRotation(startRot);
    if (soup) soup->GetTransform()->SetRotation(startRotFiller);
}

} // namespace MonsterHouse
