#pragma once
// A music player that a tap moves on to its next tune after `delay` seconds: its picture per tune on
// `body`, the tune on `music`'s audio source and the flying notes while one plays. Index 3 is the
// silent position. The tune is not saved: a restored player starts with its template's tune.
#include "objects/taps/IOSimpleTap.h"

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

class MusicSystem : public IOSimpleTap {
    ENGINE_COMPONENT(MusicSystem, IOSimpleTap)
public:
    static constexpr int SILENT = 3;

    // The tap object's set-up, then the current tune shown and played.
    void Init() override;
    // The tap object's tap; the player cannot be touched until the next tune comes after `delay`.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    float delay = 2;
    int index = 0;
    std::vector<std::shared_ptr<engine::Sprite>> sp;
    engine::Ref<engine::SceneObject> body;
    engine::Ref<engine::SceneObject> music;
    engine::Ref<engine::SceneObject> particals;
    std::vector<std::shared_ptr<engine::AudioClip>> audios;

private:
    // Entry `index` of sp and audios, each only when it exists (a missing one is logged once).
    void ShowTune();
    void NextTune();

    bool warned = false;
};
