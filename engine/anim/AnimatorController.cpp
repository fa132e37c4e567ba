/*
 * Builds the data an animator plays, either from JSON or through the Add calls, and samples its
 * tracks. FromJson on a controller reads the parameters, then each layer's states with their clips
 * inline, then the transitions, because later parts are checked against earlier ones. Bad entries
 * are mostly logged and skipped, so one mistake does not lose the whole controller. Sampling
 * relies on each track's keys being in time order, which the readers ensure by sorting. An
 * override copies a controller's layers and swaps clips in the copy. The loaders at the end make
 * controllers and lone clips loadable from packs.
 */
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentPack.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

// One shared empty string that lives as long as the program, so SampleText can return a reference
// even for a track without keys.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Replaces NaN and infinity, which would otherwise upset the time sorting and spread through every
// interpolated value.
float FiniteOr(float value, float def) { return std::isfinite(value) ? value : def; }

// Index of the last key at or before time (0 when time is before the first).
size_t KeyAtOrBefore(const std::vector<AnimationKey>& keys, float time) {
    // upper_bound finds the first key later than time, so the one before it is wanted. With keys
    // at 0, 1, 1 and 2, time 1 gives index 2: the last of equal keys wins. An empty list also
    // gives 0, so callers must rule that out before indexing.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

void Warn(const std::string& where, const std::string& what) {
    LogLine(LogLevel::Warning) << "Animation '" << where << "': " << what;
}

// How many entries of a list are read: at most max, with a log line when the list holds more.
size_t Bounded(const std::string& where, const Json& list, size_t max, const char* what) {
    // Anything other than an array counts as an empty list, without a log line.
    if (!list.is_array()) return 0;
    if (list.size() > max)
        Warn(where, std::to_string(list.size()) + " " + what + "; only the first " + std::to_string(max) + " are read");
    return std::min(list.size(), max);
}

// Returns nothing when the track is no object or its property is unknown; the clip then simply
// goes without that track.
std::optional<AnimationTrack> ReadTrack(const std::string& clip, const Json& node) {
    if (!node.is_object()) {
        Warn(clip, "a track is not an object");
        return std::nullopt;
    }
    AnimationTrack track;
    track.path = json::AsString(json::Get(node, "path"));
    track.property = json::AsString(json::Get(node, "property"));
    track.step = json::AsString(json::Get(node, "interpolation"), "linear") == "step";
    // Looked up before the keys, since the property decides whether their values are read as text
    // or as numbers.
    AnimatedProperty* property = AnimatedProperty::Find(track.property);
    if (!property) {
        Warn(clip, "unknown animated property '" + track.property + "'");
        return std::nullopt;
    }
    const Json& keys = json::Get(node, "keys");
    for (size_t i = 0, n = Bounded(clip, keys, AnimatorController::MaxKeys, "keys in a track"); i < n; ++i) {
        const Json& k = keys[i];
        AnimationKey key;
        key.time = FiniteOr(json::AsFloat(json::Get(k, "time")), 0);
        const Json& value = json::Get(k, "value");
        if (property->TakesText()) key.text = json::AsString(value);
        else key.value = FiniteOr(json::AsFloat(value), 0);
        track.keys.push_back(std::move(key));
    }
    // Sampling searches by halves and needs this order. Being stable, the sort keeps keys of equal
    // time in file order, so a pair at one time makes a jump: with 0:0, 1:3, 1:7, 2:9 the value
    // climbs towards 3 and is 7 at time 1.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return track;
}

// Fills a clip that already has its name; the current length and loop serve as defaults. Used both
// for clip files and for states, whose clip fields lie in the state's own object. Tracks and
// events are appended, not replaced.
void ReadClipBody(AnimationClip& clip, const Json& data) {
    // The length comes from this field alone: keys or events at later times do not extend it.
    clip.length = FiniteOr(json::AsFloat(json::Get(data, "length"), clip.length), 0);
    if (clip.length < 0) {
        Warn(clip.name, "negative length");
        clip.length = 0;
    }
    clip.loop = json::AsBool(json::Get(data, "loop"), clip.loop);
    const Json& tracks = json::Get(data, "tracks");
    for (size_t i = 0, n = Bounded(clip.name, tracks, AnimatorController::MaxTracks, "tracks"); i < n; ++i)
        if (auto t = ReadTrack(clip.name, tracks[i])) clip.tracks.push_back(std::move(*t));
    const Json& events = json::Get(data, "events");
    for (size_t i = 0, n = Bounded(clip.name, events, AnimatorController::MaxEvents, "events"); i < n; ++i) {
        const Json& e = events[i];
        AnimationEvent event;
        event.time = FiniteOr(json::AsFloat(json::Get(e, "time")), 0);
        event.function = json::AsString(json::Get(e, "function"));
        event.stringParameter = json::AsString(json::Get(e, "string"));
        const Json& clipNode = json::Get(e, "clip");
        if (clipNode.is_object()) {
            event.clip.pack = json::AsString(json::Get(clipNode, "pack"));
            event.clip.path = json::AsString(json::Get(clipNode, "path"));
        } else if (!clipNode.is_null()) {
            // Only the sound clip is left out here; the event itself is still added if it names a
            // function.
            Warn(clip.name, "an event's clip is not {\"pack\", \"path\"}");
        }
        if (event.function.empty()) Warn(clip.name, "an event without a function");
        else clip.events.push_back(std::move(event));
    }
    // Events at the same time stay in the order the file lists them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// A missing mode means "trigger". The parameter's name is not looked up here, so only an empty
// name or an unknown mode rejects the condition.
std::optional<AnimatorCondition> ReadCondition(const std::string& where, const Json& node) {
    AnimatorCondition c;
    c.parameter = json::AsString(json::Get(node, "param"));
    std::string mode = json::AsString(json::Get(node, "mode"), "trigger");
    auto parsed = json::EnumFromName<AnimatorConditionMode>(mode);
    if (c.parameter.empty() || !parsed) {
        Warn(where, "a transition condition without parameter or with unknown mode '" + mode + "'");
        return std::nullopt;
    }
    c.mode = *parsed;
    c.threshold = FiniteOr(json::AsFloat(json::Get(node, "value")), 0);
    return c;
}

// Appends one layer to the controller. The controller's parameters must already be there, as
// states may refer to them, and the states are read before the transitions that name them.
void ReadLayer(AnimatorController& controller, const Json& node) {
    // The reference points into the controller's layer list, so nothing in this function may add
    // another layer while it is in use.
    AnimatorLayer& layer = controller.AddLayer(json::AsString(json::Get(node, "name"), "Base"),
                                               json::AsFloat(json::Get(node, "weight"), 1));
    layer.defaultState = json::AsString(json::Get(node, "default"));
    const Json& states = json::Get(node, "states");
    for (size_t i = 0, n = Bounded(controller.name, states, AnimatorController::MaxStates, "states in a layer"); i < n;
         ++i) {
        const Json& s = states[i];
        std::string name = json::AsString(json::Get(s, "name"));
        // Names identify states within a layer, so the first of a repeated name stays and later
        // ones are skipped.
        if (name.empty() || layer.FindState(name)) {
            Warn(controller.name, "a state without a name or with a repeated name '" + name + "'");
            continue;
        }
        AnimatorState state;
        state.name = name;
        // The clip takes the state's name unless "clip" gives another. It starts with length 0 and
        // no loop, which ReadClipBody uses as defaults.
        state.clip = AnimationClip::Create(json::AsString(json::Get(s, "clip"), name), 0, false);
        ReadClipBody(*state.clip, s);
        state.speed = FiniteOr(json::AsFloat(json::Get(s, "speed"), 1), 1);
        // Kept as a name without a check, so it can point to a state that comes later in the list.
        state.next = json::AsString(json::Get(s, "next"));
        state.cycleOffsetParameter = json::AsString(json::Get(s, "cycleOffsetParameter"));
        if (!state.cycleOffsetParameter.empty()) {
            // The parameter must exist and be a float. Otherwise the name is cleared and the state
            // stays, starting at 0.
            const AnimatorParameter* p = controller.FindParameter(AnimatorController::StringToHash(state.cycleOffsetParameter));
            if (!p || p->type != AnimatorParameterType::Float) {
                Warn(controller.name, "the state '" + name + "' takes its start from '" + state.cycleOffsetParameter +
                                          "', which is no float parameter; it starts at 0");
                state.cycleOffsetParameter.clear();
            }
        }
        layer.states.push_back(std::move(state));
    }
    const Json& transitions = json::Get(node, "transitions");
    for (size_t i = 0, n = Bounded(controller.name, transitions, AnimatorController::MaxTransitions,
                                   "transitions in a layer");
         i < n; ++i) {
        const Json& t = transitions[i];
        AnimatorTransition transition;
        transition.from = json::AsString(json::Get(t, "from"), "Any");
        transition.to = json::AsString(json::Get(t, "to"));
        // "Any" is accepted as a source without being a state, but the target must be a real one.
        // An empty target fails too, since no unnamed state gets into the layer.
        if (!layer.FindState(transition.to) || (transition.from != "Any" && !layer.FindState(transition.from))) {
            Warn(controller.name, "a transition between unknown states '" + transition.from + "' -> '" +
                                      transition.to + "'");
            continue;
        }
        const Json& exit = json::Get(t, "exitTime");
        // Without a number here the transition keeps its initial exitTime; a number that is not
        // finite becomes 1.
        if (exit.is_number()) transition.exitTime = FiniteOr(exit.get<float>(), 1);
        const Json& conditions = json::Get(t, "conditions");
        // This n hides the outer one only inside the inner loop; the outer loop still counts
        // against the number of transitions.
        for (size_t c = 0, n = Bounded(controller.name, conditions, AnimatorController::MaxConditions,
                                       "conditions in a transition");
             c < n; ++c)
            if (auto condition = ReadCondition(controller.name, conditions[c]))
                transition.conditions.push_back(std::move(*condition));
        layer.transitions.push_back(std::move(transition));
    }
}

} // namespace

// Times outside the keys hold the first or last value. Between them the value is interpolated, or
// held from the earlier key for a step track; no keys give 0.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = KeyAtOrBefore(keys, time);
    const AnimationKey& a = keys[i];
    // A NaN time passes both end tests above and gets the last index from KeyAtOrBefore, so the
    // size test also keeps keys[i + 1] in range.
    if (step || i + 1 >= keys.size()) return a.value;
    const AnimationKey& b = keys[i + 1];
    float span = b.time - a.time;
    // With keys 0:0 and 2:10, time 0.5 gives 0 + 10 * (0.5 / 2) = 2.5. The span test avoids
    // dividing by zero.
    return span > 0 ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

// Text is never blended: it holds until the next key, and before the first key the first text
// applies. The reference points into the key, so it is good only while the track's keys stay
// unchanged.
const std::string& AnimationTrack::SampleText(float time) const {
    if (keys.empty()) return EmptyText();
    return keys[KeyAtOrBefore(keys, time)].text;
}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    // Negative, NaN and infinite lengths all become 0, so a clip made here has a finite length of
    // at least 0.
    clip->length = std::isfinite(length) && length > 0 ? length : 0;
    clip->loop = loop;
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string name, const Json& data) {
    auto clip = Create(std::move(name), 0, false);
    ReadClipBody(*clip, data);
    return clip;
}

// Accepts either the state's short name or its full path, comparing hashes rather than text.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = AnimatorController::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

// The first match wins. The pointer leads into the states vector, so adding a state can invalidate
// it.
AnimatorState* AnimatorLayer::FindState(std::string_view stateName) {
    for (auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    // Shares the search above; the cast is valid as long as that overload changes nothing.
    return const_cast<AnimatorLayer*>(this)->FindState(stateName);
}

std::shared_ptr<AnimatorController> AnimatorController::Create(std::string name) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    return c;
}

// Parameters come first because ReadLayer checks a state's cycleOffsetParameter against them. The
// result is never null: faulty entries are left out, and a controller without layers is returned
// with a log line.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name, const Json& data) {
    auto c = Create(std::move(name));
    const Json& parameters = json::Get(data, "parameters");
    for (size_t i = 0, n = Bounded(c->name, parameters, MaxParameters, "parameters"); i < n; ++i) {
        const Json& p = parameters[i];
        std::string pname = json::AsString(json::Get(p, "name"));
        std::string type = json::AsString(json::Get(p, "type"), "float");
        auto parsed = json::EnumFromName<AnimatorParameterType>(type);
        if (pname.empty() || !parsed) {
            Warn(c->name, "a parameter without a name or of unknown type '" + type + "'");
            continue;
        }
        c->AddParameter(pname, *parsed, FiniteOr(json::AsFloat(json::Get(p, "default")), 0));
    }
    const Json& layers = json::Get(data, "layers");
    for (size_t i = 0, n = Bounded(c->name, layers, MaxLayers, "layers"); i < n; ++i) ReadLayer(*c, layers[i]);
    if (c->layers.empty()) Warn(c->name, "no layers");
    return c;
}

// Returns null for a missing file, invalid JSON or a top level that is no object. The controller
// is named after the file without folder or extension: "anims/door.json" gives "door".
std::shared_ptr<AnimatorController> AnimatorController::LoadFromFile(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) {
        Warn(path, "file missing");
        return nullptr;
    }
    auto data = json::Parse(*text);
    if (!data || !data->is_object()) {
        Warn(path, "not a JSON object");
        return nullptr;
    }
    return FromJson(std::filesystem::path(path).stem().string(), *data);
}

// 32-bit FNV-1a over the bytes, so names are case-sensitive. The unsigned arithmetic wraps by
// design, and the result may be negative as an int, so a negative hash is not an error value.
int AnimatorController::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the hash depend on the platform's char.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Clamps the weight to 0..1. The returned reference can dangle once another layer is added; the
// same holds for the references AddState, AddTransition and AddParameter return and their own
// lists.
AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float weight) {
    AnimatorLayer layer;
    layer.name = std::move(layerName);
    layer.weight = Mathf::Clamp01(weight);
    layers.push_back(std::move(layer));
    return layers.back();
}

// An empty controller first gets a "Base" layer, so layer 0 exists for the fallback. On an empty
// controller, layer 2 therefore logs a line and the state lands in "Base". Repeated names are not
// refused, but FindState answers with the first.
AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop, int layer) {
    if (layers.empty()) AddLayer("Base");
    if (layer < 0 || layer >= int(layers.size())) {
        Warn(name, "AddState to a missing layer; added to layer 0");
        layer = 0;
    }
    AnimatorState state;
    // The clip copies the name, so this must come before the move on the next line.
    state.clip = AnimationClip::Create(stateName, length, loop);
    state.name = std::move(stateName);
    auto& states = layers[size_t(layer)].states;
    states.push_back(std::move(state));
    return states.back();
}

// Falls back to layer 0 like AddState, but without a log line. The state names are not checked,
// unlike those read from JSON.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    if (layers.empty()) AddLayer("Base");
    if (layer < 0 || layer >= int(layers.size())) layer = 0;
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    auto& list = layers[size_t(layer)].transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorParameter& AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type,
                                                    float defaultValue) {
    parameters.push_back({std::move(parameterName), type, defaultValue});
    return parameters.back();
}

// A wrong layer is not redirected to layer 0 here: it fails, as do an unknown state and a null
// behaviour. The behaviour is shared with the caller.
bool AnimatorController::AddStateBehaviour(std::string_view state, std::shared_ptr<StateBehaviour> behaviour,
                                           int layer) {
    AnimatorState* s = layer >= 0 && layer < int(layers.size()) ? layers[size_t(layer)].FindState(state) : nullptr;
    if (!s || !behaviour) {
        Warn(name, "no state '" + std::string(state) + "' for a state behaviour");
        return false;
    }
    s->behaviours.push_back(std::move(behaviour));
    return true;
}

// Hashes each name again on every call, so the cost grows with the parameters. With repeated names
// the first is found.
const AnimatorParameter* AnimatorController::FindParameter(int hash) const {
    for (const auto& p : parameters)
        if (StringToHash(p.name) == hash) return &p;
    return nullptr;
}

// The copied states share their clip objects with the base until SetClip replaces a pointer.
// States added to the base afterwards do not appear in the override. Without a base the result is
// an empty controller, not null.
std::shared_ptr<AnimatorOverride> AnimatorOverride::Create(std::shared_ptr<AnimatorController> base,
                                                           std::string name) {
    auto o = std::make_shared<AnimatorOverride>();
    if (base) {
        o->layers = base->layers;
        o->parameters = base->parameters;
        // With no name given, a base called "Door" yields "Door (override)".
        o->name = name.empty() ? base->name + " (override)" : std::move(name);
    } else {
        Warn(name, "override without a base controller");
        o->name = std::move(name);
    }
    // Moved last, because the copies and the name above still read from base.
    o->base = std::move(base);
    return o;
}

// The keys of "clips" are state names, and each clip is named after its state. Unknown states are
// logged by SetClip and the others still apply; without such an object the override plays the
// base's clips.
std::shared_ptr<AnimatorOverride> AnimatorOverride::FromJson(std::string name, std::shared_ptr<AnimatorController> base,
                                                             const Json& data) {
    auto o = Create(std::move(base), std::move(name));
    const Json& clips = json::Get(data, "clips");
    if (!clips.is_object()) return o;
    for (const auto& [state, clip] : clips.items()) o->SetClip(state, AnimationClip::FromJson(state, clip));
    return o;
}

// Replaces the clip in every layer that has the state; a null clip brings back the base's. Only
// this override's pointer changes, so the base keeps its own clip.
bool AnimatorOverride::SetClip(std::string_view state, std::shared_ptr<AnimationClip> clip) {
    bool found = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        AnimatorState* s = layers[i].FindState(state);
        if (!s) continue;
        found = true;
        if (clip) {
            s->clip = clip;
            continue;
        }
        // Layers were copied in order, so the same index finds the matching layer. The bounds test
        // covers a base whose layers have changed; if the state is not found there, the current
        // clip stays.
        const AnimatorState* original = base && i < base->layers.size() ? base->layers[i].FindState(state) : nullptr;
        if (original) s->clip = original->clip;
    }
    if (!found) Warn(name, "no state '" + std::string(state) + "' to override");
    return found;
}

} // namespace engine

namespace engine {
namespace {
// Animator controllers are JSON files inside a pack.
const bool controllerLoaderRegistered [[maybe_unused]] = [] {
    // Runs while static objects are initialised, and C++ fixes no order for that between source
    // files. The lambda returns null only for text that does not parse; content errors are handled
    // in FromJson.
    AssetLoaders::Register<AnimatorController>(
        [](const LoadRequest& r) -> std::shared_ptr<AnimatorController> {
            auto doc = json::Parse(r.Text());
            if (!doc) {
                LogLine(LogLevel::Warning) << "animator controller " << r.path << ": not valid JSON";
                return nullptr;
            }
            return AnimatorController::FromJson(r.Name(), *doc);
        },
        {".json"});
    // The value only gives the initialiser something to store; the registration is the purpose.
    return true;
}();
} // namespace
} // namespace engine

namespace engine {
namespace {
// A clip on its own (a catalogue of animations lists clips by file): named after its file.
const bool clipLoaderRegistered [[maybe_unused]] = [] {
    // Uses the same extension as the controller loader but registers under the type AnimationClip,
    // so the same JSON text would be read here as a single clip.
    AssetLoaders::Register<AnimationClip>(
        [](const LoadRequest& r) -> std::shared_ptr<AnimationClip> {
            auto doc = json::Parse(r.Text());
            if (!doc) {
                LogLine(LogLevel::Warning) << "animation clip " << r.path << ": not valid JSON";
                return nullptr;
            }
            return AnimationClip::FromJson(r.Name(), *doc);
        },
        {".json"});
    return true;
}();
} // namespace
} // namespace engine
