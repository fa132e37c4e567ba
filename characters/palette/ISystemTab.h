#pragma once
// The placement of palette objects in one scene: for each object standing there, its scene-state
// record ("pos_x", "pos_y", "pos_z" as en-US text and, for characters, "CharacterState") under its
// preferred guid. Every tab of the run lives in one static table keyed by scene id, in the order the
// tabs were first made, and all are written together to "SystemTabs.json":
//
//   {"LivingRoom": {"characters": {"demo-character-mum": {"pos_x": "1.5", "pos_y": "-2.14", "pos_z": "0",
//                                                         "CharacterState": {"name": "Stand"}}}}}
//
// The tab "Portal" holds the characters on their way through a portal to another world; they stay
// there until a portal files them into a scene's tab. A guid is in at most one tab.
#include "core/ports/CharacterDrawer.h"

#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CharacterDatabase;
class InteractiveSystem;
class PaletteObject;

class ISystemTab : public PlacementTab {
public:
    static constexpr const char* SYSTEM_TABS_FILE = "SystemTabs.json";
    static constexpr const char* PORTAL = "Portal";
    using Table = std::vector<std::pair<std::string, std::shared_ptr<ISystemTab>>>;

    // characters = data's "characters" when it is an object, else {} (a value of another kind is logged).
    explicit ISystemTab(const engine::Json& data = engine::Json());

    // Timed routine: reads "SystemTabs.json" (default {}; a damaged file is kept aside and reads as {})
    // and replaces the table by its tabs, in file order. The database is not used.
    static engine::Routine Init(CharacterDatabase* database);
    // Replaces the table by a tab per key of doc, in order.
    static void Load(const engine::Json& doc);
    // Empties the table and reads the file at once; no file leaves the table empty.
    static void Reset();
    // A fresh tab outside the table for an empty scene id (nothing placed there is saved); otherwise
    // that scene's tab, made empty and added at the end when missing.
    static std::shared_ptr<ISystemTab> GetSystemTab(const std::string& sceneId);
    // The tab of the system's scene id, which then places its objects under that system.
    static std::shared_ptr<ISystemTab> GetSystemTab(InteractiveSystem* iSystem);

    // Each saved object of this tab, in order, from the current palette's database: put under the
    // system, registered, activated and placed from its record. Guids the database cannot make are
    // skipped and stay in the tab. Then each character of the "Portal" tab is made, put under the system,
    // registered, activated and handed to the scene's first active portal (PortalOut); without a portal
    // it waits in that tab. Its entry leaves "Portal" when the portal files it into this scene's tab.
    std::vector<engine::Ref<PaletteItem>> ApplyPlacement() override;
    // {} under the object's guid in newTab, and the guid leaves the first other tab that held it
    // (logged with that tab's key). Nothing without a tab.
    static void AddObjectTo(PaletteObject* paletteObject, ISystemTab* newTab);
    // The object's guid leaves the tab; nothing without a tab.
    static void RemoveObjectFrom(PaletteObject* paletteObject, ISystemTab* tab);
    // The object's scene state under its guid (a palette object only), in memory.
    void SaveObjectData(PaletteItem* paletteObject) override;
    // Writes every tab, in table order, to "SystemTabs.json"; false (logged) when the write fails.
    static bool SaveAll();
    // {key: {"characters": ...}} of every tab, in table order.
    static engine::Json ToJSON();

    // The key of this tab in the table; empty for a tab outside it.
    std::string Key() const;

    static inline Table systemTabs;
    // The system the tab was last fetched for; parent of the objects it places.
    engine::Ref<InteractiveSystem> ISystem;
    engine::Json characters = engine::Json::object();
};
