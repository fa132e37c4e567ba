#pragma once
// A plain object with a looping animation (a spinning top) that a tap pauses and the next tap
// resumes, with a light click each time.
#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"

#include <string>

class IOCyclicAnim : public IOSimple {
    ENGINE_COMPONENT(IOCyclicAnim, IOSimple)
public:
    static constexpr const char* defaultTapSound = "light tap on off 2";

    // The plain object's set-up, the own animator, and the tap sound resolved.
    void Init() override;
    // With an animator: speed 0 or 1 by turns and the tap sound. Always taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    engine::Ref<engine::Animator> animator;
    bool pause = true;
    std::string tapSound;
};
