#pragma once
// The monster house's radio: each tap tunes the next of its stations (data), then a silent state
// after the last, then the first again. In the silent state its notes (particleSystem) go away; what a
// station plays or shows is left to its records, which nothing applies yet. Never picked up; its state
// is not saved.
#include "core/interaction/IOSimple.h"

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace MonsterHouse {

struct MonsterHouseRadioAudio {
    std::string soundName;
    std::shared_ptr<engine::Sprite> bodySprite;

    ENGINE_STRUCT_FIELDS(MonsterHouseRadioAudio, ENGINE_FIELD(soundName) ENGINE_FIELD(bodySprite))
};

class IORadio_MonsterHouse : public IOSimple {
    ENGINE_COMPONENT(IORadio_MonsterHouse, IOSimple)
public:
    // The plain object's set-up, one state per record and the silent one, the state applied.
    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // The next state, through 0 to the number of records; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The silent state (currentState equal to totalStates) hides the notes; the others change nothing.
    void UpdateState();

    std::vector<MonsterHouseRadioAudio> data;
    int currentState = 0;
    int totalStates = 0;
    engine::Ref<engine::SceneObject> particleSystem;
};

} // namespace MonsterHouse
