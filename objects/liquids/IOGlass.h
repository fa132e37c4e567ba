#pragma once
// A glass: a liquid carrier with a level. A sprite mask over the "filler" sprite shows the liquid; it
// rises while the glass is filled and sinks while a character's mouth drinks, with a drinking sound.
// Colour and level are separate: a source gives the colour, only FillIt raises the level. A glass
// writes no record of its own, so a restored glass is empty.
#include "objects/liquids/IOLiquidCarrier.h"

#include "engine/render/SpriteMask.h"

#include <string>

class IOGlass : public IOLiquidCarrier {
    ENGINE_COMPONENT(IOGlass, IOLiquidCarrier)
public:
    // Mask step of one sip and of one fill tick, world units; seconds between fill ticks.
    static constexpr float DRINK_STEP = 0.008f;
    static constexpr float FILL_STEP = 0.01f;
    static constexpr float FILL_INTERVAL = 0.01f;
    // Seconds a world-pack glass stays at a mouth before it is empty.
    static constexpr float DRINK_TIME = 5.5f;

    // The carrier's set-up, kind GLASS, the six filter kinds, the filler, mask and drink sound, and
    // the mask placed at the empty position.
    void Init() override;
    // A mouth takes one sip; true for a mouth or when the plain hover test accepts.
    bool OnHoverEnter(IEntity* interactor) override;
    // A mouth keeps sipping while liquid shows; always true.
    bool OnHover(IEntity* interactor) override;

    // One sip: the mask sinks a step (with the drinking sound unless it plays), or, at the empty
    // position, the liquid becomes transparent.
    void DrinkIt();
    // Timed routine: the mask rises a step every FILL_INTERVAL until its bottom reaches the filler's.
    // It may run on another behaviour; it ends when the glass goes.
    engine::Routine FillIt();
    // Timed routine: at the mouth for DRINK_TIME seconds the glass empties (the sound once when it held
    // liquid); leaving the mouth earlier changes nothing.
    engine::Routine OnDrink(IEntity* mouth);
    // Timed routine: two units down, half a second, then the drop resolution.
    engine::Routine MoveDownwards();
    // Strict overlap on both axes.
    static bool Overlapping(const engine::Bounds& b1, const engine::Bounds& b2);

    // The mask's world y at which the glass shows empty, for the filler where it stands now.
    float EmptyPosition() const;
    bool IsDrinkSoundPlaying() const { return soundCoroutine.IsRunning(); }

    engine::Ref<engine::SpriteRenderer> fillerRenderer;
    std::string drinkSound;
    std::string DefaultDrinkSound = "drinking juice sound";
    engine::Ref<engine::SpriteMask> fillerMask;
    float filler_DownLimit = 0;
    bool oneTimeCall = true;

private:
    engine::Routine PlayDrinkSound();
    void MoveMaskBy(float dy);

    engine::RoutineHandle soundCoroutine;
};
