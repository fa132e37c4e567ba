#pragma once
// A seat with a curtain and its own toy camera: a sitter closes the curtain, the camera takes the
// picture framed for the sitter's size (a child's "Rig" is narrower than 1), and the curtain opens
// when the photo has come out. Without a shot left it stays closed.
#include "objects/seats/IOChair.h"

#include "engine/anim/Animator.h"

class IOCamera;

class PhotoBooth : public IOChair {
    ENGINE_COMPONENT(PhotoBooth, IOChair)
public:
    // The seat's set-up, the own animator, "OpenAnimation".
    void Init() override;
    // The seat's; when it took the sitter, the framing and the curtain routine.
    bool OnHandleInteractee(IObject* interactee) override;
    // Timed routine: curtain closed after 0.2 s, then the camera's shot when one can be taken.
    engine::Routine TakePhoto();
    // The camera's signal that the photo has come out: "OpenAnimation".
    void photoTaken();

    engine::Ref<IOCamera> iOCamera;
    engine::Ref<engine::Animator> _photoBoothAnimator;
};
