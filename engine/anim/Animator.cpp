#include "engine/anim/Animator.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/IdOrderedList.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

ENGINE_REGISTER(Animator, ENGINE_FIELD(controller) ENGINE_FIELD(speed) ENGINE_FIELD(eventActions))

namespace {

constexpr int MaxHopsPerFrame = 16;   // exit-time moves one layer may make in one frame
constexpr int MaxEnterDepth = 16;     // state entries nested through state behaviours
constexpr long MaxPassesPerFrame = 100; // passes of a looping clip whose events one frame fires
constexpr double TimeTolerance = 1e-6; // sums of frame times that land on a mark count as reaching it

// The enabled animators, in id order as the frame walks them. Never freed: animators freed at exit
// still leave it.
IdOrderedList<Animator>& Playing() {
    static auto* animators = new IdOrderedList<Animator>();
    return *animators;
}

const int frameHook [[maybe_unused]] =
    Engine::AddHook(FramePhase::Animation, [] { Animator::AdvanceAll(Time::DeltaTime()); }, 0);

double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0.0; }

std::string Where(const Animator& a) {
    return a.GetSceneObject() ? a.GetSceneObject()->Name() : std::string("?");
}

// The key of a property's value before a partial layer first blended it.
std::string RestKey(const AnimationTrack& track) { return track.path + '\n' + track.property; }

std::string NameOrHash(std::string_view name, int hash) {
    return name.empty() ? "#" + std::to_string(hash) : std::string(name);
}

// The sound an event names, loaded by pack and path (the packs cache it); null when it does not load.
std::shared_ptr<AudioClip> LoadEventClip(const EventClip& clip) {
    if (clip.pack == "resources") return Resources::Load<AudioClip>(clip.path);
    std::shared_ptr<ContentPack> pack = clip.pack.empty() ? nullptr : ContentPacks::RetrieveNow(clip.pack);
    return pack ? pack->LoadAsset<AudioClip>(clip.path) : nullptr;
}

} // namespace

// ---- binding ----

bool Animator::Bind() {
    if (controller != bound) {
        bound = controller;
        ResetPlay();
    }
    if (!bound) return false;
    // Layers and parameters added in code after binding join with their defaults.
    while (values.size() < bound->parameters.size()) {
        const AnimatorParameter& p = bound->parameters[values.size()];
        values.push_back(p.defaultValue);
        parameterHashes.push_back(AnimatorController::StringToHash(p.name));
    }
    while (runs.size() < bound->layers.size()) {
        LayerRun run;
        run.weight = bound->layers[runs.size()].weight;
        runs.push_back(run);
    }
    auto keep = bound;
    for (size_t l = 0; l < runs.size() && bound == keep; ++l) {
        if (runs[l].state >= 0 || keep->layers[l].states.empty()) continue;
        const AnimatorLayer& layer = keep->layers[l];
        const AnimatorState* def = layer.FindState(layer.defaultState);
        int index = def ? int(def - layer.states.data()) : 0;
        if (!Enter(int(l), index, StartTime(int(l), index))) return false;
    }
    return bound != nullptr && bound == keep;
}

std::vector<Animator::Guard*>& Animator::Guards() {
    static auto* guards = new std::vector<Animator::Guard*>();
    return *guards;
}

Animator::Guard::Guard(Animator& a) : animator(&a) {
    ++a.guarded;
    Guards().push_back(this);
}

Animator::Guard::~Guard() {
    if (animator) --animator->guarded;
    Guards().pop_back();
}

Animator::~Animator() {
    Playing().Remove(this);
    if (guarded > 0)
        for (Guard* g : Guards())
            if (g->animator == this) g->animator = nullptr;
}

void Animator::OnEnable() { Playing().Add(this); }

void Animator::OnDisable() {
    Playing().Remove(this);
    // Played again from the defaults, as when it first woke.
    bound.reset();
    ResetPlay();
}

void Animator::ResetPlay() {
    runs.clear();
    values.clear();
    parameterHashes.clear();
    restValues.clear();
    // The bound tracks may be in use by a write further up the stack: they are rebuilt, not freed.
    for (Output& out : outputs) out.rest = nullptr;
    tracksStale = true;
}

// ---- states ----

int Animator::FindStateIndex(int layer, int stateHash) const {
    if (!bound || layer < 0 || layer >= int(bound->layers.size())) return -1;
    const auto& states = bound->layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (AnimatorController::StringToHash(states[i].name) == stateHash) return int(i);
    return -1;
}

const AnimatorState* Animator::CurrentState(int layer) const {
    if (!bound || layer < 0 || layer >= int(runs.size()) || layer >= int(bound->layers.size())) return nullptr;
    int s = runs[size_t(layer)].state;
    const auto& states = bound->layers[size_t(layer)].states;
    return s >= 0 && s < int(states.size()) ? &states[size_t(s)] : nullptr;
}

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    const AnimatorState* s = CurrentState(layer);
    if (!s) return info;
    info.shortNameHash = AnimatorController::StringToHash(s->name);
    info.fullPathHash = AnimatorController::StringToHash(bound->layers[size_t(layer)].name + "." + s->name);
    info.length = s->clip ? s->clip->length : 0;
    info.loop = s->clip && s->clip->loop;
    info.speed = s->speed;
    double t = runs[size_t(layer)].time;
    info.normalizedTime = info.length > 0 ? float(t / info.length) : 1.0f;
    return info;
}

// Clip seconds a state starts at: the normalised time its cycle-offset parameter holds, else 0.
double Animator::StartTime(int layer, int state) const {
    const AnimatorState& s = bound->layers[size_t(layer)].states[size_t(state)];
    if (s.cycleOffsetParameter.empty() || !s.clip) return 0;
    const AnimatorParameter* p = bound->FindParameter(AnimatorController::StringToHash(s.cycleOffsetParameter));
    size_t index = p ? size_t(p - bound->parameters.data()) : values.size();
    return index < values.size() ? NonNegative(values[index]) * s.clip->length : 0.0;
}

// Leaves the layer's state and enters another; false when a state behaviour took the animator away.
bool Animator::Enter(int layer, int state, double time) {
    if (enterDepth >= MaxEnterDepth) {
        LogLine(LogLevel::Warning) << "Animator on '" << Where(*this) << "': state behaviours keep switching states";
        return false;
    }
    Guard self(*this);
    auto keep = bound;
    ++enterDepth;
    auto callAll = [&](bool entering) {
        const AnimatorState* s = CurrentState(layer);
        if (!s) return true;
        auto behaviours = s->behaviours; // callbacks may add more
        AnimatorStateInfo info = Info(layer);
        for (const auto& b : behaviours) {
            SafeCall(entering ? "OnStateEnter" : "OnStateExit", GetSceneObject(), [&] {
                if (entering) b->OnStateEnter(*this, info, layer);
                else b->OnStateExit(*this, info, layer);
            });
            if (!self || bound != keep) return false;
        }
        return true;
    };
    bool ok = callAll(false);
    if (ok && layer < int(runs.size())) {
        LayerRun& run = runs[size_t(layer)];
        run.state = state;
        run.time = time;
        run.fresh = true;
        run.serial = nextSerial++;
        tracksStale = true;
        ok = callAll(true);
    }
    if (!self) return false;
    --enterDepth;
    return ok && layer < int(runs.size());
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
    PlayState(StringToHash(state), state, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, std::optional<float> normalizedTime) {
    PlayState(stateHash, {}, layer, normalizedTime);
}

void Animator::PlayState(int stateHash, std::string_view name, int layer, std::optional<float> normalizedTime) {
    if (!Bind()) {
        LogLine(LogLevel::Warning) << "Animator on '" << Where(*this) << "': no controller to play '"
                                   << NameOrHash(name, stateHash) << "'";
        return;
    }
    int state = -1;
    if (layer < 0) {
        for (layer = 0; layer < int(runs.size()); ++layer)
            if ((state = FindStateIndex(layer, stateHash)) >= 0) break;
    } else {
        state = FindStateIndex(layer, stateHash);
    }
    if (state < 0) {
        LogLine(LogLevel::Warning) << "Animator on '" << Where(*this) << "': no state '" << NameOrHash(name, stateHash)
                                   << "'";
        return;
    }
    if (!normalizedTime && runs[size_t(layer)].state == state) return;
    float length = bound->layers[size_t(layer)].states[size_t(state)].clip->length;
    double start = normalizedTime ? NonNegative(*normalizedTime) * length : StartTime(layer, state);
    Enter(layer, state, start);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    Bind();
    return Info(layer);
}

float Animator::GetCurrentClipLength(int layer) {
    Bind();
    const AnimatorState* s = CurrentState(layer);
    return s && s->clip ? s->clip->length : 0.0f;
}

bool Animator::HasState(std::string_view state, int layer) { return HasState(StringToHash(state), layer); }

bool Animator::HasState(int stateHash, int layer) {
    Bind();
    if (!bound) return false;
    if (layer >= 0) return FindStateIndex(layer, stateHash) >= 0;
    for (int l = 0; l < int(bound->layers.size()); ++l)
        if (FindStateIndex(l, stateHash) >= 0) return true;
    return false;
}

int Animator::LayerCount() { return Bind() ? int(bound->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) {
    if (!Bind()) return -1;
    for (size_t l = 0; l < bound->layers.size(); ++l)
        if (bound->layers[l].name == layerName) return int(l);
    return -1;
}

float Animator::GetLayerWeight(int layer) {
    Bind();
    return layer >= 0 && layer < int(runs.size()) ? runs[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Bind();
    if (layer >= 0 && layer < int(runs.size())) runs[size_t(layer)].weight = Mathf::Clamp01(weight);
    else LogLine(LogLevel::Warning) << "Animator on '" << Where(*this) << "': no layer " << layer;
}

// ---- parameters ----

int Animator::ParameterIndex(int hash, std::string_view name) {
    if (Bind()) {
        const auto& params = bound->parameters;
        for (size_t i = 0; i < params.size(); ++i)
            if (AnimatorController::StringToHash(params[i].name) == hash) return int(i);
    }
    LogLine(LogLevel::Warning) << "Animator on '" << Where(*this) << "': no parameter '" << NameOrHash(name, hash)
                               << "'";
    return -1;
}

void Animator::SetParameter(int hash, std::string_view name, float value) {
    int i = ParameterIndex(hash, name);
    if (i < 0) return;
    if (bound->parameters[size_t(i)].type == AnimatorParameterType::Int) value = std::trunc(value);
    values[size_t(i)] = value;
}

float Animator::GetParameter(int hash, std::string_view name) {
    int i = ParameterIndex(hash, name);
    return i < 0 ? 0.0f : values[size_t(i)];
}

void Animator::SetTrigger(std::string_view name) { SetParameter(StringToHash(name), name, 1); }
void Animator::SetTrigger(int hash) { SetParameter(hash, {}, 1); }
void Animator::ResetTrigger(std::string_view name) { SetParameter(StringToHash(name), name, 0); }
void Animator::ResetTrigger(int hash) { SetParameter(hash, {}, 0); }
void Animator::SetBool(std::string_view name, bool value) { SetParameter(StringToHash(name), name, value ? 1.f : 0.f); }
void Animator::SetBool(int hash, bool value) { SetParameter(hash, {}, value ? 1.f : 0.f); }
bool Animator::GetBool(std::string_view name) { return GetParameter(StringToHash(name), name) != 0; }
bool Animator::GetBool(int hash) { return GetParameter(hash, {}) != 0; }
void Animator::SetInteger(std::string_view name, int value) { SetParameter(StringToHash(name), name, float(value)); }
void Animator::SetInteger(int hash, int value) { SetParameter(hash, {}, float(value)); }
int Animator::GetInteger(std::string_view name) { return int(GetParameter(StringToHash(name), name)); }
int Animator::GetInteger(int hash) { return int(GetParameter(hash, {})); }
void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(StringToHash(name), name, std::isfinite(value) ? value : 0.f);
}
void Animator::SetFloat(int hash, float value) { SetParameter(hash, {}, std::isfinite(value) ? value : 0.f); }
float Animator::GetFloat(std::string_view name) { return GetParameter(StringToHash(name), name); }
float Animator::GetFloat(int hash) { return GetParameter(hash, {}); }

// ---- transitions ----

// The parameter a condition names, found by hash as FindParameter finds it; -1 when none.
int Animator::ParameterSlot(const std::string& name) const {
    int hash = AnimatorController::StringToHash(name);
    for (size_t i = 0; i < parameterHashes.size(); ++i)
        if (parameterHashes[i] == hash) return int(i);
    return -1;
}

bool Animator::Conditions(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int slot = ParameterSlot(c.parameter);
        if (slot < 0) return false;
        float v = values[size_t(slot)];
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::Trigger:
        case AnimatorConditionMode::True: holds = v != 0; break;
        case AnimatorConditionMode::False: holds = v == 0; break;
        case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
        case AnimatorConditionMode::Less: holds = v < c.threshold; break;
        case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = v != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::UseTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        int slot = ParameterSlot(c.parameter);
        if (slot >= 0 && bound->parameters[size_t(slot)].type == AnimatorParameterType::Trigger) values[size_t(slot)] = 0;
    }
}

// Takes the first transition out of the layer's state that may fire now: in the condition phase
// those without exit time, in the exit phase those with one (and the state's "next").
// 0: none fired; 1: one fired; -1: one fired and the animator was taken away meanwhile.
int Animator::TryTransition(int layer, bool exitPhase, double* overflow) {
    const AnimatorState* state = CurrentState(layer);
    if (!state) return 0;
    const AnimatorLayer& def = bound->layers[size_t(layer)];
    int current = runs[size_t(layer)].state;
    double time = runs[size_t(layer)].time;
    double length = state->clip ? state->clip->length : 0.0;
    double normalized = length > 0 ? time / length : 1.0;

    auto fire = [&](const AnimatorTransition* t, const std::string& to, std::optional<float> exit, bool any) {
        if (exitPhase != exit.has_value()) return 0;
        if (exit && normalized + TimeTolerance < *exit) return 0;
        if (t && !Conditions(*t)) return 0;
        int target = -1;
        for (size_t i = 0; i < def.states.size(); ++i)
            if (def.states[i].name == to) target = int(i);
        if (target < 0 || (any && target == current)) return 0;
        if (overflow) *overflow = exit ? std::max(0.0, time - double(*exit) * length) : 0.0;
        if (t) UseTriggers(*t);
        return Enter(layer, target, StartTime(layer, target)) ? 1 : -1;
    };
    auto exitOf = [](const AnimatorTransition& t) -> std::optional<float> {
        if (t.exitTime) return t.exitTime;
        return t.conditions.empty() ? std::optional<float>(1.0f) : std::nullopt;
    };
    // No copies: nothing here changes the controller before `fire` enters a state, and the walk ends
    // as soon as one has (entering runs state behaviours, which may).
    const auto& transitions = def.transitions;
    for (const auto& t : transitions)
        if (t.from == "Any")
            if (int r = fire(&t, t.to, exitOf(t), true)) return r;
    for (const auto& t : transitions)
        if (t.from == state->name)
            if (int r = fire(&t, t.to, exitOf(t), false)) return r;
    if (!state->next.empty()) return fire(nullptr, state->next, 1.0f, false);
    return 0;
}

// ---- time and events ----

// Calls the events of the layer's clip in the span from..to of clip time; false when a handler
// switched the state or took the animator away.
bool Animator::FireEvents(int layer, double from, double to, bool inclusive) {
    const AnimatorState* state = CurrentState(layer);
    if (!state || !state->clip || state->clip->events.empty()) return true;
    std::shared_ptr<AnimationClip> clip = state->clip;
    double length = clip->length;
    auto inSpan = [&](double at) { return (at > from + TimeTolerance || (inclusive && at >= from - TimeTolerance)) &&
                                          at <= to + TimeTolerance; };
    std::vector<AnimationEvent> due;
    if (!clip->loop || length <= 0) {
        for (const auto& e : clip->events)
            if (inSpan(e.time)) due.push_back(e);
    } else {
        // Pass numbers stay doubles: with a tiny length they pass any integer range.
        double first = std::floor(from / length), last = std::floor((to + TimeTolerance) / length);
        if (std::isfinite(first) && std::isfinite(last)) {
            first = std::max(first, last - double(MaxPassesPerFrame));
            for (long i = 0; i <= MaxPassesPerFrame && first + double(i) <= last; ++i)
                for (const auto& e : clip->events)
                    if (e.time <= length + TimeTolerance && inSpan((first + double(i)) * length + e.time))
                        due.push_back(e);
        }
    }
    if (due.empty()) return true;
    Guard self(*this);
    unsigned serial = runs[size_t(layer)].serial;
    SceneObject* owner = GetSceneObject();
    for (const auto& e : due) {
        // A copy: a receiver may change or destroy this animator.
        std::vector<AnimationEventAction> bound;
        for (const auto& a : eventActions)
            if (a.event == e.function) bound.push_back(a);
        std::shared_ptr<AudioClip> eventClip = e.clip.IsSet() ? LoadEventClip(e.clip) : nullptr;
        const bool eventClipMissing = e.clip.IsSet() && !eventClip;
        if (eventClipMissing)
            LogLine(LogLevel::Warning) << "Animation event " << e.function << " on '" << Where(*this) << "': no sound clip "
                                       << e.clip.pack << "/" << e.clip.path << "; nothing is called";
        // A bound event may well have no handler on its own object.
        if (!eventClipMissing)
            SendMessage(owner, e.function, MessageArgument{e.stringParameter, eventClip},
                        bound.empty() ? SendMessageOptions::RequireReceiver : SendMessageOptions::DontRequireReceiver);
        for (const auto& a : bound) {
            SceneObject* target = a.target.Get();
            if (!target) {
                LogLine(LogLevel::Warning) << "Animation event " << e.function << ": no target for " << a.message;
                continue;
            }
            std::shared_ptr<AudioClip> clip = eventClip;
            if (a.clip.IsSet()) {
                clip = LoadEventClip(a.clip);
                if (!clip) {
                    LogLine(LogLevel::Warning) << "Animation event " << e.function << " on '" << Where(*this)
                                               << "': no sound clip " << a.clip.pack << "/" << a.clip.path << " for "
                                               << a.message << "; it is not sent";
                    continue;
                }
            } else if (eventClipMissing) {
                continue;
            }
            SendMessage(target, a.message, MessageArgument{a.argument.empty() ? e.stringParameter : a.argument, clip},
                        SendMessageOptions::RequireReceiver);
        }
        if (!self || !IsActiveAndEnabled() || layer >= int(runs.size()) || runs[size_t(layer)].serial != serial)
            return false;
    }
    return true;
}

// False when the animator went away or stopped during the layer's callbacks.
bool Animator::AdvanceLayer(int layer, double dt) {
    Guard self(*this);
    auto alive = [&] { return self && IsActiveAndEnabled() && layer < int(runs.size()); };
    if (!CurrentState(layer)) return true;

    if (TryTransition(layer, false, nullptr) < 0 || !alive()) return false;
    const AnimatorState* state = CurrentState(layer);
    double stateSpeed = NonNegative(state->speed);
    LayerRun& run = runs[size_t(layer)];
    double from = run.time, to = from + dt * stateSpeed;
    bool inclusive = run.fresh;
    run.time = to;
    run.fresh = false;
    if (!FireEvents(layer, from, to, inclusive)) return alive();

    // Exit-time moves carry the time left over into the next state, within this frame's time.
    double realLeft = dt;
    for (int hop = 0; hop < MaxHopsPerFrame; ++hop) {
        double overflow = 0;
        double oldSpeed = NonNegative(CurrentState(layer)->speed);
        int r = TryTransition(layer, true, &overflow);
        if (r == 0) break;
        if (r < 0 || !alive() || !CurrentState(layer)) return false;
        double real = oldSpeed > 0 ? std::min(overflow / oldSpeed, realLeft) : 0.0;
        realLeft = real;
        LayerRun& now = runs[size_t(layer)];
        double start = now.time; // the new state's start phase
        now.time = start + real * NonNegative(CurrentState(layer)->speed);
        now.fresh = false;
        if (!FireEvents(layer, start, now.time, true)) return alive();
    }
    return true;
}

// Whether the bound tracks are those of the states the layers play now (a state entered, a clip
// replaced or tracks added in code all call for binding them again).
bool Animator::TracksCurrent() const {
    if (tracksStale || layerTracks.size() != runs.size()) return false;
    for (size_t layer = 0; layer < runs.size(); ++layer) {
        const LayerTracks& bound = layerTracks[layer];
        const AnimatorState* state = CurrentState(int(layer));
        const AnimationClip* clip = state ? state->clip.get() : nullptr;
        if (bound.state != runs[layer].state || bound.serial != runs[layer].serial || bound.clip.get() != clip) return false;
        if (clip && (bound.tracksData != clip->tracks.data() || bound.trackCount != clip->tracks.size())) return false;
    }
    return true;
}

// Binds every layer's tracks once, when a state starts: each track's property and the object its path
// names, and the output its path and property share with the other layers' tracks.
void Animator::BindTracks() {
    Transform* root = GetTransform();
    layerTracks.resize(runs.size());
    outputs.clear();
    for (size_t layer = 0; layer < runs.size(); ++layer) {
        LayerTracks& lt = layerTracks[layer];
        const AnimatorState* state = CurrentState(int(layer));
        lt.state = runs[layer].state;
        lt.serial = runs[layer].serial;
        lt.clip = state ? state->clip : nullptr;
        lt.tracksData = lt.clip ? lt.clip->tracks.data() : nullptr;
        lt.trackCount = lt.clip ? lt.clip->tracks.size() : 0;
        lt.slots.clear();
        if (!lt.clip) continue;
        for (const AnimationTrack& track : lt.clip->tracks) {
            TrackSlot slot;
            slot.track = &track;
            slot.property = AnimatedProperty::Find(track.property);
            if (!slot.property) continue;
            slot.own = track.path.empty();
            if (!slot.own)
                if (Transform* target = root->Find(track.path)) {
                    slot.target = Ref<SceneObject>(target->GetSceneObject());
                    slot.found = true;
                }
            auto same = std::find_if(outputs.begin(), outputs.end(), [&](const Output& o) {
                return o.track->path == track.path && o.track->property == track.property;
            });
            if (same == outputs.end()) {
                Output out;
                out.track = &track;
                auto rest = restValues.find(RestKey(track));
                if (rest != restValues.end()) out.rest = &rest->second;
                outputs.push_back(std::move(out));
                same = outputs.end() - 1;
            }
            slot.output = int(same - outputs.begin());
            lt.slots.push_back(std::move(slot));
        }
    }
    tracksStale = false;
}

// The object a bound track drives now; a path that found nothing when the state started is looked for
// again, as an object may join below later.
SceneObject* Animator::SlotTarget(TrackSlot& slot) {
    if (slot.own) return GetSceneObject();
    if (slot.found) return slot.target.Get();
    if (Transform* target = GetTransform()->Find(slot.track->path)) {
        slot.target = Ref<SceneObject>(target->GetSceneObject());
        slot.found = true;
        return target->GetSceneObject();
    }
    return nullptr;
}

// Layers compose in order: a layer's number blends by its weight over what the layers below gave
// (or over the value the property had before this animator first blended it); a text key comes
// from the highest layer of weight 0.5 or more. The results are then written once each, in the order
// the layers first set them.
void Animator::ApplyTracks() {
    if (applying) return; // a track's write played this animator again: the outer write goes on
    if (!TracksCurrent()) BindTracks();
    for (Output& out : outputs) {
        out.set = false;
        out.seen = false;
    }
    written.clear();
    for (int layer = 0; layer < int(runs.size()); ++layer) {
        LayerTracks& lt = layerTracks[size_t(layer)];
        if (!lt.clip) continue;
        float weight = layer == 0 ? 1.0f : runs[size_t(layer)].weight;
        if (weight <= 0) continue;
        const AnimationClip& clip = *lt.clip;
        double length = clip.length, t = runs[size_t(layer)].time;
        float at = float(length <= 0 ? 0.0 : clip.loop ? std::fmod(t, length) : std::min(t, length));
        for (TrackSlot& slot : lt.slots) {
            SceneObject* target = SlotTarget(slot);
            if (!target) continue;
            Output& out = outputs[size_t(slot.output)];
            const bool added = !out.seen;
            if (added) {
                out.seen = true;
                out.first = &slot;
                out.number = 0;
                written.push_back(slot.output);
            }
            const AnimationTrack& track = *slot.track;
            if (slot.property->TakesText()) {
                if (weight >= 0.5f) {
                    out.text = &track.SampleText(at);
                    out.set = true;
                }
                continue;
            }
            float value = track.Sample(at);
            if (weight < 1) {
                float below = out.number;
                if (added) {
                    if (!out.rest) {
                        below = 0;
                        slot.property->GetNumber(*target, below);
                        out.rest = &restValues.emplace(RestKey(*out.track), below).first->second;
                    }
                    below = *out.rest;
                }
                value = below + (value - below) * weight;
            }
            out.number = value;
            out.set = true;
        }
    }
    Guard self(*this);
    applying = true;
    for (size_t w = 0; w < written.size(); ++w) {
        Output& out = outputs[size_t(written[w])];
        // Its target is looked at again: an earlier write may have destroyed it.
        SceneObject* target = out.set ? SlotTarget(*out.first) : nullptr;
        if (!target) continue;
        if (out.first->property->TakesText()) out.first->property->SetText(*target, *out.text);
        else out.first->property->SetNumber(*target, out.number);
        if (!self) return; // a track destroyed this animator
        if (!IsActiveAndEnabled()) break; // a track switched this animator off
    }
    applying = false;
}

void Animator::Advance(float seconds) {
    // Active in the hierarchy already says it is no template.
    if (!IsActiveAndEnabled() || !Bind()) return;
    Guard self(*this);
    auto keep = bound;
    double dt = NonNegative(seconds) * NonNegative(speed);
    for (int layer = 0; layer < int(runs.size()); ++layer) {
        if (!AdvanceLayer(layer, dt)) return;
        if (!self || bound != keep) return;
    }
    ApplyTracks();
}

void Animator::AdvanceAll(float seconds) {
    Playing().ForEach([seconds](Animator* a) { a->Advance(seconds); });
}

} // namespace engine
