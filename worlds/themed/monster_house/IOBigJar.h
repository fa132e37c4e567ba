#pragma once
// The monster house's big jar of juice: it stands still, shows its juice's colour, and a tap with a
// glass in its slot pours: the pouring state and sound at once, the jar and its slot untouchable for
// half a second, then the glass rises in the juice's colour. Its record holds the slot's glass.
#include "objects/liquids/IEMugHolder.h"
#include "objects/liquids/ILiquidFiller.h"

#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"

namespace MonsterHouse {

class IOBigJar : public IObject, public ILiquidFiller {
    ENGINE_COMPONENT(IOBigJar, IObject)
public:
    // Seconds from a tap to the filled glass.
    static constexpr float FILL_WAIT = 0.5f;

    // Kind BIG_JAR, static, an empty filter; its animator, its slot, its own sprite in liquidColor.
    void Init() override;
    // The jar never moves: no finger is taken.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // With a glass in the slot: "JuiceAnim", the pouring sound and the fill; true. Else false.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The slot joins the jar's system, so that it takes drops, and any record that waited is read.
    void OnRegistered() override;
    // The movable object's record and, with a glass in the slot, "children" holding it.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds the saved glass into the slot (once the jar has its system).
    void FromJSON(const engine::Json& node) override;

    IEntity* GetEntity() override { return this; }
    engine::Color GetLiquidColor() override { return liquidColor; }

    // Timed routine: the jar's main collider and the slot's colliders off for sec seconds, then the
    // slot's glasses filled from the enclosing filler and everything back on.
    virtual engine::Routine SetSlotStatic(float sec);
    // True while a fill waits.
    bool IsPouring() const { return pouring.IsRunning(); }

    engine::Color liquidColor{1, 1, 1, 1};
    engine::Ref<IEMugHolder> slots; // the template's slot, inside the jar
    engine::Ref<IEMugHolder> slot;  // the slot in use
    engine::Ref<engine::Animator> anim;

protected:
    // Plays a sound key through the scene's player when it has a clip.
    void PlaySound(const std::string& key);
    // The shared pour: colliders of the jar and of holder off, wait, fill, on again.
    engine::Routine Pour(engine::Ref<IEMugHolder> holder, float sec);

    engine::RoutineHandle pouring;

private:
    ChildRecords::Waiting waiting;
};

} // namespace MonsterHouse
