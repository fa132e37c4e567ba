#include "objects/board/PlayAnim.h"

#include "core/interaction/InteractiveSystem.h"
#include "shell/flow/SceneBuilder.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(PlayAnim, ENGINE_FIELD(character) ENGINE_FIELD(thumbNail) ENGINE_FIELD(prevClip))

void PlayAnim::Init() {
    engine::SceneObject* thumb = thumbNail.Get();
    clipSprite = thumb ? thumb->GetComponent<engine::SpriteRenderer>() : nullptr;
    animCategories = {"danceAnimations", "exerciseAnimations", "superHeroAnimations", "musicalAnimations",
                      "fightAnimations"};
    if (!choosing) choosing = StartRoutine(GetAnimClip(), "GetAnimClip");
}

engine::Routine PlayAnim::GetAnimClip() {
    // During a restore this waits until the saved prevClip has been read back.
    while (SceneBuilder* builder = SceneBuilder::Instance()) {
        if (!builder->IsSceneLoading()) break;
        co_await engine::WaitForNextFrame();
    }
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    animationSelector = palette ? palette->animationSelector.Get() : nullptr;
    const AnimationPicker* selector = animationSelector.Get();
    // A list needs an entry besides its first, which is never chosen.
    std::vector<const std::vector<AnimationInfo>*> lists;
    if (selector)
        for (const std::string& category : animCategories)
            if (const auto* list = selector->List(category); list && list->size() >= 2) lists.push_back(list);
    if (lists.empty()) {
        if (!missingLogged)
            engine::Log::Warning(GetSceneObject()->Name() + ": no animation catalogue to choose from; the board stays blank");
        missingLogged = true;
        co_return;
    }
    for (int draw = 1;; ++draw) {
        const auto& list = *lists[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lists.size())))];
        animInfo = list[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(list.size())))];
        animClip = animInfo.clip;
        if (engine::SpriteRenderer* sprite = clipSprite.Get()) sprite->sprite = animInfo.thumbnail;
        if (!CheckClip()) co_return;
        if (draw >= MAX_REDRAWS) {
            engine::Log::Warning(GetSceneObject()->Name() + ": no animation free of the other boards after " +
                                 std::to_string(MAX_REDRAWS) + " draws; \"" + ClipName() + "\" stays");
            co_return;
        }
        co_await engine::WaitForNextFrame();
    }
}

bool PlayAnim::CheckClip() const {
    InteractiveSystem* system = GetISystem();
    if (!system) return false;
    for (PlayAnim* other : system->GetSceneObject()->GetComponentsInChildren<PlayAnim>(false)) {
        if (other == this) continue;
        if (other->animClip && animClip && other->ClipName() == ClipName()) return true;
        // Only with other boards about: a board alone keeps what it drew.
        if (!prevClip.empty() && prevClip == ClipName()) return true;
    }
    return false;
}

bool PlayAnim::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (!animClip) return false;
    PlayAnimClip();
    return true;
}

void PlayAnim::PlayAnimClip() {
    engine::Animator* figure = character.Get();
    if (!figure || !animClip) return;
    figure->Play(ReplaceDotIfAny(animClip->name), -1, 0.0f);
}

std::string PlayAnim::ReplaceDotIfAny(std::string source) {
    std::replace(source.begin(), source.end(), '.', '_');
    return source;
}

engine::Json PlayAnim::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    if (record.is_null() || !animClip) return record;
    record["prevClip"] = animClip->name;
    return record;
}

void PlayAnim::FromJSON(const engine::Json& node) {
    IObject::FromJSON(node);
    if (node.is_null()) return;
    prevClip = engine::json::AsString(engine::json::Get(node, "prevClip"), "");
}
