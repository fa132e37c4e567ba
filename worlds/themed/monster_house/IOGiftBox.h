#pragma once
// A gift box (IOGiftBox) that a tap opens and closes: its colliders take the open or closed shapes at
// once, with the open or close sound, and its state objects follow 0.2 s later. Held over a shut box,
// the key (IOKey) opens it without a sound. The box is never picked up and its state is not saved.
#include "core/interaction/IOSimple.h"

#include <string>
#include <vector>

namespace MonsterHouse {

class IOGiftBox : public IOSimple {
    ENGINE_COMPONENT(IOGiftBox, IOSimple)
public:
    // Seconds from a change of state to its state objects.
    static constexpr float LOOK_WAIT = 0.2f;

    // The plain object's set-up, kind GIFT_BOX, the state count, the state shown, the closed shapes kept.
    void Init() override;
    // An instrument passes (false); anything else is put down on the box's bottom line in front (true).
    bool OnObstructInteractee(IObject* interactee) override;
    // Never picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // The next state: open with openClip, or shut with closeClip; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // After LOOK_WAIT, the state object of currentState1 shown and the others hidden.
    void StateUpdate();
    // The open shapes on the main and touch colliders; CloseDoor the recorded closed ones.
    void OpenDoor();
    void CloseDoor();

    std::vector<engine::Ref<engine::SceneObject>> States;
    int currentState1 = 0; // 0 closed, 1 open
    int totalState1 = 0;
    engine::Vector2 openMainCol, openMainColOffset, openTouchColOffset, openTouchColSize;
    engine::Vector2 closeMainCol, closeMainColOffset, closeTouchColOffset, closeTouchColSize;
    std::string openClip;
    std::string closeClip;

private:
    void Shape(engine::Vector2 mainSize, engine::Vector2 mainOffset, engine::Vector2 touchSize, engine::Vector2 touchOffset);
    void PlayKey(const std::string& key);
};

class IOKey : public IOSimple {
    ENGINE_COMPONENT(IOKey, IOSimple)
public:
    // The plain object's set-up, kind MYSTERY_KEY, MYSTERY_BOX and GIFT_BOX added to the filter.
    void Init() override;
    // Over a gift box the hover is taken (and the box opened), as OnHover says.
    bool OnHoverEnter(IEntity* interactor) override;
    // Over a gift box: a shut one opens, without a sound; true either way. Anything else: false.
    bool OnHover(IEntity* interactor) override;
};

} // namespace MonsterHouse
