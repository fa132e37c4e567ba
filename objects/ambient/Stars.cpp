/*
 * Runs a sky of stars from a fixed pool. Start fills the pool, Update times and places one star
 * after another, and the two fades drive the alpha of the whole pool through a single routine
 * named "Fade". Placing goes on whatever the alpha is, so stars also move while they are
 * invisible.
 */
#include "objects/ambient/Stars.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(Stars, ENGINE_FIELD(star) ENGINE_FIELD(maxCount) ENGINE_FIELD(minValues) ENGINE_FIELD(maxValues)
                           ENGINE_FIELD(timeBetweenSpawn))
ENGINE_MESSAGES(Stars, ENGINE_MESSAGE(FadeInStars) ENGINE_MESSAGE(FadeOutStars))

void Stars::Start() {
    // The vector starts with ten blank entries; clearing them first means an early return leaves
    // it empty, which Update takes as nothing to do.
    stars.clear();
    engine::SceneObject* original = star ? star->Root() : nullptr;
    if (maxCount < 1 || !original) {
        engine::Log::Warning(GetSceneObject()->Name() + ": no star template or a pool below 1; the sky stays empty");
        return;
    }
    for (int i = 0; i < maxCount; ++i) {
        engine::SceneObject* copy = engine::World::Instantiate(original, engine::Vector3{0, 0, 0}, engine::Quaternion::Identity());
        if (!copy) continue;
        copy->SetActive(false);
        copy->GetTransform()->SetParent(GetTransform(), true);
        stars.push_back({copy, copy->GetTransform(), copy->GetComponent<engine::SpriteRenderer>()});
    }
    SetAlpha(0);
}

void Stars::Update() {
    if (stars.empty()) return;
    // The test is strict and a placing frame adds no time: with a spacing of 1 and frames of 0.25
    // s, the counter reaches 1.25 on the fifth update and the sixth places.
    if (timeCounter > timeBetweenSpawn) {
        const float x = engine::Random::Range(minValues.x, maxValues.x);
        const float y = engine::Random::Range(minValues.y, maxValues.y);
        indexCounter %= static_cast<int>(stars.size());
        Star& s = stars[static_cast<size_t>(indexCounter)];
        if (engine::SceneObject* o = s.gameObject.Get()) {
            o->SetActive(false);
            o->GetTransform()->SetPosition({x, y, GetTransform()->Position().z});
            o->GetTransform()->SetLocalScale({1, 1, 1});
            // Activating again restarts what the star plays.
            o->SetActive(true);
        }
        indexCounter = (indexCounter + 1) % static_cast<int>(stars.size());
        timeCounter = 0;
        return;
    }
    timeCounter += engine::Time::DeltaTime();
}

void Stars::SetAlpha(float alpha) {
    for (Star& s : stars)
        if (engine::SpriteRenderer* r = s.renderer.Get()) r->color.a = alpha;
}

void Stars::FadeInStars() {
    // Ends a running fade first, or two routines would write opposite alphas. The new one starts
    // from 0 or 1, not from the current alpha.
    StopRoutine("Fade");
    StartRoutine(Fade(true), "Fade");
}

void Stars::FadeOutStars() {
    StopRoutine("Fade");
    StartRoutine(Fade(false), "Fade");
}

engine::Routine Stars::Fade(bool in) {
    co_await engine::WaitForNextFrame();
    float alpha = in ? 0.0f : 1.0f;
    // The routine ends at the first value outside 0..1, so the last alpha set lies inside.
    while (alpha >= 0 && alpha <= 1) {
        SetAlpha(alpha);
        alpha += (in ? 0.5f : -0.5f) * engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}
