/*
 * Keeps one background sound player across scene changes and lets scenes set what it holds. A
 * waking BackgroundSound_ asks Instance() for the player, which copies the template if none lives;
 * the copy's Awake fills _instance, and setClip then works on the shared audioSource.
 */
#include "shell/flow/BackGroundSoundPlayer.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(BackGroundSoundPlayer)
ENGINE_REGISTER(BackgroundSound_, ENGINE_FIELD(backgroundSoundClip) ENGINE_FIELD(volume))

void BackGroundSoundPlayer::Awake() {
    engine::Time::SetTargetFrameRate(60);
    if (!_instance) {
        _instance = this;
    } else if (_instance.Get() != this) {
        engine::World::Destroy(this);
        return;
    }
    engine::World::DontDestroyOnLoad(GetSceneObject());
}

void BackGroundSoundPlayer::OnDestroy() {
    // A duplicate dropped by Awake also ends here, and must not clear the reference to the player
    // that stays.
    if (_instance.Get() == this) _instance = nullptr;
}

BackGroundSoundPlayer* BackGroundSoundPlayer::Instance() {
    if (_instance) return _instance.Get();
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/BackgroundSoundPlayer");
    if (!prefab || !prefab->Root()) {
        engine::Log::Warning("BackGroundSoundPlayer: no built-in template \"Prefabs/BackgroundSoundPlayer\"");
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Instantiate(prefab->Root());
    if (!copy) return nullptr;
    audioSource = copy->GetComponent<engine::AudioSource>();
    // Only Awake sets _instance, so a template without the component gets one here; otherwise the
    // return below would give null.
    if (!copy->GetComponent<BackGroundSoundPlayer>()) copy->AddComponent<BackGroundSoundPlayer>();
    return _instance.Get();
}

void BackGroundSoundPlayer::setClip(std::shared_ptr<engine::AudioClip> clip, float volume) {
    engine::AudioSource* source = audioSource.Get();
    // Without a live source both the clip and the volume are dropped, not kept for later.
    if (!source) return;
    if (source->clip != clip) source->clip = std::move(clip);
    source->SetVolume(volume);
}

void BackgroundSound_::Awake() {
    if (BackGroundSoundPlayer* player = BackGroundSoundPlayer::Instance()) player->setClip(backgroundSoundClip, volume);
}
