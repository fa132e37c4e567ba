#include "core/interaction/IOSimple.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/NumberText.h"

ENGINE_REGISTER(IOSimple, ENGINE_FIELD(changePosition) ENGINE_FIELD(pickSound) ENGINE_FIELD(dropSound)
                              ENGINE_FIELD(DefaultPickSound) ENGINE_FIELD(DefaultDropSound)
                                  ENGINE_FIELD(DefaultHeavySound) ENGINE_FIELD(respawnable) ENGINE_FIELD(isHeavySound))

namespace {
// The default filter; the repeats are harmless, a filter is a set.
constexpr int kDefaultFilter[] = {ID::DELETE,        ID::GROUND,    ID::WALL,   ID::GROUNDSURFACE,
                                  ID::CHARACTER_HAND, ID::BOUNDARIES, ID::BASKET, ID::CHAIR,
                                  ID::BASKET,         ID::DUSTBIN,    ID::CONVEYOR_BELT, ID::GIFTPAPER,
                                  ID::DELETE,         ID::GAP,        ID::TRASH,  ID::LUGGAGECARRIER};

SoundManager* AudioOf(const IObject& object) {
    InteractiveSystem* system = object.GetISystem();
    return system ? system->Audio() : nullptr;
}
} // namespace

void IOSimple::Init() {
    id = ID::SIMPLE;
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors(kDefaultFilter);
    if (SoundManager* audio = AudioOf(*this)) {
        pickSound = audio->GetAudioKey(pickSound, DefaultPickSound);
        dropSound = audio->GetAudioKey(dropSound, isHeavySound ? DefaultHeavySound : DefaultDropSound);
    }
}

void IOSimple::PlayGroundHitSound() {
    if (SoundManager* audio = AudioOf(*this)) audio->PlayOneShot(dropSound, 1);
}

void IOSimple::PlayPickSound() {
    if (pickSound.empty()) return;
    if (SoundManager* audio = AudioOf(*this)) audio->PlayOneShot(pickSound, 1);
}

bool IOSimple::OnDump() {
    if (ID::IsCharacterAsset(id) || ID::IsEatableItem(id)) return false;
    if (respawnable) StartRoutine(Regenerate());
    else DestroySceneObject();
    return true;
}

engine::Json IOSimple::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    // Saved while hidden, it would come back 100 units lower at each visit.
    if (regenerating && node.is_object() && node.contains("pos_x")) {
        engine::Vector3 start = StartPosition();
        node["pos_x"] = engine::NumberText::FormatFloat(start.x);
        node["pos_y"] = engine::NumberText::FormatFloat(start.y);
        node["pos_z"] = engine::NumberText::FormatFloat(start.z);
    }
    return node;
}

engine::Routine IOSimple::Regenerate() {
    regenerating = true;
    SetPosition(Position() - changePosition);
    // Away on its own: the furniture it was thrown from lets go of it at once, so a save during the
    // wait lists it where it comes back, not on that furniture.
    SetParent(nullptr, nullptr);
    co_await engine::WaitForSeconds(REGENERATE_WAIT);
    SetPosition(StartPosition());
    regenerating = false;
    OnReleased();
}
