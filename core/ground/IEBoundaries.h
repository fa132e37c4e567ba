#pragma once
// A strip objects may not rest in: a dropped object is pushed out beside it, on the nearer side,
// and released again from there, so it lands on whatever lies beyond the strip.
#include "core/interaction/IEntity.h"

#include "engine/base/Json.h"

class IEBoundaries : public IEntity {
    ENGINE_COMPONENT(IEBoundaries, IEntity)
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };

    // Kind BOUNDARIES.
    void Init() override;
    // Puts the object beside the strip (left or right for HORIZONTAL, below or above for VERTICAL,
    // multiplier apart; the centre counts as the right or upper side), releases it there, answers true.
    bool OnHandleInteractee(IObject* interactee) override;

    Direction direction = Direction::HORIZONTAL;
    float multiplier = 0.1f; // gap left between strip and object

private:
    // The object being pushed out and released again; were it to come back to this strip during
    // that release (no gap), the strip refuses it instead of pushing it forever.
    const IObject* pushing = nullptr;
};

ENGINE_ENUM_NAMES(IEBoundaries::Direction, {IEBoundaries::Direction::HORIZONTAL, "HORIZONTAL"},
                  {IEBoundaries::Direction::VERTICAL, "VERTICAL"})
