/*
 * Plays the grow or shrink animation on touch and lift, and changes the drawing order a little
 * later through SortLater. One handle holds the pending change, so a new one replaces it. Drag
 * positions are clamped before the plain object's own handling sees them.
 */
#include "objects/toys/IOMagnifyingGlass.h"

#include <algorithm>

ENGINE_REGISTER(IOMagnifyingGlass, ENGINE_FIELD(_animator) ENGINE_FIELD(smallToBigName) ENGINE_FIELD(bigToSmallName))

void IOMagnifyingGlass::Awake() {
    IOSimple::Awake();
    _sortingOrder = GetSceneObject()->GetComponentInChildren<engine::SortingGroup>(true);
    if (!_animator) _animator = GetSceneObject()->GetComponent<engine::Animator>();
}

void IOMagnifyingGlass::SortLater(int order, std::optional<engine::Wait> wait) {
    // Without this stop, a touch soon after a lift would lose its order 100 when the lift's 0.5 s
    // wait ran out and set 0.
    StopRoutine(_coroutine);
    _coroutine = LateExec(
        [this, order] {
            if (_sortingOrder) _sortingOrder->sortingOrder = order;
        },
        std::move(wait));
}

IObject* IOMagnifyingGlass::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (_animator) _animator->Play(smallToBigName);
    SortLater(HELD_ORDER, std::nullopt);
    return IOSimple::OnPointerDown(worldPoint, pointerId);
}

IObject* IOMagnifyingGlass::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (_animator) _animator->Play(bigToSmallName);
    SortLater(0, engine::WaitForSeconds(0.5f));
    return IOSimple::OnPointerUp(worldPoint, pointerId);
}

engine::Vector3 IOMagnifyingGlass::OnPositionUpdate(engine::Vector3 newPosition) {
    if (IsSelected() && MainCollider()) {
        // With Bottom 1 and Top 3, a requested y of 5 becomes 3.
        newPosition.y = std::clamp(newPosition.y, Bottom(), Top());
        newPosition.x = std::clamp(newPosition.x, Left(), Right());
    }
    return IOSimple::OnPositionUpdate(newPosition);
}
