#include "objects/ambient/TimeClock.h"

#include "engine/base/Clock.h"
#include "engine/scene/Invoke.h"
#include "engine/scene/Messages.h"

ENGINE_REGISTER(TimeClock, ENGINE_FIELD(label))
ENGINE_MESSAGES(TimeClock, ENGINE_MESSAGE(Spawn))
ENGINE_REGISTER(BedTimeClock, ENGINE_FIELD(label))
ENGINE_MESSAGES(BedTimeClock, ENGINE_MESSAGE(Spawn))

namespace {
int DialHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}
} // namespace

std::string TimeClock::dualNumber(int n) {
    std::string text = n < 10 ? "0" : "";
    return text += std::to_string(n);
}

void TimeClock::Start() { engine::InvokeRepeating(this, "Spawn", FIRST_REFRESH, REFRESH); }

void TimeClock::Spawn() {
    const std::string text = getTime();
    if (engine::UiText* t = label.Get()) t->text = text;
}

std::string TimeClock::getTime() {
    const engine::DateTime now = engine::Clock::Now();
    const std::string text = dualNumber(DialHour(now.hour)) + (blink ? "   " : " : ") + dualNumber(now.minute);
    blink = !blink;
    return text;
}

void BedTimeClock::Start() { engine::InvokeRepeating(this, "Spawn", FIRST_REFRESH, REFRESH); }

void BedTimeClock::Spawn() {
    const std::string text = getTime();
    if (engine::UiText* t = label.Get()) t->text = text;
}

std::string BedTimeClock::getTime() const {
    const engine::DateTime now = engine::Clock::Now();
    return dualNumber(DialHour(now.hour)) + " " + dualNumber(now.minute) + " " + (now.hour >= 12 ? "pm" : "am");
}
