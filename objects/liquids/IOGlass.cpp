/*
 * Shows a liquid level by moving a sprite mask over the filler sprite: raising the mask reveals
 * liquid, lowering it hides it. Hovering over a mouth lowers it sip by sip through DrinkIt, and
 * FillIt raises it over time. OnDrink is a separate, timed way of drinking that clears the colour
 * without moving the mask. Level checks use world positions measured at the time of the call,
 * since the glass moves about.
 */
#include "objects/liquids/IOGlass.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

ENGINE_REGISTER(IOGlass, ENGINE_FIELD(drinkSound) ENGINE_FIELD(DefaultDrinkSound))

namespace {
// A sip that would leave the mask a hair below the empty position still counts as at it.
constexpr float kLevelTolerance = 1e-5f;

float FillerBottom(const engine::SpriteRenderer* r) { return r ? r->GetBounds().min().y : 0; }
float MaskBottom(const engine::SpriteMask* m) { return m ? m->GetBounds().min().y : 0; }
} // namespace

void IOGlass::Init() {
    IOLiquidCarrier::Init();
    id = ID::GLASS;
    onReleaseFilter.AddInteractors(
        {ID::SIMPLE_PLATE, ID::WATER_TAP, ID::CHARACTER_MOUTH, ID::CHARACTER_HAND, ID::DUSTBIN, ID::MUG_HOLDER});
    fillerRenderer = filler;
    fillerMask = GetSceneObject()->GetComponentInChildren<engine::SpriteMask>(true);
    if (InteractiveSystem* system = GetISystem(); system && system->Audio())
        drinkSound = system->Audio()->GetAudioKey(drinkSound, DefaultDrinkSound);
    filler_DownLimit = fillerRenderer ? FillerBottom(fillerRenderer.Get()) : 0;
    if (engine::SpriteMask* mask = fillerMask.Get()) {
        engine::Vector3 at = mask->GetTransform()->Position();
        // Puts the mask just below the filler, assuming its origin is at its centre. With the
        // filler's bottom at 1.0 and a mask 0.6 high, the origin goes to 1.0 - 0.3 = 0.7, so the
        // mask spans 0.4 to 1.0 and shows nothing.
        at.y = filler_DownLimit + (MaskBottom(mask) - at.y);
        mask->GetTransform()->SetPosition(at);
    }
}

// The same sum as in Init, but with the filler's present bottom; filler_DownLimit is out of date
// once the glass has moved. Lifted by 2, the glass above is empty at 2.7.
float IOGlass::EmptyPosition() const {
    const engine::SpriteMask* mask = fillerMask.Get();
    const float maskY = mask ? mask->GetTransform()->Position().y : 0;
    return FillerBottom(fillerRenderer.Get()) + (MaskBottom(mask) - maskY);
}

void IOGlass::MoveMaskBy(float dy) {
    if (engine::SpriteMask* mask = fillerMask.Get()) {
        engine::Vector3 at = mask->GetTransform()->Position();
        at.y += dy;
        mask->GetTransform()->SetPosition(at);
    }
}

bool IOGlass::OnHoverEnter(IEntity* interactor) {
    const bool mouth = interactor && interactor->id == ID::CHARACTER_MOUTH;
    if (mouth) DrinkIt();
    // The base test stands first so that it also runs for a mouth.
    return IOLiquidCarrier::OnHoverEnter(interactor) || mouth;
}

bool IOGlass::OnHover(IEntity* interactor) {
    // Once DrinkIt has cleared the colour, hovering on takes no more sips.
    if (interactor && interactor->id == ID::CHARACTER_MOUTH && fillerRenderer && !IsEmptyColor(fillerRenderer->color))
        DrinkIt();
    return true;
}

void IOGlass::DrinkIt() {
    engine::SpriteMask* mask = fillerMask.Get();
    if (!mask) return;
    // From full, 0.6 above empty, 75 sips of 0.008 reach the empty position, one more goes below
    // it, and the next call clears the colour instead of moving the mask.
    if (mask->GetTransform()->Position().y < EmptyPosition() - kLevelTolerance) {
        if (fillerRenderer) fillerRenderer->color = {0, 0, 0, 0};
        return;
    }
    MoveMaskBy(-DRINK_STEP);
    if (!soundCoroutine.IsRunning()) soundCoroutine = StartRoutine(PlayDrinkSound());
}

engine::Routine IOGlass::PlayDrinkSound() {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (!audio) co_return;
    audio->PlayOneShot(drinkSound, 1);
    auto clip = audio->GetAudioClip(drinkSound, DefaultDrinkSound);
    // The routine lasts as long as the clip, so the IsRunning test in DrinkIt keeps sips from
    // stacking the sound.
    co_await engine::WaitForSeconds(clip ? clip->Length() : 0);
}

engine::Routine IOGlass::FillIt() {
    // Run on the mug holder too: it checks its glass at every tick, and ends with it.
    engine::Ref<IOGlass> self(this);
    while (self && self->fillerMask && FillerBottom(self->fillerRenderer.Get()) > MaskBottom(self->fillerMask.Get())) {
        const float gap = FillerBottom(self->fillerRenderer.Get()) - MaskBottom(self->fillerMask.Get());
        // The last step is cut to the gap left, so the mask does not overshoot: with 0.004 missing
        // it rises 0.004, not 0.01.
        self->MoveMaskBy(std::min(FILL_STEP, gap));
        co_await engine::WaitForSeconds(FILL_INTERVAL);
    }
}

engine::Routine IOGlass::OnDrink(IEntity* mouthEntity) {
    engine::Ref<IOGlass> self(this);
    engine::Ref<IEntity> mouth(mouthEntity);
    float countdown = DRINK_TIME;
    // Noted at the start, so the sound at the end depends on whether there was liquid when
    // drinking began.
    if (fillerRenderer && !IsEmptyColor(fillerRenderer->color)) oneTimeCall = true;
    else oneTimeCall = false;
    // Also false when the mouth, the glass or either main collider is gone, which ends the
    // drinking early.
    auto atMouth = [&] {
        engine::BoxCollider2D* a = mouth ? mouth->MainCollider() : nullptr;
        engine::BoxCollider2D* b = self ? self->MainCollider() : nullptr;
        return a && b && Overlapping(a->GetBounds(), b->GetBounds());
    };
    do {
        co_await engine::WaitForNextFrame();
        // The glass may have been destroyed during the wait, so no member may be touched before
        // this test.
        if (!self) co_return;
        countdown -= engine::Time::DeltaTime();
    } while (countdown > 0 && atMouth());
    // Time left means the mouth was left early. If the time runs out in the very frame the glass
    // leaves, it still counts as drunk.
    if (countdown > 0) co_return;
    if (fillerRenderer) fillerRenderer->color = {0, 0, 0, 0};
    if (oneTimeCall) {
        if (InteractiveSystem* system = GetISystem(); system && system->Audio()) system->Audio()->PlayOneShot(drinkSound, 1);
        oneTimeCall = false;
    }
}

engine::Routine IOGlass::MoveDownwards() {
    engine::Vector3 target = Position();
    target.y -= 2;
    MoveTo(target);
    co_await engine::WaitForSeconds(0.5f);
    // Runs after the half second, so the drop is resolved from where the glass has got to by then.
    OnReleased();
}

// Boxes that only share an edge do not overlap: x ranges 0 to 1 and 1 to 2 fail, 0 to 1 and 0.9 to
// 2 pass.
bool IOGlass::Overlapping(const engine::Bounds& b1, const engine::Bounds& b2) {
    return b1.min().x < b2.max().x && b1.max().x > b2.min().x && b1.min().y < b2.max().y && b1.max().y > b2.min().y;
}
