#pragma once
// A juice machine's press: a juiceable food dropped on it is used up and pressed into juice of its
// colour; the falling juice shows that colour while the pressing timeline plays, the press and its
// slot cannot be touched, and then the glass in the slot rises to full in the juice's colour. A tap
// presses the last juice again. Its record holds the slot's glass, which comes back into the slot.
#include "core/interaction/ChildRecords.h"
#include "objects/liquids/IEMugHolder.h"
#include "objects/liquids/ILiquidFiller.h"

#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/render/SpriteRenderer.h"

class IEJuicer : public IObject, public ILiquidFiller {
    ENGINE_COMPONENT(IEJuicer, IObject)
public:
    // Kind JUICER, static; the animator, the timeline player, the slot (the first mug holder beside
    // the juicer unless set) and the falling juice "Juice_controller/Juice_falling".
    void Init() override;
    // Presses a juiceable advanced food; anything else is refused.
    bool OnHandleInteractee(IObject* interactee) override;
    // The movable object's record (or a new one), "name", and "children" with the slot's glass only
    // when there is one.
    engine::Json ToJSON(engine::Json node) override;
    // Registers the slot, then rebuilds the saved glass into it. Before the press is registered the
    // record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // The movable object's registration, then the record that waited for it.
    void OnRegistered() override;
    // Presses the last juice again; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    IEntity* GetEntity() override { return this; }
    engine::Color GetLiquidColor() override { return liquidColor; }

    // Seconds of a pressing: the timeline's duration, 0 without one.
    float PressDuration() const;
    // True while the press runs (colliders off).
    bool IsPressing() const { return pressing.IsRunning(); }

    // Timed routine: the press and its slot off for sec seconds, then the slot's glass filled and
    // everything touchable again.
    engine::Routine SetSlotStatic(float sec);

    engine::Ref<IEMugHolder> slot;
    std::shared_ptr<engine::TimelineAsset> juicerWithJuice;
    engine::Ref<engine::TimelinePlayer> director;
    engine::Color liquidColor{0, 0, 0, 0};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> juiceRenderer;

private:
    // The falling juice coloured, the timeline played and the press started.
    void Press();

    engine::RoutineHandle pressing;
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};
