#pragma once
// The monster house's ladle. Held with its bowl in the cooking pot for half a second it scoops the
// soup's colour; held over a glass for half a second it pours that colour into the glass and is empty
// again. Over a glass or the pot its soup tips 20 degrees, over the ladle stand 90; it straightens when
// it has been over other things for a while, or when it is let go. Taken from the stand it turns a
// quarter turn at once; hung on it, it is emptied and back at its resting turn. Its soup is not saved.
#include "worlds/themed/monster_house/HoldableLadle.h"

#include "objects/liquids/ILiquidFiller.h"
#include "objects/liquids/IOLiquidCarrier.h"

#include <vector>

class IOGlass;

namespace MonsterHouse {

class IOCookingPot;

class IOLadle : public IOLiquidCarrier, public ILiquidFiller, public HoldableLadle {
    ENGINE_COMPONENT(IOLadle, IOLiquidCarrier)
public:
    // Results the spoon's overlap keeps.
    static constexpr int SPOON_RESULTS = 50;
    // Seconds of continued overlap a scoop or a pour needs.
    static constexpr float FILL_TIME = 0.5f;
    // Degrees the soup tips over a glass or the pot, and over the stand; the turn taken off the stand.
    static constexpr float TILT = 20;
    static constexpr float STAND_TILT = 90;
    static constexpr float TAKE_TURN = -90;
    // Hits whose depth lies within this of the previous hit's are ordered by distance among themselves.
    static constexpr float SAME_DEPTH = 0.07f;

    // The carrier's set-up (empty), kind LADLE, LADLE_STAND added to the filter; the resting turns of
    // the ladle and its soup; the child "spoonCollider"; the spoon's overlap sees triggers too.
    void Init() override;
    // The drag follow; while held, one tilt step over what the spoon overlaps, starting a pour over a
    // glass (when filled) and a scoop over the pot.
    void IUpdate() override;
    // On the stand the ladle turns a quarter turn first; then the carrier's press.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // A tipped soup straightens; then the carrier's release.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    IEntity* GetEntity() override { return this; }
    // The soup held, all zero when empty.
    engine::Color GetLiquidColor() override { return liquidColor; }
    // Empties a filled ladle; the ladle and its soup back at their resting turns.
    void SetStartRotation() override;

    // The registered entities whose main collider the spoon overlaps, in the order of the sorted hits.
    std::vector<engine::Ref<IEntity>> GetInteractors();
    // Timed routine: after FILL_TIME of overlap with glass, the glass rises in the ladle's colour and
    // the ladle is empty; leaving earlier pours nothing.
    engine::Routine PourInto(engine::Ref<IOGlass> glass);
    // Timed routine: after FILL_TIME of overlap with pot, the ladle holds the soup's colour.
    engine::Routine ScoopFrom(engine::Ref<IOCookingPot> pot);

    engine::Quaternion startRot = engine::Quaternion::Identity();
    engine::Quaternion startRotFiller = engine::Quaternion::Identity();
    engine::Quaternion currentRot = engine::Quaternion::Identity(); // the soup's turn before the last tilt
    engine::Ref<engine::BoxCollider2D> spoonCollider;
    bool tilted = false;
    bool alreadyTilted = false;
    int counter = 0;
    int colliderCount = 0;
    bool filling = false;
    bool removing = false;
    engine::Color liquidColor{0, 0, 0, 0};

private:
    // Turns the soup by degrees, remembering its turn before.
    void Tilt(float degrees);
    void Straighten();
    // Orders the first colliderCount hits: each run of near-equal depth by distance to the spoon.
    void SortHits();

    engine::ContactFilter2D contactFilterC;
    std::vector<engine::Collider2D*> collidersC = std::vector<engine::Collider2D*>(SPOON_RESULTS, nullptr);
};

} // namespace MonsterHouse
