/*
 * Plays timelines by sampling an asset's tracks and writing the values onto objects below the
 * player. Play enters a component in a shared map, and Stop or disabling takes it out. One frame
 * hook walks that map and moves each play on by the frame time. Assets are built in code or from
 * JSON, with the animation clip parser reading the tracks.
 */
#include "engine/anim/Timeline.h"

#include "engine/anim/AnimatedProperty.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <map>

namespace engine {

ENGINE_REGISTER(TimelinePlayer, ENGINE_FIELD(playableAsset))

namespace {

// Being local to the function, the map is built on first use, whatever the order of static
// initialisation. It iterates by ascending instance ID, which sets the order players advance in.
std::map<int, Ref<TimelinePlayer>>& Playing() {
    static std::map<int, Ref<TimelinePlayer>> players;
    return players;
}

// After the animators (order 0), so a timeline's keys win over an animator's on the same property.
const int frameHook [[maybe_unused]] =
    Engine::AddHook(FramePhase::Animation, [] { TimelinePlayer::AdvanceAll(Time::DeltaTime()); }, 5);

const bool loaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<TimelineAsset>(
        [](const LoadRequest& r) -> std::shared_ptr<TimelineAsset> {
            auto doc = json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                LogLine(LogLevel::Warning) << "timeline " << r.path << ": not valid JSON";
                return nullptr;
            }
            return TimelineAsset::FromJson(r.Name(), *doc);
        },
        {".json"});
    return true;
}();

} // namespace

std::shared_ptr<TimelineAsset> TimelineAsset::Create(std::string name, float duration) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = std::move(name);
    // NaN, infinite and negative durations become 0; such a play ends at its first Advance.
    asset->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    asset->clip = AnimationClip::Create(asset->name, asset->duration, false);
    return asset;
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string name, const Json& data) {
    float duration = json::AsFloat(json::Get(data, "duration"), 0);
    if (!std::isfinite(duration) || duration < 0) {
        LogLine(LogLevel::Warning) << "timeline " << name << ": bad duration, 0 instead";
        duration = 0;
    }
    Json body = Json::object();
    body["length"] = duration;
    body["tracks"] = json::Get(data, "tracks");
    auto asset = std::make_shared<TimelineAsset>();
    // Copied here because the name is moved into the clip parser below.
    asset->name = name;
    asset->duration = duration;
    asset->clip = AnimationClip::FromJson(std::move(name), body);
    asset->clip->events.clear();
    return asset;
}

void TimelinePlayer::Play() {
    if (!playableAsset) {
        Log::Warning("TimelinePlayer: " + GetSceneObject()->Name() + " has no timeline to play");
        return;
    }
    time = 0;
    playing = true;
    // Keyed by instance ID, so a restart replaces the player's entry instead of adding a second.
    Playing()[GetInstanceID()] = Ref<TimelinePlayer>(this);
    // Shows the opening values at once rather than at the next Animation phase.
    ApplyTracks(0);
}

void TimelinePlayer::Play(std::shared_ptr<TimelineAsset> asset) {
    playableAsset = std::move(asset);
    Play();
}

// Leaves time alone, so Time() still tells where the play ended.
void TimelinePlayer::Stop() {
    playing = false;
    Playing().erase(GetInstanceID());
}

void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::Advance(float seconds) {
    if (!playing || !IsActiveAndEnabled()) return;
    if (!playableAsset) {
        Stop();
        return;
    }
    // A zero step adds nothing, but the tracks are still written below, so the timeline holds its
    // values while time stands still.
    if (std::isfinite(seconds) && seconds > 0) time += seconds;
    const float duration = playableAsset->duration;
    if (time >= duration) {
        // Clamped so the last write lands exactly on the end: at 1.4 of 1.5 seconds, a step of 0.2
        // gives 1.6, sampled as 1.5.
        time = duration;
        ApplyTracks(duration);
        Stop();
        return;
    }
    ApplyTracks(time);
}

void TimelinePlayer::ApplyTracks(float at) {
    if (!playableAsset || !playableAsset->clip) return;
    Transform* root = GetTransform();
    for (const AnimationTrack& track : playableAsset->clip->tracks) {
        AnimatedProperty* property = AnimatedProperty::Find(track.property);
        // Looked up on every call, so a missing object is skipped only until one exists at that
        // path.
        Transform* target = track.path.empty() ? root : root->Find(track.path);
        if (!property || !target) continue;
        if (property->TakesText()) property->SetText(*target->GetSceneObject(), track.SampleText(at));
        else property->SetNumber(*target->GetSceneObject(), track.Sample(at));
    }
}

void TimelinePlayer::AdvanceAll(float seconds) {
    // Iterates a copy because Advance can call Stop, which erases from the map and would
    // invalidate the loop's iterator.
    std::vector<Ref<TimelinePlayer>> all;
    for (auto& [id, ref] : Playing()) all.push_back(ref);
    for (auto& ref : all) {
        if (TimelinePlayer* p = ref.Get()) p->Advance(seconds);
    }
    std::erase_if(Playing(), [](const auto& entry) { return !entry.second; });
}

} // namespace engine
