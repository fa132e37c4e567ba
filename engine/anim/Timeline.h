#pragma once
// Timelines: a fixed-length sequence of animation tracks (positions, scale, active flags, a sprite's
// colour and picture of objects below the player), played once by a TimelinePlayer. The frame loop
// advances every playing player by the scaled frame time in the Animation phase, after the animators.
//
//   {"duration": 1.5, "tracks": [{"path": "Press", "property": "localPosition.y",
//                                  "keys": [{"time": 0, "value": 1}, {"time": 0.75, "value": 0.4}]}]}
//
// The tracks are those of an animation clip (see AnimatorController.h); events are not fired.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

namespace engine {

class TimelineAsset {
public:
    std::string name;
    float duration = 0; // seconds
    std::shared_ptr<AnimationClip> clip; // never null

    static std::shared_ptr<TimelineAsset> Create(std::string name, float duration);
    // "duration" and "tracks"; a missing or negative duration is 0, bad tracks are logged and skipped.
    static std::shared_ptr<TimelineAsset> FromJson(std::string name, const Json& data);
};

class TimelinePlayer : public Behaviour {
    ENGINE_COMPONENT(TimelinePlayer, Behaviour)
public:
    std::shared_ptr<TimelineAsset> playableAsset;

    // Plays playableAsset from its start (a running play restarts); nothing without an asset.
    void Play();
    // Makes asset the playable asset and plays it.
    void Play(std::shared_ptr<TimelineAsset> asset);
    // Stops where it stands; the tracks keep their last values.
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds of the playable asset; 0 without one.
    float Duration() const { return playableAsset ? playableAsset->duration : 0; }
    // Seconds into the play.
    float Time() const { return time; }

    // Moves the play on by seconds: the tracks are written at the new time; at the duration they are
    // written at its end and the play stops. Nothing while not active and enabled.
    void Advance(float seconds);
    // Advances every playing player, in creation order (the Animation frame hook).
    static void AdvanceAll(float seconds);

    void OnDisable() override;

private:
    void ApplyTracks(float at);

    bool playing = false;
    float time = 0;
};

} // namespace engine
