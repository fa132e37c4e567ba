#pragma once
// Food: a plain movable object that mouths eat and plates carry. The fruits are food of their own kinds
// whose set-up replaces the food's, so they keep only the filter their template gives them.
#include "core/interaction/IOSimple.h"

class IOEatable : public IOSimple {
    ENGINE_COMPONENT(IOEatable, IOSimple)
public:
    // The plain object's set-up, kind EATABLE, and the mouths and the plate added to the filter.
    void Init() override;
    // The bin's hover test, or a character's mouth.
    bool OnHoverEnter(IEntity* interactor) override;
    bool OnHover(IEntity* interactor) override { return IObject::OnHover(interactor); }
    // Hides the food; the mouths eat through the trash instead.
    virtual void OnConsume();
};

class Banana : public IOEatable {
    ENGINE_COMPONENT(Banana, IOEatable)
public:
    void Init() override { id = ID::BANANA; }
};

class PineApple : public IOEatable {
    ENGINE_COMPONENT(PineApple, IOEatable)
public:
    void Init() override;
};

class Apple : public IOEatable {
    ENGINE_COMPONENT(Apple, IOEatable)
public:
    void Init() override { id = ID::APPLE; }
};
