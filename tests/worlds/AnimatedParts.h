#pragma once
// Small pieces the world packs' tests share: an animator with named states, and what a part shows.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

#include <initializer_list>

namespace worldtest {

// An animator on o idling in "Idle", with the other states given, each once.
inline engine::Animator* Animated(engine::SceneObject* o, std::initializer_list<const char*> states) {
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Create(o->Name());
    animator->controller->AddState("Idle", 1, true);
    for (const char* state : states) animator->controller->AddState(state, 1, false);
    return animator;
}

inline bool Playing(engine::Animator* a, const char* state) { return a && a->GetCurrentStateInfo(0).IsName(state); }

inline bool On(engine::Collider2D* c) { return c && c->Enabled(); }

} // namespace worldtest
