#pragma once
// The papers of a custom room: a wallpaper or a floor paper that the child drops anywhere in the room
// papers the room's wall or floor with its own picture and disappears.
#include "core/interaction/IObject.h"

#include "engine/render/Sprite.h"

#include <memory>

// What the two papers share: a drop by a finger, wherever it lands, is offered to the room's target and
// the paper goes. A paper released without a finger (settled where it lies as the room loads) lands like
// any object, so papers lying in a room's starting state stay there until the child drops them.
class IOPaper : public IObject {
    ENGINE_COMPONENT(IOPaper, IObject)
public:
    // The picture that the paper's own sprite renderer shows; none without one.
    std::shared_ptr<engine::Sprite> GetSprite() const;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    void OnReleased() override;

protected:
    // The room's wall or floor of the create-mode handler, or none.
    virtual IEntity* Target() const = 0;

private:
    bool droppedByFinger = false;
};

class IOWallpaper : public IOPaper {
    ENGINE_COMPONENT(IOWallpaper, IOPaper)
public:
    // Kind WALLPAPER; released over the wall or the ground.
    void Init() override;

protected:
    IEntity* Target() const override;
};

class IOFloorpaper : public IOPaper {
    ENGINE_COMPONENT(IOFloorpaper, IOPaper)
public:
    // Kind FLOORPAPER; released over the floor, the ground or the wall; its touch collider at scale 1.
    void Init() override;

protected:
    IEntity* Target() const override;
};
