/*
 * Seats a character through the chair base, plays the closing animation and has the linked camera
 * take the shot. The camera holds a reference back to the booth and calls photoTaken when the shot
 * ends, which plays the opening animation.
 */
#include "objects/photo/PhotoBooth.h"

#include "objects/photo/IOCamera.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER(PhotoBooth, ENGINE_FIELD(iOCamera))

namespace {
constexpr float kCurtainWait = 0.2f;
}

void PhotoBooth::Init() {
    IOChair::Init();
    _photoBoothAnimator = GetSceneObject()->GetComponent<engine::Animator>();
    if (_photoBoothAnimator) _photoBoothAnimator->Play("OpenAnimation");
}

bool PhotoBooth::OnHandleInteractee(IObject* interactee) {
    if (!IOChair::OnHandleInteractee(interactee)) return false;
    if (IOCamera* camera = iOCamera.Get()) {
        // Only a direct child counts: a rig further down belongs to something the sitter holds.
        for (engine::Transform* t : interactee->GetTransform()->Children())
            if (t->GetSceneObject()->Name() == "Rig") {
                // A rig scaled to 0.8 selects the child framing, one at exactly 1 the grown
                // framing; TakeScreenshot reads the flag later.
                camera->isChildCharacter = t->LocalScale().x < 1;
                break;
            }
    }
    StartRoutine(TakePhoto());
    return true;
}

engine::Routine PhotoBooth::TakePhoto() {
    co_await engine::WaitForSeconds(kCurtainWait);
    if (_photoBoothAnimator) _photoBoothAnimator->Play("CloseAnimation");
    co_await engine::WaitForSeconds(kCurtainWait);
    IOCamera* camera = iOCamera.Get();
    // Tested only after both waits, since in those 0.4 seconds the camera may vanish, run out of
    // shots or start one from its own shutter.
    if (!camera || camera->photoCount <= 0 || camera->ShotRunning()) co_return;
    // The shot runs on the camera, so it ends with the camera rather than outliving it.
    camera->screenshotCoroutine = camera->StartRoutine(camera->TakeScreenshot());
    camera->photoBooth = this;
    if (camera->particle) camera->particle->Play();
    // The booth bypasses Shutter, so it must raise Click itself to keep the counters right.
    InteractiveSystem::Click.Invoke();
}

void PhotoBooth::photoTaken() {
    if (_photoBoothAnimator) _photoBoothAnimator->Play("OpenAnimation");
}
