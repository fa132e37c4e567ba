/*
 * Holds the palette's characters in memory for the time of a scene. Load fills the saved records
 * and the world entries; the current index and type then pick the guid list that becomes a tab,
 * and SaveAll writes the records back. Objects are made on demand: a request by guid is answered
 * from the cache, or by a copy of a template that is cached, parked inactive and given its stored
 * record. Custom characters share the cache and the records but also have a file each, so making,
 * saving or resetting one has to keep all three in step.
 */
#include "characters/palette/CharacterDatabase.h"

#include "characters/palette/CharacterFile.h"
#include "characters/palette/CharacterPalette.h"
#include "characters/palette/ISystemTab.h"

#include "shell/assets/CustomAssetManager.h"
#include "shell/storage/StorageManager.h"

#include "core/ports/CoreAssets.h"

#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

CharacterDatabase::CharacterDatabase(CharacterPalette* palette) : palette(palette) {}

engine::Routine CharacterDatabase::Load(std::vector<std::shared_ptr<CharacterPaletteData>> prefabData) {
    std::shared_ptr<ReadOperation> read = StorageManager::Read(CHARACTER_DATA_FILE, "{}");
    co_await read->Read();
    characterStatesData = CharacterFile::FromRead(*read);
    co_await ISystemTab::Init(this);
    // AddCustomCharacter skips a guid that is already listed, so the slots are not doubled and a
    // listed guid keeps its place.
    for (const char* slot : SLOTS) AddCustomCharacter(slot);
    data.clear();
    for (const auto& entry : prefabData) {
        auto copy = std::make_shared<CharacterPaletteData>();
        // The entries keep the order of prefabData: three of them take indexes 0 to 2, and the
        // custom entry added below becomes 3.
        copy->Load(this, entry.get());
        data.push_back(std::move(copy));
    }
    auto custom = std::make_shared<CharacterPaletteData>();
    custom->island = IslandNames::CharacterCreator;
    // A copy of the set as it is now. Guids added later show through GetCustomCharactersTab, not
    // through this entry.
    custom->adultGUIDs = allCustomCharacters;
    // The palette is held by a reference that may have gone empty while this routine waited.
    if (CharacterPalette* p = palette.Get()) custom->worldIconAnimation = p->customCharacterAnim;
    data.push_back(std::move(custom));
}

void CharacterDatabase::AddCustomCharacter(const std::string& guid) {
    if (std::find(allCustomCharacters.begin(), allCustomCharacters.end(), guid) == allCustomCharacters.end())
        allCustomCharacters.push_back(guid);
}

void CharacterDatabase::ToggleWorld() {
    // With no entries the remainder below would divide by zero.
    if (data.empty()) return;
    currentIndex = (currentIndex + 1) % static_cast<int>(data.size());
}

void CharacterDatabase::SetWorld(IslandNames island) {
    auto it = std::find_if(data.begin(), data.end(), [island](const auto& entry) { return entry && entry->island == island; });
    // The type is left as it is, so a caller that wants the adults sets it too, as the palette
    // does on scene load.
    if (it != data.end()) currentIndex = static_cast<int>(it - data.begin());
}

const CharacterPaletteData* CharacterDatabase::CurrentEntry() const {
    // The bounds check also covers the empty list before Load: index 0 is not below size 0, so the
    // answer is none.
    return currentIndex >= 0 && currentIndex < static_cast<int>(data.size()) ? data[currentIndex].get() : nullptr;
}

bool CharacterDatabase::ToggleCharacterType() {
    const CharacterPaletteData* entry = CurrentEntry();
    // From KID, with no babies but a pet in the entry, the loop passes over BABY and gives PET;
    // from PET it makes no turn and ADULT stands.
    CharacterType next = CharacterType::ADULT;
    if (entry) {
        // The types after the current one, in order; the first with characters wins, else ADULT.
        for (int t = static_cast<int>(currentType) + 1; t <= static_cast<int>(CharacterType::PET); ++t)
            if (!entry->GUIDs(static_cast<CharacterType>(t)).empty()) {
                next = static_cast<CharacterType>(t);
                break;
            }
    }
    // Compared before the assignment below, after which the two would be equal; the palette makes
    // a new tab only on true.
    bool changed = next != currentType;
    currentType = next;
    return changed;
}

std::shared_ptr<engine::Prefab> CharacterDatabase::GetCurrentWorldIconAnimation() const {
    const CharacterPaletteData* entry = CurrentEntry();
    return entry ? entry->worldIconAnimation : nullptr;
}

std::shared_ptr<PaletteTab> CharacterDatabase::GetTab() {
    auto tab = std::make_shared<PaletteTab>();
    // Without a current entry the caller gets an empty tab, not null.
    if (const CharacterPaletteData* entry = CurrentEntry()) tab->AddAll(entry->GUIDs(currentType));
    engine::Resources::UnloadUnusedAssets();
    return tab;
}

std::shared_ptr<PaletteTab> CharacterDatabase::GetCustomCharactersTab() const {
    auto tab = std::make_shared<PaletteTab>();
    tab->AddAll(allCustomCharacters);
    return tab;
}

std::vector<std::string> CharacterDatabase::GetCharacterGuidsFromIsland(IslandNames island) const {
    for (const auto& entry : data)
        if (entry && entry->island == island) return entry->adultGUIDs;
    return {};
}

void CharacterDatabase::SaveCharacterState(PaletteItem* paletteObject) {
    if (!paletteObject) return;
    // ToJSON starts from an empty object, so nothing of an older record is merged into the new
    // one.
    characterStatesData[paletteObject->PreferredGuid()] = paletteObject->ToJSON(engine::Json());
}

bool CharacterDatabase::SaveAll() {
    // The writes are separate statements so that each runs whatever the one before answered; calls
    // joined with && would skip the later files after a failure.
    bool states = StorageManager::Write(CHARACTER_DATA_FILE, engine::json::Dump(characterStatesData));
    bool tabs = ISystemTab::SaveAll();
    engine::Json custom = engine::Json::array();
    for (const std::string& guid : allCustomCharacters) custom.push_back(guid);
    bool favourites = StorageManager::Write(CUSTOM_CHARACTERS_TAB_FILE, engine::json::Dump(custom));
    return states && tabs && favourites;
}

PaletteObject* CharacterDatabase::GetObjectByGuid(const std::string& guid) {
    // A live object is handed out as it stands. Its stored record is not applied again, so changes
    // made since it was created are kept.
    if (PaletteObject* cached = FetchCharacterFromCache(guid)) return cached;
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> found = assets && !guid.empty() ? assets->LoadTemplateByGUID(guid) : nullptr;
    PaletteObject* original = found ? found->GetComponent<PaletteObject>() : nullptr;
    // Covers a missing loader, an empty or unknown guid, and an asset that has no PaletteObject.
    if (!original) {
        engine::Log::Info(guid + " Not found");
        return nullptr;
    }
    // Always a copy: custom guids come back as rebuilt templates too, which must not stand in a scene.
    PaletteObject* object = engine::World::Instantiate(original);
    if (!object) return nullptr;
    PutCharacterInCache(guid, object);
    // Parked inactive and without a parent before the record is applied; placing and activating it
    // is left to the caller.
    PutInBuffer(object, false);
    const engine::Json& record = engine::json::Get(characterStatesData, guid);
    // FromJSON runs for a character without a usable record too, with an empty object.
    object->FromJSON(record.is_object() ? record : engine::Json::object());
    return object;
}

void CharacterDatabase::PutInBuffer(PaletteObject* character, bool destroy) {
    if (!character) return;
    // Switched off before it is detached, so that it does not stand active at the top of the
    // hierarchy.
    character->GetSceneObject()->SetActive(false);
    character->GetTransform()->SetParent(nullptr);
    if (destroy) character->UnloadObject();
}

PaletteObject* CharacterDatabase::FetchCharacterFromCache(const std::string& guid) {
    auto it = allCharacters.find(guid);
    if (it == allCharacters.end()) return nullptr;
    PaletteObject* object = it->second.Get();
    // An object marked for destruction can still be reached through the reference, so the mark is
    // tested too; otherwise a caller could be given a character that is about to vanish.
    if (object && !object->GetSceneObject()->IsPendingDestroy()) return object;
    allCharacters.erase(it);
    return nullptr;
}

void CharacterDatabase::PutCharacterInCache(const std::string& guid, PaletteObject* paletteObject) {
    allCharacters[guid] = paletteObject;
}

void CharacterDatabase::RemoveCharacterFromCache(const std::string& guid) { allCharacters.erase(guid); }

PaletteObject* CharacterDatabase::MakeEmptyCustomCharacter(const std::string& slotId, engine::Transform* parent) {
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> found = assets ? assets->LoadTemplateByPath(CUSTOM_CHARACTER_PATH) : nullptr;
    PaletteObject* original = found ? found->GetComponent<PaletteObject>() : nullptr;
    // Tested on the template, before anything is made, so a wrong asset leaves no stray copy in
    // the scene. The copy's own customizable is used without a test below.
    if (!original || !CustomAssetManager::CustomizableOf(original->GetSceneObject())) {
        engine::LogLine(engine::LogLevel::Warning)
            << "CharacterDatabase: no customisable character at " << CUSTOM_CHARACTER_PATH << " for " << slotId;
        return nullptr;
    }
    PaletteObject* character = engine::World::Instantiate(original, parent, false);
    if (!character) return nullptr;
    character->SetISystem();
    // The slot's guid is given before the save, because SaveCustomCharacter reads the character's
    // guids to file it.
    CustomAssetManager::CustomizableOf(character->GetSceneObject())->SetCustomizableData(slotId, engine::Json::object());
    SaveCustomCharacter(character);
    RemoveCharacterFromCache(slotId);
    PutCharacterInCache(slotId, character);
    return character;
}

void CharacterDatabase::SaveCustomCharacter(PaletteObject* customCharacter) {
    if (!customCharacter) return;
    SaveCharacterState(customCharacter);
    CustomAssetManager* store = CustomAssetManager::instance.Get();
    ICustomizable* customizable = CustomAssetManager::CustomizableOf(customCharacter->GetSceneObject());
    // A missing store counts as a failed save. Either way the method goes on, and the record stays
    // in memory for SaveAll.
    if (!store || !store->SaveCustomizable(customizable))
        engine::LogLine(engine::LogLevel::Warning)
            << "CharacterDatabase: the custom character " << customCharacter->CustomizedGuid() << " was not saved";
    const std::string& guid = customCharacter->CustomizedGuid();
    // The test is on the file, not on the answer of the save: a character whose earlier file is
    // still there joins the set even when this save failed.
    if (!guid.empty() && StorageManager::IsFileExist(guid)) AddCustomCharacter(guid);
}

void CharacterDatabase::ResetCustomCharacter(PaletteObject*& character, engine::Vector3 localPosition,
                                             engine::Vector3 localScale) {
    PaletteObject* old = character;
    if (!old) return;
    const std::string guid = old->CustomizedGuid();
    // The file and the cache entry go before the new character is made. Making it saves a file
    // under the same guid, which a later delete would remove again.
    if (CustomAssetManager* store = CustomAssetManager::instance.Get()) store->DestroyCustomizable(guid);
    else StorageManager::Delete(guid);
    RemoveCharacterFromCache(guid);
    // The old character is still needed here for its parent, so it is destroyed last.
    PaletteObject* fresh = MakeEmptyCustomCharacter(guid, old->GetTransform()->Parent());
    if (fresh) {
        fresh->GetTransform()->SetLocalPosition(localPosition);
        fresh->SetLocalScaleLerped(localScale);
    }
    // When no new character could be made the caller's pointer becomes null, so it does not go on
    // naming the one destroyed below.
    character = fresh;
    old->DestroySceneObject();
}
