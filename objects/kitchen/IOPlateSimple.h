#pragma once
// A plate: carries food (one, or several when multiples is set), glasses and, when isPlateStack is
// set, goes on another plate. The oven makes plates of its own for what it cooked. Its record keeps
// what lies on it.
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IOSimple.h"

#include "engine/base/Math.h"

#include <vector>

class IOEatableAdvanced;

class IOPlateSimple : public IOSimple {
    ENGINE_COMPONENT(IOPlateSimple, IOSimple)
public:
    // The plain object's set-up, kind SIMPLE_PLATE, an empty child list; the oven, food and, for a
    // stacking plate, other plates added to the filter.
    void Init() override;
    // Refuses what would sit below the plate, and a second food unless multiples; else PlaceEatable.
    bool OnHandleInteractee(IObject* interactee) override;
    // Advanced foods join child in order of arrival, once.
    void OnChildAttached(IEntity* child) override;
    void OnChildRemoved(IEntity* child) override;
    // The movable object's record, "name" and "children": the records of the entities lying directly on it.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds each child record onto the plate at its saved place; records whose template is missing
    // are skipped.
    // Before the plate is registered the record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // The movable object's registration, then the record that waited for it.
    void OnRegistered() override;
    // A plate the oven made is destroyed, any other comes back to its start after 5 s; true.
    bool OnDump() override;
    // Parents the object to the plate and moves it down onto baseLine.
    void PlaceEatable(IObject* eatable);

    const std::vector<engine::Ref<IOEatableAdvanced>>& Child() const { return child; }

    engine::Vector3 baseLine;
    std::vector<engine::Ref<IOEatableAdvanced>> child;
    bool isSpawned = false;
    bool isPlateStack = false;
    bool multiples = false;

private:
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};
