/*
 * Sets the volume of one music source from scene changes and rewarded adverts, and plays library
 * clips through the same source. Leaving suspends the per-frame scene rule, Loaded applies it once
 * for the new scene's type, and Opened hands it back to Update. The advert callbacks also reach
 * the audio source of the InteractiveSystem that OnSceneLoaded recorded. The listeners live from
 * OnEnable to OnDisable.
 */
#include "shell/flow/IAudioSystem.h"

#include "shell/flow/SceneDelegate.h"
#include "shell/flow/SceneEvents.h"

#include "core/sound/FadeAudioSource.h"
#include "core/interaction/InteractiveSystem.h"

#include "plugin/ads/AdManager.h"

ENGINE_REGISTER(IAudioSystem, ENGINE_FIELD(library) ENGINE_FIELD(isMain))

namespace {
using Ads = OvraPlugin::Modules::Ads::AdManager;

void SetSourceVolume(InteractiveSystem* system, float volume) {
    if (!system) return;
    if (auto* source = system->GetSceneObject()->GetComponent<engine::AudioSource>()) source->SetVolume(volume);
}
} // namespace

void IAudioSystem::Awake() {
    // Clips asked for by key in these two seconds play at volume 0, because PlayOneShot passes on
    // the entry's volume.
    if (!library.empty()) StartRoutine(DisableSoundFor(2), "DisableSoundFor");
    audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
}

void IAudioSystem::Start() {
    // Update leaves the volume alone until the first Opened event, since ruling starts false, so
    // it does not overwrite this fade.
    if (audioSource) StartRoutine(FadeAudioSource::StartFade(audioSource.Get(), 1, 1), "StartFade");
}

void IAudioSystem::OnEnable() {
    // The music follows the scene's type: silent in game scenes.
    leavingListener = SceneEvents::Leaving.AddListener([this] { ruling = false; });
    // Applied here directly because ruling is still false during the change; the volume then suits
    // the new scene before it opens.
    loadedListener = SceneEvents::Loaded.AddListener([this](bool game) {
        gameScene = game;
        ApplySceneRule();
    });
    openedListener = SceneEvents::Opened.AddListener([this] { ruling = true; });
    completedListener = Ads::RewardedAdCompletedEvent.AddListener([this] { PlaySoundCallBack(); });
    skippedListener = Ads::RewardedAdSkippedEvent.AddListener([this] { PlaySoundCallBack(); });
    showListener = Ads::RewardedAdShowEvent.AddListener([this] { MuteSoundCallBack(); });
}

void IAudioSystem::OnDisable() {
    // The listeners capture this, so they must be removed before the component goes away.
    Ads::RewardedAdCompletedEvent.RemoveListener(completedListener);
    Ads::RewardedAdSkippedEvent.RemoveListener(skippedListener);
    Ads::RewardedAdShowEvent.RemoveListener(showListener);
    completedListener = skippedListener = showListener = 0;
    SceneEvents::Leaving.RemoveListener(leavingListener);
    SceneEvents::Loaded.RemoveListener(loadedListener);
    SceneEvents::Opened.RemoveListener(openedListener);
    leavingListener = loadedListener = openedListener = 0;
}

void IAudioSystem::Update() {
    // Every frame once a change of scene has ended, so the main music that an advert let loud goes back
    // to the scene's rule.
    if (ruling) ApplySceneRule();
}

void IAudioSystem::ApplySceneRule() {
    if (gameScene) MuteSound();
    else PlaySound();
}

void IAudioSystem::SetMusicVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
}

void IAudioSystem::MuteSound() { SetMusicVolume(0); }
void IAudioSystem::PlaySound() { SetMusicVolume(1); }

void IAudioSystem::MuteSoundCallBack() {
    SetMusicVolume(0);
    SetSourceVolume(interactiveSystem.Get(), 0);
}

void IAudioSystem::PlaySoundCallBack() {
    // The main source waits for the scene builder's next call instead.
    if (!isMain) SetMusicVolume(1);
    SetSourceVolume(interactiveSystem.Get(), 1);
}

// The pointer leads into library itself, so it must not be kept across a change to that vector.
IAudioClip* IAudioSystem::GetIAudioClip(const std::string& key) {
    for (IAudioClip& entry : library)
        if (entry.key == key) return &entry;
    return nullptr;
}

void IAudioSystem::PlayOneShot(const std::string& key) {
    if (IAudioClip* entry = GetIAudioClip(key)) PlayOneShot(entry->clip, entry->volume);
}

void IAudioSystem::PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume) {
    if (clip && audioSource) audioSource->PlayOneShot(std::move(clip), volume);
}

engine::Routine IAudioSystem::DisableSoundFor(float sec) {
    for (IAudioClip& entry : library) entry.volume = 0;
    co_await engine::WaitForSeconds(sec);
    for (IAudioClip& entry : library) entry.volume = 1;
}

void IAudioSystem::OnSceneLoaded(SceneDelegate& sceneDelegate, const engine::Json&) {
    // Kept for the advert callbacks; without a system SetSourceVolume does nothing.
    interactiveSystem = sceneDelegate.GetInteractiveSystem();
}
