/*
 * Remembers which characters stand in which scene, with their saved state, and puts them back when
 * the scene opens. Init or Reset fills systemTabs from the stored file, GetSystemTab hands out the
 * tab of a scene, and ApplyPlacement builds its characters through the palette's database. Changes
 * stay in memory until SaveAll writes the whole set. ApplyPlacement relies on the system that the
 * InteractiveSystem form of GetSystemTab sets; without one, characters get no parent and portal
 * travellers are passed over.
 */
#include "characters/palette/ISystemTab.h"

#include "characters/palette/CharacterDatabase.h"
#include "characters/palette/CharacterFile.h"
#include "characters/palette/PaletteObject.h"
#include "characters/palette/Portal.h"

#include "shell/storage/StorageManager.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ISystemTab::ISystemTab(const engine::Json& data) {
    // A tab without this entry is accepted silently; only an entry of another type is worth a
    // warning.
    const engine::Json& saved = engine::json::Get(data, "characters");
    if (saved.is_object()) characters = saved;
    else if (!saved.is_null()) engine::Log::Warning("ISystemTab: \"characters\" is not an object; the tab starts empty");
}

engine::Routine ISystemTab::Init(CharacterDatabase*) {
    std::shared_ptr<ReadOperation> read = StorageManager::Read(SYSTEM_TABS_FILE, "{}");
    // The coroutine may pause here, and systemTabs keeps its former content until Load replaces
    // it.
    co_await read->Read();
    Load(CharacterFile::FromRead(*read));
}

void ISystemTab::Load(const engine::Json& doc) {
    // Tabs handed out earlier live on with their holders but are no longer listed, so SaveAll
    // leaves them out. Fetch the tab again after a reload.
    systemTabs.clear();
    if (!doc.is_object()) return;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_object()) engine::Log::Warning("ISystemTab: the tab " + key + " is not an object; it starts empty");
        // A malformed tab still keeps its key, so GetSystemTab finds it instead of filing a second
        // one.
        systemTabs.emplace_back(key, std::make_shared<ISystemTab>(value));
    }
}

void ISystemTab::Reset() {
    systemTabs.clear();
    // Reads at once, where Init waits. The list is already cleared, so having no text means having
    // no tabs.
    std::string text = StorageManager::ReadNow(SYSTEM_TABS_FILE, "");
    if (text.empty()) return;
    Load(CharacterFile::ParseObject(text, SYSTEM_TABS_FILE));
}

std::shared_ptr<ISystemTab> ISystemTab::GetSystemTab(const std::string& sceneId) {
    // A scene without an id gets a new unlisted tab on each call: what is put in it is neither
    // found again nor saved.
    if (sceneId.empty()) return std::make_shared<ISystemTab>();
    for (const auto& [key, tab] : systemTabs)
        if (key == sceneId) return tab;
    auto tab = std::make_shared<ISystemTab>();
    // Filed at once, so later calls share this tab and SaveAll writes it even when it is empty.
    systemTabs.emplace_back(sceneId, tab);
    return tab;
}

std::shared_ptr<ISystemTab> ISystemTab::GetSystemTab(InteractiveSystem* iSystem) {
    std::shared_ptr<ISystemTab> tab = GetSystemTab(iSystem ? iSystem->sceneId : std::string());
    tab->ISystem = iSystem;
    return tab;
}

std::vector<engine::Ref<PaletteItem>> ISystemTab::ApplyPlacement() {
    std::vector<engine::Ref<PaletteItem>> placed;
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    auto database = palette ? std::dynamic_pointer_cast<CharacterDatabase>(palette->database) : nullptr;
    if (!database) {
        engine::Log::Warning("ISystemTab: no character database; nothing placed");
        return placed;
    }
    InteractiveSystem* system = ISystem.Get();
    // A copy: placing a character may file entries into tabs.
    const engine::Json saved = characters;
    for (const auto& [guid, record] : saved.items()) {
        PaletteObject* object = database->GetCharacterByGuid<PaletteObject>(guid);
        if (!object) continue; // the database said why
        object->GetTransform()->SetParent(system ? system->GetTransform() : nullptr);
        object->SetISystem(system);
        object->GetSceneObject()->SetActive(true);
        // The record is what SaveObjectData stored, or an empty object when AddObjectTo filed the
        // character and no state was saved since.
        object->PlaceInsideScene(record);
        placed.emplace_back(object);
    }
    // The characters on their way through a portal come out of this scene's first active one; without
    // one they wait in the "Portal" tab (made and cached, inactive).
    const std::string portalKey = PORTAL;
    auto entry = std::find_if(systemTabs.begin(), systemTabs.end(), [&](const auto& e) { return e.first == portalKey; });
    if (entry == systemTabs.end() || !system) return placed;
    // Also a copy, so refiling a traveller during the loop cannot disturb the iteration.
    const engine::Json travelling = entry->second->characters;
    for (const auto& [guid, record] : travelling.items()) {
        PaletteObject* object = database->GetCharacterByGuid<PaletteObject>(guid);
        if (!object) continue;
        Portal* portal = system->GetComponentInChildren<Portal>(false);
        if (!portal) continue;
        object->GetTransform()->SetParent(system->GetTransform());
        object->SetISystem(system);
        object->GetSceneObject()->SetActive(true);
        portal->PortalOut(object);
        placed.emplace_back(object);
    }
    return placed;
}

void ISystemTab::AddObjectTo(PaletteObject* paletteObject, ISystemTab* newTab) {
    if (!paletteObject || !newTab) return;
    const std::string guid = paletteObject->PreferredGuid();
    // The empty object marks the character as present and replaces any state held for it here;
    // SaveObjectData fills it in later.
    newTab->characters[guid] = engine::Json::object();
    for (const auto& [key, tab] : systemTabs) {
        // Taking the guid out of its former tab keeps it from being placed in two scenes. The
        // search ends at the first match, which is enough while a guid sits in at most one other
        // tab.
        if (tab.get() == newTab || !tab->characters.contains(guid)) continue;
        tab->characters.erase(guid);
        engine::Log::Info("Removed character " + paletteObject->GetSceneObject()->Name() + " from " + key);
        break;
    }
}

void ISystemTab::RemoveObjectFrom(PaletteObject* paletteObject, ISystemTab* tab) {
    if (!paletteObject || !tab) return;
    tab->characters.erase(paletteObject->PreferredGuid());
}

void ISystemTab::SaveObjectData(PaletteItem* paletteObject) {
    auto* object = dynamic_cast<PaletteObject*>(paletteObject);
    if (!object) return;
    // Uses the same key as AddObjectTo, so the state replaces the empty marker. Other tabs are not
    // touched, so a move between scenes has to go through AddObjectTo.
    characters[object->PreferredGuid()] = object->GetSceneStateData(this);
}

engine::Json ISystemTab::ToJSON() {
    engine::Json doc = engine::Json::object();
    // Mirrors what Load and the constructor read: a scene "A" holding guid "g" becomes {"A":
    // {"characters": {"g": ...}}}.
    for (const auto& [key, tab] : systemTabs) doc[key] = {{"characters", tab->characters}};
    return doc;
}

bool ISystemTab::SaveAll() { return StorageManager::Write(SYSTEM_TABS_FILE, engine::json::Dump(ToJSON())); }

std::string ISystemTab::Key() const {
    // Compares by identity, not content; a tab that is not listed, such as one made for an empty
    // scene id, gets an empty key.
    auto it = std::find_if(systemTabs.begin(), systemTabs.end(), [this](const auto& entry) { return entry.second.get() == this; });
    return it == systemTabs.end() ? std::string() : it->first;
}
