#pragma once
// The two tap-only arrows of a row of rooms: next and previous walk the catalogue's list of game
// scenes (wrapping at both ends) without touching the scene stack. Neither is ever picked up.
#include "core/interaction/IObject.h"

class IONextScene : public IObject {
    ENGINE_COMPONENT(IONextScene, IObject)
public:
    // The object's creation step; the arrow is static, so the scene start's settling leaves it in place.
    void Awake() override;
    void Init() override {}
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // The catalogue's next game scene, from any pointer; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};

class IOPreviousScene : public IObject {
    ENGINE_COMPONENT(IOPreviousScene, IObject)
public:
    void Awake() override;
    void Init() override {}
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // The catalogue's previous game scene, from any pointer; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};
