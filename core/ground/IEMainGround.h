#pragma once
// The room's floor: it takes every object nobody else takes, gives it its depth and moves it back
// inside the room when it lies outside. Its limits are taken once, when it is initialised.
#include "core/ground/IEGround.h"

#include <limits>

class IEMainGround : public IEGround {
    ENGINE_COMPONENT(IEMainGround, IEGround)
public:
    // The ground's set-up; the room's x extent from the interactive system's own box collider, the
    // bottom limit from the bottom of the camera view.
    void Init() override;
    // Always takes the object: its depth from its height, then a linear move back inside the room
    // when it lies left, right or below the limits.
    bool OnHandleInteractee(IObject* interactee) override;

    // No limit until Init finds the room and the camera.
    float leftLimit = -std::numeric_limits<float>::infinity();
    float rightLimit = std::numeric_limits<float>::infinity();
    float bottomLimit = -std::numeric_limits<float>::infinity();
};
