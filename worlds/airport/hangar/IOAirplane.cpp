/*
 * Slides the airplane along one line, saves the entities on it, and runs its dust and foam as
 * timed routines. Init fixes the height and depth that OnPositionUpdate holds it to, and the group
 * that OnReleased puts it back under. FadeOut, FoamAlpha and EnablingFoam share isFoamOn and the
 * level fields and can overlap across frames. Each keeps a handle to the airplane and tests it
 * after a wait, because the airplane can be destroyed in between.
 */
#include "worlds/airport/hangar/IOAirplane.h"

#include "core/interaction/ChildRecords.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(IOAirplane, ENGINE_FIELD(leftSide) ENGINE_FIELD(RightSide) ENGINE_FIELD(dustSprite)
                                ENGINE_FIELD(foamSprite))

namespace {
// The entity on a direct child of the airplane, the airplane itself excepted.
IEntity* EntityOf(engine::Transform* child, const IOAirplane* plane) {
    IEntity* e = child->GetSceneObject()->GetComponent<IEntity>();
    return e == plane ? nullptr : e;
}
} // namespace

void IOAirplane::Init() {
    id = ID::AIRPLANE;
    engine::Vector3 p = GetTransform()->Position();
    initPos = {p.x, p.y, PLANE_Z};
    planeParent = GetComponentInParent<IOWrapper>(true);
    ShowFoam(false);
}

engine::Json IOAirplane::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    // None from the base: an airplane placed by hand at the room's top level, which comes with the scene.
    if (!node.is_object()) return node;
    engine::Json children = engine::Json::array();
    for (engine::Transform* child : GetTransform()->Children()) {
        IEntity* e = EntityOf(child, this);
        if (!e) continue;
        engine::Json record = e->ToJSON(engine::Json());
        if (!record.is_null() && !record.empty()) children.push_back(std::move(record));
    }
    node[ChildRecords::kChildren] = std::move(children);
    return node;
}

void IOAirplane::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    // NaN marks a missing coordinate; one is enough to skip the whole position rather than apply
    // part of it.
    const float x = engine::json::AsFloat(engine::json::Get(node, "pos_x"), NAN);
    const float y = engine::json::AsFloat(engine::json::Get(node, "pos_y"), NAN);
    const float z = engine::json::AsFloat(engine::json::Get(node, "pos_z"), NAN);
    if (!std::isnan(x) && !std::isnan(y) && !std::isnan(z)) GetTransform()->SetPosition({x, y, z});
    const engine::Json& children = engine::json::Get(node, ChildRecords::kChildren);
    // Handles: a child's registration may run code that changes the airplane's children.
    std::vector<engine::Ref<IEntity>> parts;
    for (engine::Transform* child : GetTransform()->Children())
        if (IEntity* e = EntityOf(child, this)) parts.emplace_back(e);
    for (size_t k = 0; k < parts.size(); ++k) {
        IEntity* part = parts[k].Get();
        // A part that has gone meanwhile still uses up its k, so the parts after it read their own
        // records.
        if (!part) continue;
        part->SetISystem();
        part->FromJSON(engine::json::Get(children, k));
    }
}

engine::Vector3 IOAirplane::OnPositionUpdate(engine::Vector3 newPosition) {
    float x = newPosition.x;
    // The markers are read at each call, so a new RightSide counts at once. With markers at -5 and
    // 8, an x of 12 becomes 8.
    if (engine::SceneObject* left = leftSide.Get()) x = std::max(x, left->GetTransform()->Position().x);
    if (engine::SceneObject* right = RightSide.Get()) x = std::min(x, right->GetTransform()->Position().x);
    return IOSimple::OnPositionUpdate({x, initPos.y, initPos.z});
}

void IOAirplane::OnReleased() {
    IOSimple::OnReleased();
    // Comes after the base call, so the group is the last parent set, whatever the drop chose.
    if (IOWrapper* group = planeParent.Get()) SetParent(group, nullptr);
}

void IOAirplane::ShowFoam(bool show) {
    for (const auto& foam : foamSprite) {
        engine::SpriteRenderer* sprite = foam.Get();
        if (!sprite) continue;
        // Showing leaves the alpha alone, so foam hidden here comes back transparent until a
        // routine raises it.
        if (!show) sprite->color.a = 0;
        sprite->GetSceneObject()->SetActive(show);
    }
}

engine::Routine IOAirplane::FadeOut() {
    // Run on a spray's object: the airplane may fly away meanwhile.
    engine::Ref<IOAirplane> self(this);
    // With the foam on, the loop goes on after the dust is gone; nothing in this routine clears
    // isFoamOn.
    while (self && (self->dirtAlpha > 0.001f || self->isFoamOn)) {
        if (self->dirtAlpha > 0.001f) {
            for (size_t i = 0; self && i < self->dustSprite.size(); ++i) {
                if (engine::SpriteRenderer* dust = self->dustSprite[i].Get())
                    dust->color.a = dust->color.a > 0.1f ? self->dirtAlpha : 0;
                co_await engine::WaitForNextFrame();
            }
            if (!self) co_return;
            // Falls once a pass, not once a frame, so more dust sprites make a slower fade. With
            // five sprites and no foam a pass takes six frames: at 60 frames a second, about 6 s
            // from 1 to 0.
            self->dirtAlpha -= engine::Time::DeltaTime();
        }
        if (self->isFoamOn) {
            for (const auto& foam : self->foamSprite)
                if (engine::SpriteRenderer* sprite = foam.Get())
                    sprite->color.a = sprite->color.a > 0.1f ? sprite->color.a - FOAM_THINNING * engine::Time::DeltaTime() : 0;
            co_await engine::WaitForNextFrame();
        }
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IOAirplane::FoamAlpha() {
    engine::Ref<IOAirplane> self(this);
    isFoamOn = true;
    for (size_t i = 0; self && i < self->foamSprite.size(); ++i) {
        if (engine::SpriteRenderer* sprite = self->foamSprite[i].Get()) sprite->GetSceneObject()->SetActive(true);
        co_await engine::WaitForNextFrame();
    }
    // Sprites and level both gain one frame time a pass, and a pass lasts one frame more than
    // there are sprites. With nine sprites at 60 frames a second, that is about 10 s from 0.
    while (self && self->foamAlpha < 0.99f) {
        for (size_t i = 0; self && i < self->foamSprite.size(); ++i) {
            if (engine::SpriteRenderer* sprite = self->foamSprite[i].Get())
                sprite->color.a = sprite->color.a < 0.9f ? sprite->color.a + engine::Time::DeltaTime() : 1;
            co_await engine::WaitForNextFrame();
        }
        if (!self) co_return;
        self->foamAlpha += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IOAirplane::EnablingFoam() {
    engine::Ref<IOAirplane> self(this);
    isFoamOn = true;
    // From zero the count passes 10 after 5 s, 20 after 10 s and 30 after 15 s. isAllFoam then
    // stays set, so a later start only turns the foam on.
    while (self && !self->isAllFoam) {
        self->foamHovering = std::min(40.0f, self->foamHovering + 2 * engine::Time::DeltaTime());
        if (self->foamHovering > 30) {
            self->prevCoun = static_cast<int>(self->foamSprite.size());
            self->isAllFoam = true;
        } else {
            self->prevCoun = self->foamHovering > 20 ? 8 : self->foamHovering > 10 ? 4 : 1;
        }
        co_await engine::WaitForNextFrame();
    }
}
