#pragma once
// The store behind a scene's character palette, made by the palette when its scene loads and dropped
// with it. It keeps the saved record of every character, pet and creature the child has met, by
// preferred guid ("CharacterPalette.json"); the palette's world entries plus one entry of the child's
// custom characters, with the current world and type from which the palette's guid list is built; the
// custom-character guids, which always start with the creator's three slots ("FavouritesTab.json",
// written, never read); and a cache of the objects it made, by weak reference, so it never keeps a
// destroyed one alive. Whatever SaveAll has not written when the scene ends is gone: the next load
// starts again from storage.
#include "characters/palette/CharacterPaletteData.h"
#include "characters/palette/CharacterType.h"
#include "characters/palette/PaletteObject.h"
#include "characters/palette/PaletteTab.h"

#include "core/ports/CharacterDrawer.h"

#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CharacterPalette;

class CharacterDatabase : public CharacterStore {
public:
    static constexpr const char* CHARACTER_DATA_FILE = "CharacterPalette.json";
    static constexpr const char* CUSTOM_CHARACTERS_TAB_FILE = "FavouritesTab.json";
    static constexpr const char* SLOTS[3] = {"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1",
                                             "CharacterBehaviour/SLOT_2"};
    // The undressed custom character every new slot starts from.
    static constexpr const char* CUSTOM_CHARACTER_PATH = "Assets/Common/Characters/Base/CustomCharacter.prefab";

    explicit CharacterDatabase(CharacterPalette* palette);

    // Timed routine: reads "CharacterPalette.json" (default {}; a damaged file is kept aside and reads
    // as {}), waits for the placement tabs, adds the three slots to the custom set, copies each world
    // entry of prefabData in order and appends the custom-character entry.
    engine::Routine Load(std::vector<std::shared_ptr<CharacterPaletteData>> prefabData);

    // The next entry; after the last one (the custom entry) the first.
    void ToggleWorld();
    // The first entry of that world; unchanged when none has it.
    void SetWorld(IslandNames island);
    // The next type whose list in the current entry is not empty (ADULT always counts), in the order
    // ADULT, KID, BABY, PET; true when the type changed.
    bool ToggleCharacterType();
    void SetCharacterType(CharacterType type) { currentType = type; }
    // The current entry's world icon, or none.
    std::shared_ptr<engine::Prefab> GetCurrentWorldIconAnimation() const;
    // The current entry's list of the current type, duplicates dropped; then unused assets are freed.
    std::shared_ptr<PaletteTab> GetTab();
    // Every custom guid, in set order.
    std::shared_ptr<PaletteTab> GetCustomCharactersTab() const;
    // The adults of the first entry of that world; empty when none.
    std::vector<std::string> GetCharacterGuidsFromIsland(IslandNames island) const;
    // The current entry, or none before Load.
    const CharacterPaletteData* CurrentEntry() const;

    // The object's full record under its preferred guid (replacing one there), in memory.
    void SaveCharacterState(PaletteItem* paletteObject) override;
    // Writes "CharacterPalette.json", the placement tabs and "FavouritesTab.json", each compact and whole;
    // false when one of the writes failed (each is logged).
    bool SaveAll();

    // The cached live object, else a copy of what the asset loader answers for the guid (a template,
    // or the child's custom asset rebuilt on its template), cached, put in the buffer and given the
    // stored record. None, with "<guid> Not found", when nothing answers; none when it is no T.
    template <typename T> T* GetCharacterByGuid(const std::string& guid) { return dynamic_cast<T*>(GetObjectByGuid(guid)); }
    PaletteObject* GetObjectByGuid(const std::string& guid);
    // Deactivates the object and takes it to the top of the hierarchy; with destroy, it is unloaded
    // (record stored, unregistered) and destroyed.
    static void PutInBuffer(PaletteObject* character, bool destroy);
    // The cached object while it and its scene object live; otherwise the entry goes and none.
    PaletteObject* FetchCharacterFromCache(const std::string& guid);
    // Adds a weak reference; the guid must not be cached yet (callers fetch or remove first).
    void PutCharacterInCache(const std::string& guid, PaletteObject* paletteObject);
    void RemoveCharacterFromCache(const std::string& guid);

    // A new custom character for the slot: a copy of the custom-character template under parent, in the
    // system above it, customised with the slot's guid and an empty record, saved at once and cached.
    // None (logged) without the template or when it is not customisable.
    template <typename T = PaletteObject> T* GetEmptyCustomCharacter(const std::string& slotId, engine::Transform* parent) {
        return dynamic_cast<T*>(MakeEmptyCustomCharacter(slotId, parent));
    }
    // Its record into memory, its custom-asset file written (wearables, skin, "PrefabGuid"), and its guid
    // into the custom set once that file exists.
    void SaveCustomCharacter(PaletteObject* customCharacter);
    // The slot starts again: its file deleted, a new empty character made under the old one's parent
    // (character then names it; it stands at localPosition and eases to localScale), the old one destroyed.
    // The slot's sub-folder files (its outfits) stay.
    void ResetCustomCharacter(PaletteObject*& character, engine::Vector3 localPosition, engine::Vector3 localScale);

    int currentIndex = 0;
    CharacterType currentType = CharacterType::ADULT;
    std::vector<std::shared_ptr<CharacterPaletteData>> data;
    std::map<std::string, engine::Ref<PaletteObject>> allCharacters;
    // Insertion-ordered: the order the custom characters show in.
    std::vector<std::string> allCustomCharacters;
    engine::Json characterStatesData = engine::Json::object();

private:
    void AddCustomCharacter(const std::string& guid);
    PaletteObject* MakeEmptyCustomCharacter(const std::string& slotId, engine::Transform* parent);

    engine::Ref<CharacterPalette> palette;
};
