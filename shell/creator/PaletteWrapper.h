#pragma once
// One slot of the scene-creator drawer's strip: a small display copy of one catalogue template, standing
// on the strip's rest line, and the real copies that a pull hands out.
#include "shell/creator/SceneCreatorPaletteData.h"

#include "core/interaction/IObject.h"

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

#include <memory>

class SceneCreatorDrawer;

class PaletteWrapper : public std::enable_shared_from_this<PaletteWrapper> {
public:
    // Nothing in the strip is taller than this (world units).
    static constexpr float MAX_HEIGHT = 3;
    // Frames a copy that is shown may take to gain a height before its slot is given up.
    static constexpr int HEIGHT_WAIT_FRAMES = 10;
    // A display copy starts this far below its place and rises into it.
    static constexpr float RISE = 5;

    // restLine is the strip's, read now.
    PaletteWrapper(SceneCreatorDrawer* palette, IEntityContainer container);

    // Timed routine: the template of container.guid copied under the strip (no system, no touches),
    // scaled down to MAX_HEIGHT, its bottom on the rest line and 5 units below its place. A guid that
    // names no movable-object template, or a copy that never gains a height, skips the slot with a log
    // line. Nothing for a slot already loaded, unloaded or skipped.
    engine::Routine LoadAsync();
    // Destroys the display copy; a running LoadAsync stops touching the slot.
    void Unload();
    // Per frame with a display copy: the rest line for its current height, then 5 % of the way to Position.
    void IUpdate();
    // Whether the display copy's main collider holds the point; false without one.
    bool IsOverlapPoint(engine::Vector2 worldPoint) const;
    // A copy of the display copy under parent at worldPosition, carrying the catalogue guid and joined
    // to the drawer's system; furniture then grows to full size, papers keep their strip size.
    IObject* GetNewInstance(engine::Transform* parent, engine::Vector3 worldPosition);
    // The copy's width + 2; 0 until loaded.
    float Width() const { return width; }
    bool IsSkipped() const { return skipped; }

    engine::Ref<SceneCreatorDrawer> palette;
    engine::Ref<IObject> loadedObject;
    IEntityContainer container;
    engine::Vector3 Position{0, 0, 0};
    float restLine = 0;
    float scale = 1;

private:
    // The main collider's offset y, 0 without one.
    float ColliderOffsetY() const;
    float width = 0;
    bool unloaded = false;
    bool skipped = false;
};
