#pragma once
// The trash bin of a custom room, shown only in create mode. An object dropped on it is thrown away,
// except that a character goes back into the character palette (also one sitting on the furniture
// thrown away). While an object is dragged over it in create mode the bin shows its hover tint; the
// rest of the time its renderer is fully transparent.
#include "core/interaction/IEntity.h"
#include "core/ports/ITrashHover.h"

#include "engine/base/Math.h"
#include "engine/render/SpriteRenderer.h"

class IETrash : public IEntity, public ITrashHover {
    ENGINE_COMPONENT(IETrash, IEntity)
public:
    // Kind TRASH; the renderer is the bin's own, untinted.
    void Init() override;
    // Refused in any mode but create mode, and while the scene-creator palette shows (the object then
    // goes on to its next candidate); otherwise thrown away, the tint cleared, true.
    bool OnHandleInteractee(IObject* interactee) override;
    // In create mode the hover tint and true; otherwise false and nothing changes.
    bool OnHoverInteractee(IObject* interactee) override;
    // The tint goes.
    void OnHoverInteracteeExit(IObject* interactee) override;
    // Palette objects inside the interactee first (each thrown away by the same rule), then a character
    // back to the character palette, anything else destroyed.
    void RecycleOrDestroy(IObject* interactee);

    engine::Color32 onHoverColor{255, 255, 255, 255}; // set in the editor
    engine::Color32 normalColor{0, 0, 0, 0};
    engine::Ref<engine::SpriteRenderer> renderer;

private:
    void Tint(engine::Color32 colour);
};
