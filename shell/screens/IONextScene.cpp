/*
 * Both arrows mark themselves static before the base creation step runs; a tap on either goes
 * straight to GameManager_2 and returns true whichever pointer made it.
 */
#include "shell/screens/IONextScene.h"

#include "shell/flow/GameManager_2.h"

ENGINE_REGISTER(IONextScene)
ENGINE_REGISTER(IOPreviousScene)

void IONextScene::Awake() {
    isStatic = true;
    IObject::Awake();
}

bool IONextScene::OnTap(engine::Vector2 worldPos, int pointerId) {
    GameManager_2::LoadNextGameScene();
    return true;
}

void IOPreviousScene::Awake() {
    isStatic = true;
    IObject::Awake();
}

bool IOPreviousScene::OnTap(engine::Vector2 worldPos, int pointerId) {
    GameManager_2::LoadPreviousGameScene();
    return true;
}
