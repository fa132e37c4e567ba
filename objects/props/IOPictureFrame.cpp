/*
 * Lets one flag, isStatic, decide whether the frame answers a finger: create mode clears it, play
 * mode sets it, and while it is set the three pointer handlers return null without reaching the
 * base.
 */
#include "objects/props/IOPictureFrame.h"

ENGINE_REGISTER(IOPictureFrame)

void IOPictureFrame::Init() {
    id = ID::PICTURE_FRAME;
    onReleaseFilter.AddInteractors({ID::WALL, ID::GROUND, ID::TRASH});
}

void IOPictureFrame::InitInCreateMode() { isStatic = false; }

void IOPictureFrame::InitInPlayMode() { isStatic = true; }

IObject* IOPictureFrame::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IObject::OnPointerDown(worldPoint, pointerId);
}

IObject* IOPictureFrame::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IObject::OnPointerDrag(worldPoint, pointerId);
}

IObject* IOPictureFrame::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IObject::OnPointerUp(worldPoint, pointerId);
}
