/*
 * Plays the intro and moves on when the clip ends. Start subscribes to the player and notes in
 * `downloader` whether an expansion file is needed; each clip end then either starts the load or
 * opens the download question. The answer comes back through a callback that starts the fetch or
 * sets `exit`, which LateUpdate turns into a request to quit. The legacy class shares nothing with
 * this path but the build index.
 */
#include "shell/flow/SplashScreen.h"

#include "plugin/ui/UIManager.h"

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"
#include "engine/services/ExpansionFile.h"

#include <algorithm>
#include <cctype>

ENGINE_REGISTER(SplashScreen, ENGINE_FIELD(loadingTransition) ENGINE_FIELD(vp) ENGINE_FIELD(onlyAPK)
                                  ENGINE_FIELD(publicKey))
ENGINE_REGISTER(SplashScreenLegacy, ENGINE_FIELD(loadingDelay))

namespace {
// A store key is 392 Base64 characters; anything else is most likely a content slip worth a line.
bool LooksLikeKey(const std::string& key) {
    // The parameter is an unsigned char because std::isalnum is undefined for negative values,
    // which a plain char can hold.
    return key.size() == 392 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '+' || c == '/' || c == '=';
           });
}
} // namespace

// Defined here because the header only declares UIManager, and the unique_ptr needs the complete
// type to delete it.
SplashScreen::~SplashScreen() = default;

void SplashScreen::Start() {
    if (loadingTransition) loadingTransition->GetSceneObject()->SetActive(false);
    if (vp) {
        subscribedTo = vp;
        endToken = vp->loopPointReached.Subscribe([this](engine::VideoPlayer& player) { EndReached(player); });
        vp->Play();
    } else {
        engine::Log::Error("SplashScreen: no video player; the intro never ends");
    }
    // LoadSceneAsync runs on this object while the scenes are replaced, so the object has to
    // survive the load; the routine destroys it at the end.
    engine::World::DontDestroyOnLoad(GetSceneObject());
    if (!onlyAPK && engine::ExpansionFile::IsAvailable()) {
        downloader = true;
        if (publicKey.empty()) engine::Log::Error("SplashScreen: no public key for the store's downloader in the scene");
        else {
            if (!LooksLikeKey(publicKey))
                engine::Log::Warning("SplashScreen: the public key is not 392 Base64 characters");
            engine::ExpansionFile::SetPublicKey(publicKey);
        }
    }
}

void SplashScreen::EndReached(engine::VideoPlayer&) {
    engine::Log::Info("HomeScreenPlayBtn");
    // Without a downloader there is nothing to wait for. With one, the intro leads on once the
    // main file has a path, and until then each clip end comes to the question below.
    if (!downloader || engine::ExpansionFile::MainFilePath() || onlyAPK) {
        engine::Log::Info("Loading HomeScene");
        // Unsubscribed before the load starts, so a further clip end can't start a second one.
        Unsubscribe();
        StartRoutine(LoadSceneAsync());
        return;
    }
    engine::Log::Info("OBB is missing");
    // The looping clip ends again while the question is open: one question at a time.
    if (asking) return;
    if (!ui) ui = std::make_unique<OvraPlugin::UI::UIManager>();
    asking = true;
    // The callback holds a reference it can test rather than a bare `this`, because the answer may
    // come after the object is destroyed.
    engine::Ref<SplashScreen> self(this);
    ui->showDialog("Mopo World", "Need to download missing data files.", {"Download", "Exit"}, [self](int index) {
        if (!self) return; // answered after the splash had gone
        // Reopens the way for the next clip end, which loads the scene if the file has arrived by
        // then and asks again if it hasn't.
        self->asking = false;
        // The index follows the button list: 0 is "Download", and every other answer leaves the
        // game.
        if (index == 0) engine::ExpansionFile::Fetch();
        else self->exit = true;
    });
}

engine::Routine SplashScreen::LoadSceneAsync() {
    auto operation = engine::SceneManager::LoadSceneAsync(kNextBuildIndex);
    if (!operation) {
        engine::Log::Error("SplashScreen: the build has no scene " + std::to_string(kNextBuildIndex));
        co_return;
    }
    while (!operation->IsDone()) co_await engine::WaitForNextFrame();
    // Comes after the wait, since destroying the object earlier would take away the owner of this
    // routine.
    engine::World::Destroy(GetSceneObject());
}

void SplashScreen::LateUpdate() {
    if (!exit) return;
    engine::Log::Info("SplashScreen: leaving the game");
    engine::Engine::RequestQuit();
}

void SplashScreen::OnDestroy() { Unsubscribe(); }

void SplashScreen::Unsubscribe() {
    // The token is given back to the player it came from, and clearing both fields lets OnDestroy
    // repeat the call without effect.
    if (subscribedTo && endToken) subscribedTo->loopPointReached.Unsubscribe(endToken);
    endToken = 0;
    subscribedTo = nullptr;
}

void SplashScreenLegacy::Start() { StartRoutine(LoadSceneCoroutine()); }

engine::Routine SplashScreenLegacy::LoadSceneCoroutine() {
    co_await engine::WaitForSeconds(loadingDelay);
    // The load is only begun here, not awaited; a null operation means it could not start.
    if (!engine::SceneManager::LoadSceneAsync(SplashScreen::kNextBuildIndex))
        engine::Log::Error("SplashScreenLegacy: the build has no scene " + std::to_string(SplashScreen::kNextBuildIndex));
}
