#pragma once
// The wall and the floor of a custom room, whose pictures the child chooses: a wallpaper dropped
// anywhere in the room shows on the wall, a floor paper on the floor. Each remembers the template of
// the paper it shows, which the create-mode handler keeps in the room file ("SkinnedWall" {"wallpaper":
// guid}, "SkinnedFloor" {"floorpaper": guid}); a never-papered one writes nothing.
#include "core/ground/IEWall.h"

#include "engine/render/SpriteRenderer.h"

#include <string>

class IESkinnedWall : public IEWall {
    ENGINE_COMPONENT(IESkinnedWall, IEWall)
public:
    // A wallpaper: its template guid remembered and its picture on the renderer, true. Anything else
    // gets the plain wall.
    bool OnHandleInteractee(IObject* interactee) override;
    // node unchanged while never papered; else node (a new object when null) with "wallpaper".
    engine::Json ToJSON(engine::Json node) override;
    // The wallpaper template of "wallpaper" rebuilt under the wall, which it papers. An empty guid, or
    // one that names no wallpaper template, leaves the wall as built (logged).
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SpriteRenderer> renderer; // set in the editor: shows the wall's picture
    std::string currentWallpaperGuid;
};

class IESkinnedFloor : public IEntity {
    ENGINE_COMPONENT(IESkinnedFloor, IEntity)
public:
    // Kind FLOOR; the renderer is the floor's own sprite renderer.
    void Init() override;
    // A floor paper: its guid remembered and its picture on the floor, true; anything else false.
    bool OnHandleInteractee(IObject* interactee) override;
    // As the wall's, with "floorpaper".
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SpriteRenderer> renderer;
    std::string currentFloorpaperGuid;
};
