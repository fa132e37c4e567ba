#pragma once
// One background-sound source for the run, made on first use from the built-in template
// "Prefabs/BackgroundSoundPlayer"; a scene sets its clip and volume with a BackgroundSound_.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

class BackGroundSoundPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(BackGroundSoundPlayer, engine::Behaviour)
public:
    // The first player is kept for the run; a later one drops only its component.
    void Awake() override;
    void OnDestroy() override;

    // The live player, made from the built-in template when there is none; none when it cannot be made.
    static BackGroundSoundPlayer* Instance();
    // Sets the clip only when it differs, then the volume; never starts or restarts playback.
    void setClip(std::shared_ptr<engine::AudioClip> clip, float volume);

    static inline engine::Ref<BackGroundSoundPlayer> _instance;
    static inline engine::Ref<engine::AudioSource> audioSource;
};

// A scene's background sound, handed to the player when made.
class BackgroundSound_ : public engine::Behaviour {
    ENGINE_COMPONENT(BackgroundSound_, engine::Behaviour)
public:
    void Awake() override;

    std::shared_ptr<engine::AudioClip> backgroundSoundClip;
    float volume = 1;
};
