#pragma once
// The scene's sound-effect player. Sounds are named by keys (clip names in the content); the player
// resolves keys to clips, keeps the scene's clips in a cache, falls back to a default key when a
// key's clip is missing, mutes itself for the first seconds of a scene, and plays one clip at a time
// through the audio source on its own scene object.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class SoundManager : public engine::Behaviour {
    ENGINE_COMPONENT(SoundManager, engine::Behaviour)
public:
    using ClipFinder = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;

    // Seconds that effects stay muted when a scene starts.
    static constexpr float MUTE_AT_START = 2.5f;

    // Takes the audio source of its own scene object, empties the cache and mutes for the first seconds.
    void Init();
    // Timed routine: effects muted (volume 0) for sec seconds, then volume 1.
    engine::Routine DisableSoundFor(float sec);
    // The clip of a key: from the cache, else found by name and cached; none for an empty key.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& id);
    // The clip of id, else of defaultID, else none.
    std::shared_ptr<engine::AudioClip> GetAudioClip(const std::string& id, const std::string& defaultID);
    // id when its clip exists, else defaultID when its clip exists, else empty (no sound).
    std::string GetAudioKey(const std::string& id, const std::string& defaultID);
    // Stops the player and plays the clip once at volume; nothing for no clip or while muted.
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume = 1);
    // Plays the cached clip of a key; a key nothing has resolved in this scene stays silent.
    void PlayOneShot(const std::string& id, float volume = 1);
    // The player's volume: 1 when status is true, 0 when false (until the next play).
    void SFXSounds(bool status);
    void Stop();
    bool IsPlaying() const;

    // How clips are found by name: the game's asset loader sets it at start-up; none restores the
    // default search (the retrieved content packs' catalogues, then the built-in resources).
    static void SetClipFinder(ClipFinder finder);
    // A clip by name through the current finder, or none.
    static std::shared_ptr<engine::AudioClip> FindClip(const std::string& name);

    engine::Ref<engine::AudioSource> player;
    // The scene's clips by key; only found clips are kept.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> Sounds;
    bool audioDisabled = false;
};
