#pragma once
// What UI components answer: pointer handler interfaces that the event system delivers to the first
// active and enabled component implementing each, from the object under the pointer up its parents,
// and UiEvent, the listener list of buttons, toggles and input fields.
#include "engine/base/Log.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    // A pressed pointer came over the object (at its press, or back onto it while held).
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    // A pressed pointer left the object, or was lifted over it.
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The press ended: released, or taken over by a drag that began.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Pressed and released on this same handler without a drag taking the pointer.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    // Became the event system's selected object (input fields take the keyboard).
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Listeners added at run time; each AddListener answers an id for RemoveListener. A throwing listener is
// logged and the others still run. Not copied with its component.
template <typename... Args> class UiEvent {
public:
    int AddListener(std::function<void(Args...)> listener) {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }
    // Calls the listeners in the order added; one removed by an earlier listener is skipped.
    void Invoke(Args... args) const {
        auto run = listeners;
        for (auto& [id, fn] : run) {
            bool still =
                std::any_of(listeners.begin(), listeners.end(), [id = id](const auto& l) { return l.first == id; });
            if (!still || !fn) continue;
            try {
                fn(args...);
            } catch (const std::exception& e) {
                LogLine(LogLevel::Error) << "UI listener threw: " << e.what();
            } catch (...) {
                LogLine(LogLevel::Error) << "UI listener threw";
            }
        }
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners;
    int lastId = 0;
};

} // namespace engine
