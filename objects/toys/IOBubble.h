#pragma once
// A soap bubble that floats up and grows until it bursts, by a tap (with its burst sound) or by
// itself at the end of a random lifetime (silently); either way it goes 0.2 s later. State 0 is the
// whole bubble, state 1 the burst. And the machine that blows bubbles while it is switched on.
#include "objects/taps/IOSimpleTap.h"

#include "engine/scene/Prefab.h"

#include <memory>
#include <vector>

class IOBubble : public IOSimpleTap {
    ENGINE_COMPONENT(IOBubble, IOSimpleTap)
public:
    // The tap object's set-up, a lifetime of 1 to 15 s, then the float and the self-burst.
    void Init() override;
    // Bursts with the burst sound; always taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The plain record only: a restored bubble starts a new life whole, even if it was saved bursting.
    void FromJSON(const engine::Json& node) override { IOSimple::FromJSON(node); }

    float lifetime = 0;
    bool Burst() const { return burst; }

private:
    // Moves a fixed step at the end of every frame, so its speed follows the frame rate.
    engine::Routine Float();
    engine::Routine SelfBurst();
    // The burst state shown and the bubble destroyed 0.2 s later; nothing the second time.
    bool Pop();

    bool burst = false;
};

// State 0 off, 1 on. While on, a random entry of Items comes out above it every 0.5 s.
class IOBubbleMachine : public IOSimpleTap {
    ENGINE_COMPONENT(IOBubbleMachine, IOSimpleTap)
public:
    // Switches on or off; no tap sound. Always taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // A machine restored switched on blows again.
    void FromJSON(const engine::Json& node) override;
    bool Blowing() const { return blowing.IsRunning(); }

    std::vector<std::shared_ptr<engine::Prefab>> Items;

private:
    engine::Routine Blow();
    // One bubble from a random entry; a missing list or entry is logged once and makes none.
    void BlowOne();

    engine::RoutineHandle blowing;
    bool warned = false;
};
