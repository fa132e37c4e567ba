#pragma once
// A pouring jug: held over a glass (or another liquid carrier) its spout tips 1.5 degrees a frame to
// the pouring tilt, and the carrier takes its colour the frame the tilt is reached, with the pouring
// sound once per approach. Over the carrier it just filled, or over nothing, the spout tips back at
// 0.8 degrees a frame. The area under the spout looks for carriers only while the jug is held.
#include "objects/liquids/ILiquidFiller.h"
#include "objects/liquids/IOLiquidCarrier.h"

#include "core/interaction/IOSimple.h"

#include "engine/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace MonsterHouse {

class IORotatingFiller : public IOSimple, public ILiquidFiller {
    ENGINE_COMPONENT(IORotatingFiller, IOSimple)
public:
    // Degrees a frame towards the pouring tilt and back to rest; fixed per frame.
    static constexpr float TILT_STEP = 1.5f;
    static constexpr float BACK_STEP = 0.8f;
    // Results the scan keeps.
    static constexpr int SCAN_RESULTS = 5;

    // The plain object's set-up; an alpha of 0 becomes 1; the pouring sound resolved; GLASS and WALL
    // added to the filter; the spout upright and the scan area hidden; rest and pouring tilts noted.
    void Init() override;
    // Each frame: the drag follow, and while held one Fill step over what the scan finds.
    void IUpdate() override;
    // The base's press; a press that picked the jug up shows the scan area.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // The holding finger lifted: the spout upright and the scan area hidden, then the base's release.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    IEntity* GetEntity() override { return this; }
    engine::Color GetLiquidColor() override { return liquidColor; }

    // The first registered liquid carrier whose main collider lies in the scan area, or none.
    IOLiquidCarrier* GetLiquidCarrier();
    // One frame of tilting and pouring over carrier (none: back to rest, sound stopped).
    void Fill(IOLiquidCarrier* carrier);
    // The spout's world rotation back to the identity.
    void ResetFiller();

    engine::Ref<engine::SpriteRenderer> renderer; // the spout sprite that tilts
    std::string pourSound = "water or juice pouring sound";
    engine::Ref<engine::Collider2D> scanCollider;
    engine::Color liquidColor{1, 1, 1, 1};
    float rotation = 0; // the pouring tilt, degrees about the screen axis

    engine::Quaternion fromRotation = engine::Quaternion::Identity();
    engine::Quaternion toRotation = engine::Quaternion::Identity();
    engine::Ref<IOLiquidCarrier> toFill; // the carrier just filled
    bool isPouringSoundPlayed = false;

private:
    void ShowScan(bool shown);

    engine::ContactFilter2D filter;
    std::vector<engine::Collider2D*> scannedColliders = std::vector<engine::Collider2D*>(SCAN_RESULTS, nullptr);
};

} // namespace MonsterHouse
