/*
 * Leads from the video to the home scene. The button and the clip's end both arrive at NextLevel,
 * which stops the player and starts the load routine once, with cr as the guard.
 */
#include "shell/flow/SkipVideo.h"

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/Messages.h"

ENGINE_REGISTER(SkipVideo, ENGINE_FIELD(loadingPanel) ENGINE_FIELD(vp) ENGINE_FIELD(skipBtn))
ENGINE_MESSAGES(SkipVideo, ENGINE_MESSAGE(NextLevel))

void SkipVideo::Start() {
    if (!vp) {
        engine::Log::Error("SkipVideo: no video player; only the skip button leads on");
        return;
    }
    // Remembered apart from vp, so Unsubscribe reaches the player that issued the token even if vp
    // changes.
    subscribedTo = vp;
    endToken = vp->loopPointReached.Subscribe([this](engine::VideoPlayer& player) { EndReached(player); });
}

void SkipVideo::OnDestroy() { Unsubscribe(); }

void SkipVideo::Unsubscribe() {
    if (subscribedTo && endToken) subscribedTo->loopPointReached.Unsubscribe(endToken);
    // Clearing both makes a repeated call do nothing; the load's end and OnDestroy each call this.
    endToken = 0;
    subscribedTo = nullptr;
}

void SkipVideo::NextLevel() {
    if (vp) vp->Stop();
    if (!cr) cr = StartRoutine(LoadSceneAsync());
}

void SkipVideo::EndReached(engine::VideoPlayer&) {
    engine::Log::Info("Loading HomeScene");
    NextLevel();
}

engine::Routine SkipVideo::LoadSceneAsync() {
    if (skipBtn) skipBtn->SetActive(false);
    auto operation = engine::SceneManager::LoadSceneAsync(kHomeBuildIndex);
    if (!operation) {
        engine::Log::Error("SkipVideo: the build has no scene " + std::to_string(kHomeBuildIndex));
        co_return;
    }
    // The panel is shown inside the loop, so a load that is already done never brings it up.
    while (!operation->IsDone()) {
        if (loadingPanel) loadingPanel->SetActive(true);
        co_await engine::WaitForNextFrame();
    }
    Unsubscribe();
    if (loadingPanel) loadingPanel->SetActive(false);
}
