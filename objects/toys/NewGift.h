#pragma once
// A wrapped gift that a tap opens once: its opening sound and puff, the surprise left where the box
// stood (one unit further back), the box gone 0.3 s later. It answers that it did not take the tap, so
// the object under it gets the same tap.
#include "core/sound/AudioObject.h"
#include "core/interaction/IOSimple.h"

#include "engine/scene/Prefab.h"

#include <memory>
#include <vector>

class NewGift : public IOSimple {
    ENGINE_COMPONENT(NewGift, IOSimple)
public:
    // The plain object's set-up, the kind GIFT_BOX and the opening sound's key resolved.
    void Init() override;
    // Opens the box (once: an opened box only lets the tap through); false.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // None once opened: a room left in the box's last 0.3 s must not bring it back closed beside its surprise.
    engine::Json ToJSON(engine::Json node) override { return opened ? engine::Json() : IOSimple::ToJSON(std::move(node)); }
    bool Opened() const { return opened; }

    engine::Ref<engine::SceneObject> PoofAnim;
    std::shared_ptr<engine::Prefab> gift;
    std::vector<AudioObject> taptapSounds;

private:
    bool opened = false;
};
