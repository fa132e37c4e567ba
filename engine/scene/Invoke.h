#pragma once
// Timers by method name: a behaviour calls one of its own named messages (see Messages.h) once after
// a delay, or after a delay and then every period. They run on scaled time as timed routines of the
// behaviour, so they end with it (disabled or destroyed) and with CancelInvoke.
//
//   ENGINE_MESSAGES(Clock, ENGINE_MESSAGE(Spawn))
//   engine::InvokeRepeating(this, "Spawn", 1, 0.75f);
#include <string>
#include <string_view>

namespace engine {

class Behaviour;

// Calls `method` on `owner` after `delay` seconds (at least the next frame). False, with a log line,
// when the owner's type answers no such message or the owner is not active and enabled.
bool Invoke(Behaviour* owner, const std::string& method, float delay);
// The same, then every `period` seconds; a period of 0 or less calls it once a frame.
bool InvokeRepeating(Behaviour* owner, const std::string& method, float delay, float period);
// Stops the owner's timers of `method` (empty: every timer of the owner).
void CancelInvoke(Behaviour* owner, std::string_view method = {});
// Whether a timer of `method` (empty: any) is waiting on the owner.
bool IsInvoking(const Behaviour* owner, std::string_view method = {});

} // namespace engine
