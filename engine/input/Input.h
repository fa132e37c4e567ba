#pragma once
// Pointer, back-key, pause, text and key-down input. The app hands every SDL event to ProcessSdlEvent;
// events wait in one queue and are dispatched in arrival order in the Input phase of the next Engine::Step.
//
// Pointers: the left mouse button is pointer -1; touches get the smallest free id from 0 up when they come
// down, so two fingers are 0 and 1 and a finger pressed after both lifted is 0 again. Positions are screen
// pixels with the origin at the bottom-left (y flipped with the height given to SetScreenSize).
// Every move of a held pointer is dispatched as a drag; `dragging` tells when it has left the press point.
#include "engine/base/Log.h"
#include "engine/base/Math.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

// The state of one pointer. Input keeps one object per pointer id for the whole run, so a receiver may hold a
// reference to it from the press to the release and read it between events.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;         // latest position, screen pixels, origin bottom-left
    Vector2 pressPosition;    // where the pointer came down
    Vector2 delta;            // position change since this pointer's previous event
    double pressTime = 0;     // real time of the press
    bool pressed = false;     // held down now
    bool dragging = false;    // moved kDragThreshold pixels or more from the press point since the press
    bool eligibleForClick = false; // true from the press until dragging starts
    int clickCount = 0;       // consecutive clicks, counted at each release that is still a click
    double clickTime = 0;     // real time of the latest click
};

// The answering side of pointer routing (UI layer, scene interaction).
class IPointerReceiver {
public:
    virtual ~IPointerReceiver() = default;
    // True to take the pointer: its drags and its release then come to this receiver only.
    virtual bool OnPointerDown(PointerEventData& data) = 0;
    virtual void OnPointerDrag(PointerEventData& data) = 0;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Offers each press to its receivers in order; the first that takes it owns the pointer until it is up.
// Receivers are not owned: remove one before it is destroyed. An exception from a receiver is logged
// (a throwing OnPointerDown counts as a refusal).
class PointerRouter {
public:
    // Adds (or moves) a receiver; lower priority is offered presses first, equal priorities in the order added.
    void Add(IPointerReceiver* receiver, int priority = 0);
    // Removes a receiver; pointers it owns go on without an owner (their drags and release reach nobody).
    void Remove(IPointerReceiver* receiver);
    bool Contains(const IPointerReceiver* receiver) const;
    void Clear();

    // Offers a press; answers the receiver that took it, or nullptr.
    IPointerReceiver* PointerDown(PointerEventData& data);
    // Sends a drag to the pointer's owner, if any.
    void PointerDrag(PointerEventData& data);
    // Sends the release to the pointer's owner, if any; the pointer has no owner afterwards.
    void PointerUp(PointerEventData& data);
    // The receiver holding a pointer, or nullptr.
    IPointerReceiver* OwnerOf(int pointerId) const;

private:
    struct Entry {
        IPointerReceiver* receiver;
        int priority;
    };
    std::vector<Entry> receivers;
    std::vector<std::pair<int, IPointerReceiver*>> owners; // pointer id -> owner
};

// An ordered list of callbacks; each Add answers an id for Remove. A throwing callback is logged and the rest
// still run.
template <typename... Args> class CallbackList {
public:
    int Add(std::function<void(Args...)> callback) {
        callbacks.emplace_back(++lastId, std::move(callback));
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(callbacks, [id](const auto& c) { return c.first == id; });
    }
    void Clear() { callbacks.clear(); }
    size_t Count() const { return callbacks.size(); }
    // Calls every callback in the order added (a copy: callbacks may add or remove callbacks).
    void Invoke(Args... args) const;

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> callbacks;
    int lastId = 0;
};

class Input {
public:
    static constexpr int kMousePointerId = -1;
    static constexpr float kDragThreshold = 10;        // pixels from the press point before a drag starts
    static constexpr double kMultiClickSeconds = 0.3;  // longest gap between clicks counted together
    // Key codes handed to OnKeyDown (SDL's key codes).
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyReturn = 13;
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeyDelete = 127;
    static constexpr int kKeyKeypadEnter = 0x40000058;

    // Queues an SDL event (mouse, touch, key, text, window and app events; others are ignored).
    static void ProcessSdlEvent(const SDL_Event& event);

    // Screen size in pixels, for flipping SDL's top-left y and scaling touch coordinates (default 1280 x 720).
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();

    // The router that presses are offered through.
    static PointerRouter& Router();
    // Called on the back key (Escape, Android back).
    static CallbackList<>& OnBack();
    // Called with each piece of typed text (UTF-8).
    static CallbackList<const std::string&>& OnTextInput();
    // Called with the key code of each key that goes down, held-key repeats included (text fields' editing keys).
    static CallbackList<int>& OnKeyDown();

    // Number of pointers held down now, the mouse button included.
    static int TouchCount();
    // The state of a pointer, or nullptr when it never came down; the object stays the same for the run.
    static PointerEventData* GetPointer(int pointerId);
    // The primary pointer's latest position (screen pixels, origin bottom-left): the held touch that came
    // down first (by the order of their presses), else the mouse where it was last held; (0, 0)
    // before any pointer event.
    static Vector2 PrimaryPointerPosition();

    // Synthetic events (tests, scripted runs), positions in screen pixels with the origin at the bottom-left;
    // they go through the same queue and dispatch as SDL events.
    static void InjectPointerDown(int pointerId, Vector2 position);
    static void InjectPointerMove(int pointerId, Vector2 position);
    static void InjectPointerUp(int pointerId, Vector2 position);
    static void InjectBack();
    static void InjectPause(bool paused);
    static void InjectText(const std::string& text);
    static void InjectKeyDown(int keyCode);

    // Forgets queued events, pointers, receivers and callbacks; screen size back to the default.
    static void Reset();
};

template <typename... Args> void CallbackList<Args...>::Invoke(Args... args) const {
    auto run = callbacks;
    for (auto& [id, fn] : run) {
        bool stillAdded = std::any_of(callbacks.begin(), callbacks.end(), [id = id](const auto& c) { return c.first == id; });
        if (!stillAdded || !fn) continue;
        try {
            fn(args...);
        } catch (const std::exception& e) {
            LogLine(LogLevel::Error) << "input callback threw: " << e.what();
        } catch (...) {
            LogLine(LogLevel::Error) << "input callback threw";
        }
    }
}

} // namespace engine
