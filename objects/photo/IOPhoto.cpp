/*
 * Ties a photo object to its PNG through photoUrl, which IOCamera sets on a new photo and FromJSON
 * restores on a saved one; both then hand the decoded texture to ShowPicture. OnDump is the
 * counterpart of a shot: its Dump event raises the counters that the shot's Click lowered.
 */
#include "objects/photo/IOPhoto.h"

#include "core/interaction/InteractiveSystem.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IOPhoto, ENGINE_FIELD(photoUrl))

namespace {
constexpr int kL14[] = {ID::DELETE,     ID::GROUND, ID::WALL,  ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                        ID::BOUNDARIES, ID::BASKET, ID::CHAIR, ID::DUSTBIN,       ID::CONVEYOR_BELT,
                        ID::GIFTPAPER,  ID::GAP};
constexpr float kPixelsPerUnit = 150;

// A name saved data may give: inside the storage folder, no way up or out.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that an empty last part is seen as well: for "a/" the second round starts
    // at 2, the length of the name, finds an empty part and refuses it. "a/b.png" passes and
    // "a/../b.png" does not.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
} // namespace

void IOPhoto::Init() {
    id = ID::SIMPLE;
    onReleaseFilter.AddInteractors(kL14);
    respawnable = false;
}

bool IOPhoto::OnDump() {
    engine::World::Destroy(GetSceneObject());
    InteractiveSystem::Dump.Invoke();
    return true;
}

engine::Json IOPhoto::ToJSON(engine::Json node) {
    engine::Json record = IOSimple::ToJSON(std::move(node));
    // A null record is passed on as it is, without a spritePath.
    if (record.is_null()) return record;
    record["spritePath"] = photoUrl;
    return record;
}

void IOPhoto::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    // Kept even if the file turns out to be missing, so the next ToJSON writes the same name
    // again.
    photoUrl = engine::json::AsString(engine::json::Get(node, "spritePath"));
    const std::string& name = GetSceneObject()->Name();
    if (!IsPlainName(photoUrl)) {
        engine::Log::Warning(name + ": photo file '" + photoUrl + "' refused; the blank picture shows");
        return;
    }
    std::shared_ptr<engine::Texture> picture;
    if (auto bytes = StorageManager::ReadBytesNow(photoUrl)) picture = engine::Texture::LoadFromPNG(*bytes);
    if (!picture) {
        engine::Log::Warning(name + ": photo file '" + photoUrl + "' missing or unreadable; the blank picture shows");
        return;
    }
    ShowPicture(picture);
}

void IOPhoto::ShowPicture(std::shared_ptr<engine::Texture> picture) {
    if (!picture) return;
    auto* renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // The photo's own renderer is preferred; the search below it is only the fallback.
    if (!renderer) renderer = GetSceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) return;
    // A picture 600 pixels wide shows 4 units wide before the object's scale.
    renderer->sprite = engine::Sprite::Create(
        picture, engine::Rect(0, 0, float(picture->Width()), float(picture->Height())), {0.5f, 0.5f}, kPixelsPerUnit);
}
