#pragma once
// Build scene 1: the second video with a skip button. The skip or the clip's end loads build scene 2,
// the home scene, once; the skip button goes as the load begins and the loading panel shows while it runs.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/video/VideoPlayer.h"

#include <optional>

class SkipVideo : public engine::Behaviour {
    ENGINE_COMPONENT(SkipVideo, engine::Behaviour)
public:
    static constexpr int kHomeBuildIndex = 2;

    void Start() override;
    void OnDestroy() override;

    // Stops the video and starts loading the home scene, the first time only; bound to the skip button.
    void NextLevel();
    // The clip's end.
    void EndReached(engine::VideoPlayer& player);
    // Timed routine: loads build scene 2 with the loading panel up while it runs.
    engine::Routine LoadSceneAsync();

    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::VideoPlayer> vp;
    std::optional<engine::RoutineHandle> cr; // set once for good: a second start is never made
    engine::Ref<engine::SceneObject> skipBtn;

private:
    void Unsubscribe();

    int endToken = 0;
    engine::Ref<engine::VideoPlayer> subscribedTo;
};
