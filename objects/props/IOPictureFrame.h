#pragma once
// A framed picture for the walls: the scene creator may move it, the child at play never can.
#include "core/interaction/IObject.h"

class IOPictureFrame : public IObject {
    ENGINE_COMPONENT(IOPictureFrame, IObject)
public:
    // Kind PICTURE_FRAME; hangs on walls, stands on the ground, goes to the bin.
    void Init() override;
    // Movable while the room is arranged...
    void InitInCreateMode() override;
    // ...and fixed while it is played in.
    void InitInPlayMode() override;
    // None while fixed, so no finger holds it; otherwise the movable object's.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
};
