#include "worlds/themed/monster_house/IOMixerColored.h"

#include "worlds/themed/monster_house/IOEatableItem.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <vector>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOMixerColored, "MonsterHouse::IOMixerColored", MonsterHouse_IOMixerColored)
ENGINE_REGISTER_NAMED(IOChameleon, "MonsterHouse::IOChameleon", MonsterHouse_IOChameleon,
                      ENGINE_FIELD(eatingClip) ENGINE_FIELD(eatingAnimation))

namespace {
// The active sprites under the mixer's first child.
std::vector<engine::Ref<engine::SpriteRenderer>> MixedSprites(engine::Transform* mixer) {
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    if (mixer->ChildCount() == 0) return sprites;
    for (engine::SpriteRenderer* r : mixer->GetChild(0)->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->IsActiveAndEnabled()) sprites.emplace_back(r);
    return sprites;
}

// Black food has no colour to give: a random opaque one instead (its alpha is not looked at).
engine::Color TargetOf(engine::Color food) {
    if (food.r == 0 && food.g == 0 && food.b == 0) {
        const float r = engine::Random::Value(), g = engine::Random::Value(), b = engine::Random::Value();
        return {r, g, b, 1};
    }
    return food;
}

// One step a frame while the clock is below 1, each step the share of the clock of what is left, the
// clock growing by twice the frame time: about half a second from wherever the sprites are.
engine::Routine ChangeColor(std::vector<engine::Ref<engine::SpriteRenderer>> sprites, engine::Color target, float& incTime) {
    while (incTime < 1) {
        for (const auto& sprite : sprites)
            if (engine::SpriteRenderer* s = sprite.Get()) s->color = engine::Color::Lerp(s->color, target, std::min(incTime, 1.0f));
        incTime += 2 * engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

// Starts the change on mixer (whose member clock runs it: the routine ends with the mixer). Without
// sprites under its first child nothing changes.
void StartChange(engine::Behaviour& mixer, engine::Color food, float& incTime) {
    auto sprites = MixedSprites(mixer.GetTransform());
    const engine::Color target = TargetOf(food);
    if (sprites.empty()) return;
    mixer.StartRoutine(ChangeColor(std::move(sprites), target, incTime));
}
} // namespace

void IOMixerColored::Init() {
    IOSimpleTap::Init();
    id = ID::CHAMELEON;
}

bool IOMixerColored::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatableItem*>(interactee);
    if (!food) return false;
    incTime = 0;
    StartChange(*this, food->eatableColor, incTime);
    food->TryDestroyEatable();
    return true;
}

void IOChameleon::Init() {
    IOSimple::Init();
    id = ID::CHAMELEON;
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && !eatingClip) eatingClip = audio->GetAudioClip("eating");
    if (engine::SceneObject* animation = eatingAnimation.Get()) animation->SetActive(false);
}

bool IOChameleon::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatableItem*>(interactee);
    if (!food) return false;
    incTime = 0;
    if (eatingAnimation) {
        if (eating) StopRoutine(eating);
        eating = StartRoutine(ShowEating());
    }
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && eatingClip) audio->PlayOneShot(eatingClip, 1);
    StartChange(*this, food->eatableColor, incTime);
    food->TryDestroyEatable();
    return true;
}

engine::Routine IOChameleon::ShowEating() {
    if (engine::SceneObject* animation = eatingAnimation.Get()) animation->SetActive(true);
    co_await engine::WaitForSeconds(EATING_TIME);
    if (engine::SceneObject* animation = eatingAnimation.Get()) animation->SetActive(false);
}

} // namespace MonsterHouse
