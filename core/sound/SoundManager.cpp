/*
 * Resolves sound keys to clips and plays them one at a time on a single audio source. A key goes
 * first to the scene's cache, then to an installed finder or, without one, to the default search
 * through content packs and built-in resources. Playing by key reads only the cache, so a key must
 * have been resolved through GetAudioClip or GetAudioKey since the last Init. Init must run before
 * anything can be heard, as it binds the source; it also starts the opening mute.
 */
#include "core/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"

#include <filesystem>
#include <typeindex>
#include <unordered_set>

ENGINE_REGISTER(SoundManager, ENGINE_FIELD(player))

namespace {
// The finder lives in a function-local static, so it is constructed on first use and is shared by
// every SoundManager.
SoundManager::ClipFinder& CurrentFinder() {
    static SoundManager::ClipFinder finder;
    return finder;
}

bool HasAudioExtension(const std::string& path, const std::vector<std::string>& extensions) {
    for (const std::string& ext : extensions)
        if (path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0) return true;
    return false;
}

// The built-in resources' sound files by path, listed once per resources folder: sound keys are looked
// up for every object a room builds and most name no file, so a miss is answered in memory.
bool IsResourceSound(const std::shared_ptr<engine::ContentPack>& resources, const std::string& path,
                     const std::vector<std::string>& extensions) {
    // A weak reference notices when another resources pack takes over, which rebuilds the list,
    // without keeping the old pack alive.
    static std::weak_ptr<engine::ContentPack> listedFor;
    static std::unordered_set<std::string> listed;
    if (listedFor.lock() != resources) {
        listedFor = resources;
        listed.clear();
        const std::filesystem::path& folder = resources->Folder();
        std::error_code error;
        // The error-code overloads end the walk instead of throwing, so an unreadable folder
        // leaves the list with what was gathered up to then.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code kindError;
            if (!it->is_regular_file(kindError)) continue;
            // Relative paths with forward slashes match the form of the lookup, which is key plus
            // extension.
            std::string relative = it->path().lexically_relative(folder).generic_string();
            if (HasAudioExtension(relative, extensions)) listed.insert(std::move(relative));
        }
    }
    return listed.contains(path);
}

// Catalogued sounds of the retrieved packs, in retrieval order, then files of the built-in resources.
// Only existing files are loaded, so a missing key costs no log line.
std::shared_ptr<engine::AudioClip> DefaultFind(const std::string& name) {
    std::vector<std::string> extensions = engine::AssetLoaders::Extensions(std::type_index(typeid(engine::AudioClip)));
    for (const auto& pack : engine::ContentPacks::Loaded()) {
        for (const auto& entry : pack->Entries()) {
            if (entry.name != name || !HasAudioExtension(entry.path, extensions)) continue;
            // An entry that fails to load does not end the search; a later entry or pack with the
            // same name can still supply the clip.
            if (auto clip = pack->LoadAsset<engine::AudioClip>(entry.path)) return clip;
        }
    }
    std::shared_ptr<engine::ContentPack> resources = engine::Resources::Pack();
    if (!resources) return nullptr;
    // When several files share the key, the order of the extensions decides which one is loaded.
    for (const std::string& ext : extensions)
        if (IsResourceSound(resources, name + ext, extensions)) return engine::Resources::Load<engine::AudioClip>(name + ext);
    return nullptr;
}
} // namespace

void SoundManager::Init() {
    player = GetComponent<engine::AudioSource>();
    if (!player) engine::LogLine(engine::LogLevel::Warning) << "SoundManager: " << GetSceneObject()->Name()
                                                            << " has no audio source; effects stay silent";
    // Emptying the cache also silences play by key until the keys are resolved again.
    Sounds.clear();
    StartRoutine(DisableSoundFor(MUTE_AT_START));
}

engine::Routine SoundManager::DisableSoundFor(float sec) {
    if (engine::AudioSource* source = player.Get()) source->SetVolume(0);
    // The flag is needed besides the zero volume, because PlayOneShot sets the volume itself and
    // would break the mute.
    audioDisabled = true;
    co_await engine::WaitForSeconds(sec);
    audioDisabled = false;
    // The source is looked up again after the wait, since it may have gone in the meantime.
    if (engine::AudioSource* source = player.Get()) source->SetVolume(1);
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(const std::string& id) {
    if (id.empty()) return nullptr;
    if (auto it = Sounds.find(id); it != Sounds.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip = FindClip(id);
    // Misses are not cached, so a key can still be found later, for instance once another pack has
    // been loaded.
    if (clip) Sounds[id] = clip;
    return clip;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(const std::string& id, const std::string& defaultID) {
    if (auto clip = GetAudioClip(id)) return clip;
    return GetAudioClip(defaultID);
}

// Checking a key loads and caches its clip, so a key returned from here is ready for PlayOneShot
// by key.
std::string SoundManager::GetAudioKey(const std::string& id, const std::string& defaultID) {
    if (GetAudioClip(id)) return id;
    if (GetAudioClip(defaultID)) return defaultID;
    return {};
}

void SoundManager::PlayOneShot(std::shared_ptr<engine::AudioClip> clip, float volume) {
    if (!clip || audioDisabled) return;
    engine::AudioSource* source = player.Get();
    if (!source) return;
    source->Stop();
    // The volume is set on the source itself and stays there after the clip ends.
    source->SetVolume(volume);
    source->PlayOneShot(std::move(clip));
}

// Never searches for a clip, so playing an unresolved key costs one map lookup and no file access.
void SoundManager::PlayOneShot(const std::string& id, float volume) {
    if (id.empty() || audioDisabled) return;
    auto it = Sounds.find(id);
    if (it == Sounds.end()) return;
    PlayOneShot(it->second, volume);
}

void SoundManager::SFXSounds(bool status) {
    if (engine::AudioSource* source = player.Get()) source->SetVolume(status ? 1.0f : 0.0f);
}

void SoundManager::Stop() {
    if (engine::AudioSource* source = player.Get()) source->Stop();
}

bool SoundManager::IsPlaying() const {
    engine::AudioSource* source = player.Get();
    return source && source->IsPlaying();
}

void SoundManager::SetClipFinder(ClipFinder finder) { CurrentFinder() = std::move(finder); }

std::shared_ptr<engine::AudioClip> SoundManager::FindClip(const std::string& name) {
    if (name.empty()) return nullptr;
    const ClipFinder& finder = CurrentFinder();
    // An empty std::function tests false, which is how setting no finder brings back the default
    // search.
    return finder ? finder(name) : DefaultFind(name);
}
