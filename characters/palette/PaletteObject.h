#pragma once
// Everything the character palette holds, carries into a scene and puts back: characters, pets and
// four-legged creatures. It is kept everywhere under its preferred guid (the customised guid when it
// has one, else its template guid), knows whether it sits in a palette page, and can be placed into a
// scene from a scene-state record, report its scene state and be unloaded into the character database.
// In the palette it takes nothing and blocks nothing.
#include "core/ports/PaletteItem.h"

#include "engine/base/Json.h"

#include <string>

class ISystemTab;

class PaletteObject : public PaletteItem {
    ENGINE_COMPONENT(PaletteObject, PaletteItem)
public:
    // Nothing of its own: each kind sets its id and filter.
    void Init() override {}
    // Hides the palette's animation picker.
    void InitInCreateMode() override;
    // Nothing.
    void InitInPlayMode() override {}
    // True in the scene, false in the palette; takes no other action.
    bool OnHandleInteractee(IObject* interactee) override;
    // The same answer as OnHandleInteractee.
    bool OnObstructInteractee(IObject* interactee) override;
    // Logs the refusal and answers false: only the palette unloads these.
    bool IsReadyToUnload() override;

    // customizedGuid when set, else the template guid.
    std::string PreferredGuid() const override;
    bool InPalette() const override { return inPalette; }
    // Puts the object at the record's place ("pos" as 3 numbers or 6 halves, else "pos_x", "pos_y",
    // "pos_z" as en-US text) and eases it to the scene's character scale.
    virtual void PlaceInsideScene(const engine::Json& node);
    // {"pos_x", "pos_y", "pos_z"}: the world position as en-US text. The tab is not used here.
    virtual engine::Json GetSceneStateData(ISystemTab* systemTab);
    // Stores the full record in the current palette's database, then leaves the system and is destroyed.
    virtual void UnloadObject();
    // Destroyed in the scene (not unloaded): it leaves the play-mode handler's list and the scene's tab
    // at once, so neither keeps or brings back what is gone.
    void OnDestroy() override;

    const std::string& CustomizedGuid() const { return customizedGuid; }
    void SetCustomizedGuid(std::string guid) { customizedGuid = std::move(guid); }
    // Without a system: nothing. Otherwise inPalette = !enable and the touch collider joins (true) or
    // leaves (false) the system's hit tests.
    void EnableTouchCollider(bool enable);

    // The child's customised copy ("CharacterBehaviour/SLOT_0", ...), empty for a plain template copy.
    std::string customizedGuid;
    bool inPalette = false;
    // Set by UnloadObject: its record and place are kept, its destruction changes neither.
    bool unloading = false;

    // The position a scene-state record names; the origin, with a log line, for one it cannot read.
    static engine::Vector3 ReadScenePosition(const engine::Json& node);
};
