/*
 * Turns SDL events and injected ones into queued records, then plays them back once a frame to the
 * pointer router and the callback lists. Coordinates are converted to bottom-left pixels when an
 * SDL event is queued. The first event registers Dispatch as an engine hook; it takes the whole
 * queue and hands each event to the pointer functions, the callbacks or Engine::SetPaused. The
 * pointer functions update the PointerEventData of an id before the router passes it to a
 * receiver. Everything shares the one State object behind S(), which has no lock, so calls belong
 * on one thread.
 */
#include "engine/input/Input.h"

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>

namespace engine {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
// Pointer events go before any other Input hook, so those see this frame's pointers.
constexpr int kHookOrder = -1000;

// The header gives these codes as plain numbers and only forward-declares SDL_Event; a value that
// differs from SDL's stops the build here.
static_assert(Input::kKeyBackspace == SDLK_BACKSPACE && Input::kKeyReturn == SDLK_RETURN &&
              Input::kKeyEscape == SDLK_ESCAPE && Input::kKeyDelete == SDLK_DELETE &&
              Input::kKeyKeypadEnter == SDLK_KP_ENTER);

enum class EventKind { Down, Move, Up, FingerDown, FingerMove, FingerUp, Back, Pause, Text, Key };

struct QueuedEvent {
    explicit QueuedEvent(EventKind kind) : kind(kind) {}
    EventKind kind;
    // Stays 0 for finger events: their pointer id is chosen at dispatch, when it is known which
    // ids are free.
    int pointerId = 0;
    std::int64_t touchId = 0; // SDL touch device and finger, for finger events
    std::int64_t fingerId = 0;
    Vector2 position;
    bool paused = false;
    std::string text;
    int keyCode = 0;
};

// Ties an SDL touch device and finger to the pointer id given at its press, until the finger's
// release is dispatched.
struct Finger {
    std::int64_t touchId;
    std::int64_t fingerId;
    int pointerId;
};

struct State {
    std::vector<QueuedEvent> queue;
    // Entries outlive the release, since click counting and the mouse's last position read them
    // later.
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    std::vector<Finger> fingers;
    std::map<int, std::uint64_t> pressOrder; // pointer id -> number of its latest press, for the primary pointer
    std::uint64_t presses = 0;
    PointerRouter router;
    CallbackList<> back;
    CallbackList<const std::string&> text;
    CallbackList<int> keys;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // 0 means that Dispatch is not registered.
    int hookId = 0;
};

// Built on the first call, so other static objects may use Input during their own construction.
State& S() {
    static State state;
    return state;
}

void Dispatch();

// Registers the hook with the first event after the start or a Reset; the check on hookId keeps
// Dispatch from being added again with each event.
void Enqueue(QueuedEvent event) {
    auto& s = S();
    if (s.hookId == 0) s.hookId = Engine::AddHook(FramePhase::Input, Dispatch, kHookOrder);
    s.queue.push_back(std::move(event));
}

void EnqueuePointer(EventKind kind, int pointerId, Vector2 position) {
    QueuedEvent e(kind);
    e.pointerId = pointerId;
    e.position = position;
    Enqueue(std::move(e));
}

// Scales and flips with the current size: at 1280 x 720 a touch at (0.25, 0.25) becomes (320,
// 540).
void EnqueueFinger(EventKind kind, const SDL_TouchFingerEvent& f) {
    QueuedEvent e(kind);
    e.touchId = f.touchId;
    e.fingerId = f.fingerId;
    // Finger coordinates are 0..1 across the window, top-left origin.
    e.position = {f.x * S().width, (1.0f - f.y) * S().height};
    Enqueue(std::move(e));
}

Vector2 MousePosition(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(S().height - y)};
}

// Uses find, so asking about an unknown id creates no entry that GetPointer would then return.
bool IsPressed(int pointerId) {
    auto& pointers = S().pointers;
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second->pressed;
}

PointerEventData& Slot(int pointerId) {
    auto& slot = S().pointers[pointerId];
    if (!slot) slot = std::make_unique<PointerEventData>();
    return *slot;
}

// Compares squared lengths: a move of (6, 8) from the press point gives 36 + 64 = 100, exactly the
// threshold squared, and starts the drag. Dragging then holds until the next press, so coming back
// to the press point does not make it a click again.
void MoveTo(PointerEventData& data, Vector2 position) {
    data.delta = position - data.position;
    data.position = position;
    if (!data.dragging && (position - data.pressPosition).SqrMagnitude() >= Input::kDragThreshold * Input::kDragThreshold) {
        data.dragging = true;
        data.eligibleForClick = false;
    }
}

// Ignores a release of a pointer that is not held. The release position goes through MoveTo first,
// so a jump of 10 pixels or more at the release cancels the click even when no move came before
// it.
void PointerUp(int pointerId, Vector2 position) {
    if (!IsPressed(pointerId)) return;
    auto& data = Slot(pointerId);
    MoveTo(data, position);
    data.pressed = false;
    if (data.eligibleForClick) {
        double now = Time::RealtimeSinceStartup();
        // The gap runs from release to release: after a click at 1.0 s, one ending at 1.25 s
        // counts as 2, while one ending at 1.4 s counts as 1 again.
        data.clickCount = data.clickCount > 0 && now - data.clickTime <= Input::kMultiClickSeconds ? data.clickCount + 1 : 1;
        data.clickTime = now;
    }
    // Called last, so the receiver sees the pointer as up and its click count final.
    // eligibleForClick is left as it was, which tells a click from the end of a drag.
    S().router.PointerUp(data);
}

void PointerDown(int pointerId, Vector2 position) {
    // A press of a pointer that never came up: its release was lost, so it is released where it is first.
    if (IsPressed(pointerId)) PointerUp(pointerId, Slot(pointerId).position);
    auto& data = Slot(pointerId);
    double now = Time::RealtimeSinceStartup();
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    data.delta = {0, 0};
    data.pressTime = now;
    // Numbered before pressed is set, so each held pointer has an order for
    // PrimaryPointerPosition.
    S().pressOrder[pointerId] = ++S().presses;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    // Receivers of this press see 0 after a long gap, otherwise the clicks so far; the release
    // adds the next one.
    if (now - data.clickTime > Input::kMultiClickSeconds) data.clickCount = 0;
    S().router.PointerDown(data);
}

void PointerMove(int pointerId, Vector2 position) {
    if (!IsPressed(pointerId)) return;
    auto& data = Slot(pointerId);
    MoveTo(data, position);
    S().router.PointerDrag(data);
}

// The result points into the fingers vector, so it is valid only until an entry is added or
// removed.
Finger* FindFinger(const QueuedEvent& e) {
    for (auto& f : S().fingers)
        if (f.touchId == e.touchId && f.fingerId == e.fingerId) return &f;
    return nullptr;
}

// Skips ids held by injected presses as well as those of known fingers. With fingers 0 and 1 down,
// lifting 0 frees that id for the next touch while 1 keeps its own.
int FreeTouchId() {
    for (int id = 0;; ++id) {
        bool taken = IsPressed(id);
        for (auto& f : S().fingers) taken = taken || f.pointerId == id;
        if (!taken) return id;
    }
}

void DispatchOne(const QueuedEvent& e) {
    auto& s = S();
    switch (e.kind) {
    case EventKind::Down: PointerDown(e.pointerId, e.position); break;
    case EventKind::Move: PointerMove(e.pointerId, e.position); break;
    case EventKind::Up: PointerUp(e.pointerId, e.position); break;
    case EventKind::FingerDown: {
        // A second press of a finger still listed keeps its id, and PointerDown then releases the
        // earlier press first.
        Finger* f = FindFinger(e);
        int id = f ? f->pointerId : FreeTouchId();
        if (!f) s.fingers.push_back(Finger{e.touchId, e.fingerId, id});
        PointerDown(id, e.position);
        break;
    }
    case EventKind::FingerMove:
        if (Finger* f = FindFinger(e)) PointerMove(f->pointerId, e.position);
        break;
    case EventKind::FingerUp:
        if (Finger* f = FindFinger(e)) {
            // The id is copied out because erasing the entry invalidates f.
            int id = f->pointerId;
            std::erase_if(s.fingers, [id](const Finger& g) { return g.pointerId == id; });
            PointerUp(id, e.position);
        }
        break;
    case EventKind::Back: s.back.Invoke(); break;
    case EventKind::Pause: Engine::SetPaused(e.paused); break;
    case EventKind::Text: s.text.Invoke(e.text); break;
    case EventKind::Key: s.keys.Invoke(e.keyCode); break;
    }
}

void Dispatch() {
    // Events queued while dispatching wait for the next frame.
    std::vector<QueuedEvent> events;
    // Without the swap, a callback that queues an event could reallocate the vector being walked.
    events.swap(S().queue);
    for (auto& e : events) DispatchOne(e);
}

// Logs what a receiver throws instead of passing it on, so the frame's remaining events are still
// dispatched.
template <typename Fn> void CallReceiver(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        LogLine(LogLevel::Error) << what << " threw: " << ex.what();
    } catch (...) {
        LogLine(LogLevel::Error) << what << " threw";
    }
}

} // namespace

// --- PointerRouter ---

void PointerRouter::Add(IPointerReceiver* receiver, int priority) {
    if (!receiver) return;
    // Taking out an earlier entry keeps each receiver listed once; pointers it owns stay with it.
    std::erase_if(receivers, [receiver](const Entry& e) { return e.receiver == receiver; });
    // upper_bound needs the list sorted and lands after equal priorities: adding 0 to priorities
    // 0, 0, 5 gives index 2.
    auto it = std::upper_bound(receivers.begin(), receivers.end(), priority,
                               [](int p, const Entry& e) { return p < e.priority; });
    receivers.insert(it, Entry{receiver, priority});
}

void PointerRouter::Remove(IPointerReceiver* receiver) {
    std::erase_if(receivers, [receiver](const Entry& e) { return e.receiver == receiver; });
    // Ownership goes too, so no later drag or release is sent to a receiver that may have been
    // destroyed.
    std::erase_if(owners, [receiver](const auto& o) { return o.second == receiver; });
}

bool PointerRouter::Contains(const IPointerReceiver* receiver) const {
    return std::any_of(receivers.begin(), receivers.end(), [receiver](const Entry& e) { return e.receiver == receiver; });
}

void PointerRouter::Clear() {
    receivers.clear();
    owners.clear();
}

IPointerReceiver* PointerRouter::PointerDown(PointerEventData& data) {
    int id = data.pointerId;
    // An owner left from an earlier press must not get this one's drags when nobody takes it.
    std::erase_if(owners, [id](const auto& o) { return o.first == id; });
    // A copy: receivers may add or remove receivers while a press is offered.
    auto offer = receivers;
    for (const Entry& e : offer) {
        // A receiver called earlier in this loop may have removed this one, and it may no longer
        // exist.
        if (!Contains(e.receiver)) continue;
        bool took = false;
        CallReceiver("OnPointerDown", [&] { took = e.receiver->OnPointerDown(data); });
        // A receiver that removed itself during the call does not become the owner even if it took
        // the press; the offer goes on to the next.
        if (took && Contains(e.receiver)) {
            owners.emplace_back(id, e.receiver);
            return e.receiver;
        }
    }
    return nullptr;
}

void PointerRouter::PointerDrag(PointerEventData& data) {
    if (IPointerReceiver* owner = OwnerOf(data.pointerId))
        CallReceiver("OnPointerDrag", [&] { owner->OnPointerDrag(data); });
}

void PointerRouter::PointerUp(PointerEventData& data) {
    IPointerReceiver* owner = OwnerOf(data.pointerId);
    int id = data.pointerId;
    // Erased before the call, so inside OnPointerUp OwnerOf already answers nullptr for this
    // pointer.
    std::erase_if(owners, [id](const auto& o) { return o.first == id; });
    if (owner) CallReceiver("OnPointerUp", [&] { owner->OnPointerUp(data); });
}

IPointerReceiver* PointerRouter::OwnerOf(int pointerId) const {
    for (auto& [id, owner] : owners)
        if (id == pointerId) return owner;
    return nullptr;
}

// --- Input ---

void Input::ProcessSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events on some platforms; the finger events carry them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        EnqueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? EventKind::Down : EventKind::Up, kMousePointerId,
                       MousePosition(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        // Motion without the left button is not queued, so the mouse position stays where it was
        // last held.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
        EnqueuePointer(EventKind::Move, kMousePointerId, MousePosition(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Likewise the mouse may arrive as a touch device.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        EventKind kind = event.type == SDL_FINGERDOWN ? EventKind::FingerDown
                         : event.type == SDL_FINGERUP ? EventKind::FingerUp
                                                      : EventKind::FingerMove;
        EnqueueFinger(kind, event.tfinger);
        break;
    }
    case SDL_KEYDOWN:
        // Queued ahead of the back event, so Escape reaches OnKeyDown before OnBack.
        InjectKeyDown(event.key.keysym.sym);
        // Holding the key must not fire back again and again.
        if (event.key.repeat) return;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK ||
            event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
            InjectBack();
        break;
    case SDL_TEXTINPUT: InjectText(event.text.text); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: InjectPause(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: InjectPause(false); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: InjectPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: InjectPause(false); break;
    default: break;
    }
}

// Events already queued keep the positions computed with the old size.
void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogLine(LogLevel::Warning) << "Input: ignored screen size " << width << " x " << height;
        return;
    }
    S().width = width;
    S().height = height;
}

int Input::ScreenWidth() { return S().width; }
int Input::ScreenHeight() { return S().height; }

PointerRouter& Input::Router() { return S().router; }
CallbackList<>& Input::OnBack() { return S().back; }
CallbackList<const std::string&>& Input::OnTextInput() { return S().text; }
CallbackList<int>& Input::OnKeyDown() { return S().keys; }

// Released pointers stay in the map, so its size would count too many.
int Input::TouchCount() {
    int count = 0;
    for (auto& [id, data] : S().pointers) count += data->pressed ? 1 : 0;
    return count;
}

PointerEventData* Input::GetPointer(int pointerId) {
    auto& pointers = S().pointers;
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : it->second.get();
}

// Ids are reused, so the lowest id need not be the oldest press: fingers 0 and 1 get orders 1 and
// 2, then 0 lifts and a new touch becomes 0 with order 3, which leaves finger 1 primary. A held
// touch wins over a held mouse button.
Vector2 Input::PrimaryPointerPosition() {
    auto& s = S();
    const PointerEventData* first = nullptr;
    std::uint64_t firstOrder = 0;
    for (auto& [id, data] : s.pointers) {
        if (id == kMousePointerId || !data->pressed) continue;
        const std::uint64_t order = s.pressOrder[id];
        if (!first || order < firstOrder) first = data.get(), firstOrder = order;
    }
    if (first) return first->position;
    const PointerEventData* mouse = GetPointer(kMousePointerId);
    return mouse ? mouse->position : Vector2{};
}

void Input::InjectPointerDown(int pointerId, Vector2 position) { EnqueuePointer(EventKind::Down, pointerId, position); }
void Input::InjectPointerMove(int pointerId, Vector2 position) { EnqueuePointer(EventKind::Move, pointerId, position); }
void Input::InjectPointerUp(int pointerId, Vector2 position) { EnqueuePointer(EventKind::Up, pointerId, position); }
void Input::InjectBack() { Enqueue(QueuedEvent(EventKind::Back)); }

void Input::InjectPause(bool paused) {
    QueuedEvent e(EventKind::Pause);
    e.paused = paused;
    Enqueue(std::move(e));
}

void Input::InjectText(const std::string& text) {
    QueuedEvent e(EventKind::Text);
    e.text = text;
    Enqueue(std::move(e));
}

void Input::InjectKeyDown(int keyCode) {
    QueuedEvent e(EventKind::Key);
    e.keyCode = keyCode;
    Enqueue(std::move(e));
}

// Clearing hookId lets the next event register the hook again. The pointer objects are destroyed,
// so references and GetPointer results from before must not be used afterwards.
void Input::Reset() {
    auto& s = S();
    if (s.hookId != 0) Engine::RemoveHook(s.hookId);
    s.hookId = 0;
    s.queue.clear();
    s.pointers.clear();
    s.pressOrder.clear();
    s.fingers.clear();
    s.router.Clear();
    s.back.Clear();
    s.text.Clear();
    s.keys.Clear();
    s.width = kDefaultWidth;
    s.height = kDefaultHeight;
}

} // namespace engine
