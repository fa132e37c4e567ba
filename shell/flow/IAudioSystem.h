#pragma once
// The menu music: an audio source that fades in when made, is muted in game scenes (it follows the scene
// builder's announcements) and during a rewarded advert, and a small library of named clips to play once
// over the music.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

class InteractiveSystem;
class SceneDelegate;

// One library entry.
struct IAudioClip {
    std::string key;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;

    ENGINE_STRUCT_FIELDS(IAudioClip, ENGINE_FIELD(key) ENGINE_FIELD(clip) ENGINE_FIELD(volume))
};

class IAudioSystem : public engine::Behaviour {
    ENGINE_COMPONENT(IAudioSystem, engine::Behaviour)
public:
    // Silences the library for 2 s when it has entries, then takes its own audio source.
    void Awake() override;
    // The one-second fade-in of the music to volume 1.
    void Start() override;
    // The rewarded advert's show, completed and skipped events.
    void OnEnable() override;
    void OnDisable() override;
    // The scene's rule, every frame once a change of scene has ended.
    void Update() override;

    // Music volume 0 or 1.
    void MuteSound();
    void PlaySound();
    // A rewarded advert shows: the music and the recorded scene's sound go silent.
    void MuteSoundCallBack();
    // It ended: the music back to 1 unless this is the main source; the scene's sound back to 1.
    void PlaySoundCallBack();
    // The first entry with exactly that key; none without.
    IAudioClip* GetIAudioClip(const std::string& key);
    void PlayOneShot(const std::string& key);
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume);
    // Timed routine: every entry's volume 0 for sec seconds, then 1.
    engine::Routine DisableSoundFor(float sec);
    void OnSceneLoaded(SceneDelegate& sceneDelegate, const engine::Json& configData);
    void OnSceneUnload() {}

    std::vector<IAudioClip> library;
    bool isMain = false;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<InteractiveSystem> interactiveSystem;

private:
    void SetMusicVolume(float volume);
    // Muted for a game scene, else volume 1.
    void ApplySceneRule();
    int showListener = 0, completedListener = 0, skippedListener = 0;
    int leavingListener = 0, loadedListener = 0, openedListener = 0;
    // The last scene announced loaded was a game scene; ruling from the end of that change to the next.
    bool gameScene = false;
    bool ruling = false;
};
