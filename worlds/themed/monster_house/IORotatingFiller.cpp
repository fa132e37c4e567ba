/*
 * Tilts a spout over several frames and fills a carrier once the tilt is complete. Pressing shows
 * the scan area, which each update while held searches for a carrier to hand to Fill. Fill turns
 * the spout one step and remembers the filled carrier in toFill, so staying over it does not fill
 * it again. Lifting the holding finger resets the spout and hides the scan.
 */
#include "worlds/themed/monster_house/IORotatingFiller.h"

#include "objects/liquids/IOGlass.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IORotatingFiller, "MonsterHouse::IORotatingFiller", MonsterHouse_IORotatingFiller,
                      ENGINE_FIELD(renderer) ENGINE_FIELD(pourSound) ENGINE_FIELD(scanCollider)
                          ENGINE_FIELD(liquidColor) ENGINE_FIELD(rotation))

namespace {
const std::string kDefaultPourSound = "water or juice pouring sound";

// q and -q are one rotation: the sign of the dot product says nothing.
bool Reached(engine::Quaternion a, engine::Quaternion b) { return std::fabs(engine::Quaternion::Dot(a, b)) > 0.999999f; }

// To turn from towards to by at most degrees; close enough counts as there.
engine::Quaternion Turned(engine::Quaternion from, engine::Quaternion to, float degrees) {
    // Snapping to the exact target ends the turn: the dot product is the cosine of half the angle,
    // so anything within about 0.16 degrees counts as there.
    return Reached(from, to) ? to : engine::Quaternion::RotateTowards(from, to, degrees);
}
} // namespace

void IORotatingFiller::Init() {
    IOSimple::Init();
    if (liquidColor.a == 0) liquidColor.a = 1;
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) pourSound = audio->GetAudioKey(pourSound, kDefaultPourSound);
    onReleaseFilter.AddInteractors({ID::GLASS, ID::WALL});
    // Triggers and solid colliders alike: a glass's main collider is solid.
    filter = engine::ContactFilter2D{};
    filter.useTriggers = true;
    ResetFiller();
    ShowScan(false);
    fromRotation = GetTransform()->Rotation();
    // An absolute world tilt, not added to the jug's own rotation, because Fill compares it with
    // the spout's world rotation.
    toRotation = engine::Quaternion::FromEulerZ(rotation);
}

void IORotatingFiller::ShowScan(bool shown) {
    if (engine::Collider2D* scan = scanCollider.Get()) scan->GetSceneObject()->SetActive(shown);
}

IObject* IORotatingFiller::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    IObject* taken = IOSimple::OnPointerDown(worldPoint, pointerId);
    if (taken && IsSelected()) ShowScan(true);
    return taken;
}

IObject* IORotatingFiller::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId == draggingPointerId) {
        ResetFiller();
        ShowScan(false);
    }
    return IOSimple::OnPointerUp(worldPoint, pointerId);
}

void IORotatingFiller::IUpdate() {
    IOSimple::IUpdate();
    if (IsSelected()) Fill(GetLiquidCarrier());
}

IOLiquidCarrier* IORotatingFiller::GetLiquidCarrier() {
    engine::Collider2D* scan = scanCollider.Get();
    InteractiveSystem* system = GetISystem();
    // A hidden scan area finds nothing, which Fill treats as no carrier.
    if (!scan || !system || !scan->GetSceneObject()->ActiveInHierarchy()) return nullptr;
    const int found = engine::Physics2D::OverlapCollider(scan, filter, scannedColliders.data(), SCAN_RESULTS);
    for (int i = 0; i < found; ++i) {
        IEntity* entity = system->GetIEntityByInstanceId(scannedColliders[static_cast<size_t>(i)]->GetInstanceID());
        if (auto* carrier = dynamic_cast<IOLiquidCarrier*>(entity)) return carrier;
    }
    return nullptr;
}

void IORotatingFiller::Fill(IOLiquidCarrier* carrier) {
    engine::SpriteRenderer* spout = renderer.Get();
    const engine::Quaternion r = spout ? spout->GetTransform()->Rotation() : engine::Quaternion::Identity();
    engine::Quaternion turned = r;
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (!carrier) {
        turned = Turned(r, fromRotation, BACK_STEP);
        // Forgetting the carrier here lets the same glass be filled again after the jug has moved
        // off it.
        toFill = nullptr;
        isPouringSoundPlayed = false;
        if (audio) audio->Stop();
    } else if (carrier != toFill.Get()) {
        turned = Turned(r, toRotation, TILT_STEP);
        // From upright, a 45 degree tilt takes 30 frames at 1.5 each; leaving sooner fills
        // nothing.
        if (Reached(turned, toRotation)) {
            carrier->FillLiquid(this, 0);
            toFill = carrier;
            if (auto* glass = dynamic_cast<IOGlass*>(carrier)) StartRoutine(glass->FillIt());
        }
        // The flag clears only on a frame without a carrier, so sliding straight from one glass to
        // another fills both but sounds once.
        if (!isPouringSoundPlayed) {
            if (audio && !pourSound.empty()) audio->PlayOneShot(audio->GetAudioClip(pourSound));
            isPouringSoundPlayed = true;
        }
    } else {
        turned = Turned(r, fromRotation, BACK_STEP);
    }
    if (spout) spout->GetTransform()->SetRotation(turned);
}

void IORotatingFiller::ResetFiller() {
    if (engine::SpriteRenderer* spout = renderer.Get()) spout->GetTransform()->SetRotation(engine::Quaternion::Identity());
}

} // namespace MonsterHouse
