#pragma once
// A magnifying glass that grows while it is held and is drawn above everything (order 100) from the
// frame after the touch until half a second after the lift. A drag step never takes it further than
// its own outline in one move.
#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"

#include <string>

class IOMagnifyingGlass : public IOSimple {
    ENGINE_COMPONENT(IOMagnifyingGlass, IOSimple)
public:
    static constexpr int HELD_ORDER = 100;

    // The movable object's creation, then the first sorting group of its subtree.
    void Awake() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // While dragged, the new position clamped to the glass's own main collider first.
    engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition) override;

    engine::Ref<engine::Animator> _animator;
    std::string smallToBigName = "SmallToBig";
    std::string bigToSmallName = "BigToSmall";
    engine::Ref<engine::SortingGroup> _sortingOrder;
    engine::RoutineHandle _coroutine;

private:
    // Stops the pending change and sets order after the wait (none: the next frame).
    void SortLater(int order, std::optional<engine::Wait> wait);
};
