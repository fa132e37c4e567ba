/*
 * Calls a behaviour's named message after a delay, once or repeatedly, by running a coroutine on
 * that behaviour. Start finds the handler, launches Run and files the handle with the method name
 * under the owner. Cancelling and asking go through that list and trust each handle to tell
 * whether its timer still runs. Ended entries are dropped when the same owner next starts or
 * cancels a timer.
 */
#include "engine/scene/Invoke.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <vector>

namespace engine {
namespace {

// Keeps timer routines apart by name from the behaviour's own: the timer for "Spawn" runs as
// "Invoke:Spawn".
constexpr std::string_view kPrefix = "Invoke:";

struct Timer {
    RoutineHandle handle;
    std::string method;
};

// Timers by owner; handles read as ended once their routine stops, so stale entries are harmless.
std::map<const Behaviour*, std::vector<Timer>>& Timers() {
    static std::map<const Behaviour*, std::vector<Timer>> timers;
    return timers;
}

void Prune(const Behaviour* owner) {
    auto it = Timers().find(owner);
    if (it == Timers().end()) return;
    std::erase_if(it->second, [](const Timer& t) { return !t.handle.IsRunning(); });
    if (it->second.empty()) Timers().erase(it);
}

// The handler is taken by value because the coroutine outlives the call to Start; its own copy
// stays valid even if the message table changes meanwhile.
Routine Run(Behaviour* owner, MessageHandler handler, float delay, float period, bool repeat) {
    co_await WaitForSeconds(delay);
    while (true) {
        handler(*owner, std::string());
        if (!repeat) co_return;
        if (period > 0) co_await WaitForSeconds(period);
        else co_await WaitForNextFrame();
    }
}

bool Start(Behaviour* owner, const std::string& method, float delay, float period, bool repeat) {
    if (!owner) return false;
    const MessageHandler* handler = Messages::Find(owner->GetType(), method);
    const std::string who = owner->GetSceneObject() ? owner->GetSceneObject()->Name() : std::string("?");
    if (!handler) {
        Log::Warning("Invoke: " + who + " answers no message \"" + method + "\"");
        return false;
    }
    RoutineHandle handle = owner->StartRoutine(Run(owner, *handler, delay, period, repeat), std::string(kPrefix) + method);
    if (!handle) return false;
    Prune(owner);
    Timers()[owner].push_back({handle, method});
    return true;
}

} // namespace

bool Invoke(Behaviour* owner, const std::string& method, float delay) { return Start(owner, method, delay, 0, false); }

bool InvokeRepeating(Behaviour* owner, const std::string& method, float delay, float period) {
    return Start(owner, method, delay, period, true);
}

void CancelInvoke(Behaviour* owner, std::string_view method) {
    auto it = Timers().find(owner);
    if (it == Timers().end()) return;
    for (Timer& t : it->second)
        if ((method.empty() || t.method == method) && t.handle.IsRunning()) owner->StopRoutine(t.handle);
    // Entries are dropped only after the loop, since erasing during it would upset the walk over
    // the same vector.
    Prune(owner);
}

bool IsInvoking(const Behaviour* owner, std::string_view method) {
    auto it = Timers().find(owner);
    if (it == Timers().end()) return false;
    for (const Timer& t : it->second)
        if ((method.empty() || t.method == method) && t.handle.IsRunning()) return true;
    return false;
}

} // namespace engine
