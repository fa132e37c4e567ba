#pragma once
// Two digital clocks that show the device's local time on a 12-hour dial (0 shown as 12). Before its
// first frame each starts a repeating timer that writes its text first after 1 s, then every 0.75 s
// (TimeClock, whose colon blinks: " : " and three spaces in turn) or 0.7 s (BedTimeClock, "hh mm am/pm").
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiText.h"

#include <string>

class TimeClock : public engine::Behaviour {
    ENGINE_COMPONENT(TimeClock, engine::Behaviour)
public:
    static constexpr float FIRST_REFRESH = 1;
    static constexpr float REFRESH = 0.75f;

    // The repeating timer of Spawn.
    void Start() override;
    // Writes getTime() into label.
    void Spawn();
    // "hh : mm" or "hh   mm" by blink, which then flips.
    std::string getTime();
    static std::string dualNumber(int n);

    engine::Ref<engine::UiText> label;
    bool blink = false;
};

class BedTimeClock : public engine::Behaviour {
    ENGINE_COMPONENT(BedTimeClock, engine::Behaviour)
public:
    static constexpr float FIRST_REFRESH = 1;
    static constexpr float REFRESH = 0.7f;

    void Start() override;
    void Spawn();
    // "hh mm pm" from 12:00 to 23:59, "hh mm am" from 0:00 to 11:59.
    std::string getTime() const;
    static std::string dualNumber(int n) { return TimeClock::dualNumber(n); }

    engine::Ref<engine::UiText> label;
};
