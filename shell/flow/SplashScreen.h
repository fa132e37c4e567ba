#pragma once
// The first scene of the build: plays the intro video and, when it ends, loads build scene 1 once the
// store's expansion file is on the device (or the build needs none); with the file missing it asks
// whether to download it or to leave. SplashScreenLegacy is the plain variant: a delay, then scene 1.
// Both load by build index, replacing the loaded scenes, without the scene stack or the builder.
#include "shell/flow/SceneBuilder.h"

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/video/VideoPlayer.h"

#include <memory>
#include <string>

namespace OvraPlugin::UI {
class UIManager;
}

class SplashScreen : public engine::Behaviour {
    ENGINE_COMPONENT(SplashScreen, engine::Behaviour)
public:
    static constexpr int kNextBuildIndex = 1;

    ~SplashScreen() override;
    // Hides the loading screen, plays the intro, lives across loads, takes the downloader when needed.
    void Start() override;
    // Quits after this frame's updates once the player chose to leave.
    void LateUpdate() override;
    void OnDestroy() override;

    // The intro's end: on to build scene 1, or the download question while the file is missing.
    void EndReached(engine::VideoPlayer& player);
    // Timed routine: loads build scene 1 and then destroys this object.
    engine::Routine LoadSceneAsync();

    bool exit = false;
    engine::Ref<SceneTransition> loadingTransition;
    engine::Ref<engine::VideoPlayer> vp;
    bool onlyAPK = false;
    // The store's download service key for this app (Base64 DER); a setting of the scene, never code.
    std::string publicKey;
    // Whether the store's downloader was obtained (the device has one and the build needs it).
    bool downloader = false;

private:
    void Unsubscribe();

    int endToken = 0;
    bool asking = false; // the download question is open
    engine::Ref<engine::VideoPlayer> subscribedTo;
    std::unique_ptr<OvraPlugin::UI::UIManager> ui;
};

class SplashScreenLegacy : public engine::Behaviour {
    ENGINE_COMPONENT(SplashScreenLegacy, engine::Behaviour)
public:
    void Start() override;
    // Timed routine: waits loadingDelay seconds, then begins loading build scene 1 and ends.
    engine::Routine LoadSceneCoroutine();

    float loadingDelay = 0;
};
