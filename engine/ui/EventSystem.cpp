/*
 * Turns the input router's pointer calls into handler calls on UI components. A press looks up its
 * handlers from the hit object upwards and stores them in a record kept per pointer id; moves and
 * the release work from that record, casting again only for hover and for the click. Pointer
 * events go through one sender that skips unusable targets and logs exceptions. The records and
 * the selected object live in a single receiver, which the static functions share and Install
 * clears before adding it to the router.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiGraphic.h"

#include <exception>
#include <map>

namespace engine {
namespace {

// State of one pointer the UI owns, from a press that hit a graphic to its release. The press,
// click and drag handlers are looked up once, at the press, so a drag stays with its component
// wherever the pointer goes.
struct PointerState {
    Ref<Component> enter;        // the handler the pointer is over now (it had OnPointerEnter)
    Ref<Component> press;        // the down handler, until the release or a drag takes over
    Ref<Component> click;        // the click handler under the press
    Ref<Component> drag;         // the drag handler under the press
    Ref<SceneObject> pressedObject;
    bool dragging = false;
    // Cleared only when a drag begins. Without a usable drag handler, a pointer that wanders off
    // and comes back can still click.
    bool clickEligible = false;
};

// A component that is not a Behaviour has no enabled switch, so an active object is enough for it.
bool Usable(Component* c) {
    if (!c || !c->GetSceneObject()->ActiveInHierarchy()) return false;
    auto* b = dynamic_cast<Behaviour*>(c);
    return !b || b->Enabled();
}

// The first usable component implementing H from `from` up its parents.
template <typename H> Component* FindHandler(SceneObject* from) {
    // An unusable handler does not end the search; the walk goes on to the next component or
    // parent. A null start gives null, so a missed raycast can be passed straight in.
    for (Transform* t = from ? from->GetTransform() : nullptr; t; t = t->Parent())
        for (H* h : t->GetSceneObject()->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (Usable(c)) return c;
        }
    return nullptr;
}

// Usability is checked at delivery because an earlier handler in the same sequence may have
// disabled the target. Exceptions end here, so a throwing handler does not stop the events after
// it or the erasing of the pointer.
template <typename H, typename Fn> void Send(const Ref<Component>& target, const char* what, Fn&& fn) {
    Component* c = target.Get();
    if (!Usable(c)) return;
    H* h = dynamic_cast<H*>(c);
    if (!h) return;
    try {
        fn(*h);
    } catch (const std::exception& e) {
        LogLine(LogLevel::Error) << what << " on " << c->GetSceneObject()->Name() << " threw: " << e.what();
    } catch (...) {
        LogLine(LogLevel::Error) << what << " on " << c->GetSceneObject()->Name() << " threw";
    }
}

SceneObject* HitObject(Vector2 screen) {
    UiGraphic* g = EventSystem::Raycast(screen);
    return g ? g->GetSceneObject() : nullptr;
}

class Receiver : public IPointerReceiver {
public:
    bool OnPointerDown(PointerEventData& data) override {
        SceneObject* hit = HitObject(data.position);
        if (!hit) {
            EventSystem::SetSelected(nullptr);
            return false;
        }
        PointerState& st = pointers[data.pointerId];
        // Drops whatever an earlier press with this id left behind if its release never arrived.
        st = PointerState{};
        st.press.Reset(FindHandler<IPointerDownHandler>(hit));
        st.click.Reset(FindHandler<IPointerClickHandler>(hit));
        st.drag.Reset(FindHandler<IDragHandler>(hit));
        // The down handler is preferred as owner. When only a drag handler was found there is no
        // owner, and PressedObject returns null.
        Component* owner = st.press ? st.press.Get() : st.click.Get();
        st.pressedObject.Reset(owner ? owner->GetSceneObject() : nullptr);
        st.clickEligible = true;
        // Done before OnPointerDown is sent, so a handler that selects its own object there keeps
        // the selection. Pressing the selected object again does not deselect it.
        if (selected && selected.Get() != st.pressedObject.Get()) EventSystem::SetSelected(nullptr);
        UpdateHover(st, data, hit);
        Send<IPointerDownHandler>(st.press, "OnPointerDown", [&](auto& h) { h.OnPointerDown(data); });
        return true;
    }

    void OnPointerDrag(PointerEventData& data) override {
        auto it = pointers.find(data.pointerId);
        if (it == pointers.end()) return;
        PointerState& st = it->second;
        UpdateHover(st, data, HitObject(data.position));
        if (!st.dragging && data.dragging && Usable(st.drag.Get())) {
            st.dragging = true;
            st.clickEligible = false;
            // The drag takes the pointer from the press (a list scrolls instead of its button clicking).
            if (st.press && st.press.Get() != st.drag.Get()) {
                // Copied before the reset because Send still needs the target; the emptied field
                // keeps the release from sending a second OnPointerUp. A component that handles
                // both press and drag skips this and gets its up at the release.
                Ref<Component> press = st.press;
                st.press.Reset();
                Send<IPointerUpHandler>(press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
            }
            Send<IBeginDragHandler>(st.drag, "OnBeginDrag", [&](auto& h) { h.OnBeginDrag(data); });
        }
        if (st.dragging) Send<IDragHandler>(st.drag, "OnDrag", [&](auto& h) { h.OnDrag(data); });
    }

    void OnPointerUp(PointerEventData& data) override {
        auto it = pointers.find(data.pointerId);
        if (it == pointers.end()) return;
        // A copy, so the state outlasts any change a handler makes to the map. The entry is erased
        // after the release events, so IsPointerOverUi still holds while they run.
        PointerState st = it->second;
        SceneObject* hit = HitObject(data.position);
        Send<IPointerUpHandler>(st.press, "OnPointerUp", [&](auto& h) { h.OnPointerUp(data); });
        // Compares handlers, not hit objects: pressing a button's label and releasing on its icon
        // both lead up to the button, so it clicks.
        if (st.clickEligible && st.click && FindHandler<IPointerClickHandler>(hit) == st.click.Get())
            Send<IPointerClickHandler>(st.click, "OnPointerClick", [&](auto& h) { h.OnPointerClick(data); });
        if (st.dragging) Send<IEndDragHandler>(st.drag, "OnEndDrag", [&](auto& h) { h.OnEndDrag(data); });
        // Sent even when the pointer is still over the object, so each press starts with a new
        // enter.
        Send<IPointerExitHandler>(st.enter, "OnPointerExit", [&](auto& h) { h.OnPointerExit(data); });
        pointers.erase(data.pointerId);
    }

    void UpdateHover(PointerState& st, PointerEventData& data, SceneObject* hit) {
        Component* now = FindHandler<IPointerEnterHandler>(hit);
        // Moving between two children of the same enter handler finds the same component and sends
        // nothing.
        if (now == st.enter.Get()) return;
        Ref<Component> old = st.enter;
        st.enter.Reset(now);
        Send<IPointerExitHandler>(old, "OnPointerExit", [&](auto& h) { h.OnPointerExit(data); });
        Send<IPointerEnterHandler>(st.enter, "OnPointerEnter", [&](auto& h) { h.OnPointerEnter(data); });
    }

    std::map<int, PointerState> pointers;
    Ref<SceneObject> selected;
};

Receiver& R() {
    static Receiver receiver;
    return receiver;
}

} // namespace

void EventSystem::Install() {
    PointerRouter& router = Input::Router();
    if (router.Contains(&R())) return;
    // Clears state left from before an Uninstall. The early return above keeps a repeated Install
    // from dropping pointers that are still down.
    R().pointers.clear();
    R().selected.Reset();
    router.Add(&R(), kRouterPriority);
}

void EventSystem::Uninstall() { Input::Router().Remove(&R()); }

bool EventSystem::IsInstalled() { return Input::Router().Contains(&R()); }

UiGraphic* EventSystem::Raycast(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    // The list runs back to front, so walking it in reverse lets the front canvas answer first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (UiGraphic* hit = (*it)->RaycastTopmost(screenPoint)) return hit;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) { return R().pointers.count(pointerId) > 0; }

SceneObject* EventSystem::PressedObject(int pointerId) {
    auto it = R().pointers.find(pointerId);
    return it == R().pointers.end() ? nullptr : it->second.pressedObject.Get();
}

SceneObject* EventSystem::CurrentSelected() { return R().selected.Get(); }

void EventSystem::SetSelected(SceneObject* object) {
    Receiver& r = R();
    SceneObject* old = r.selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so CurrentSelected already gives the new object inside
    // OnDeselect, and a nested SetSelected is not overwritten afterwards.
    r.selected.Reset(object);
    auto call = [](const char* what, SceneObject* o, auto&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogLine(LogLevel::Error) << what << " on " << o->Name() << " threw: " << e.what();
        } catch (...) {
            LogLine(LogLevel::Error) << what << " on " << o->Name() << " threw";
        }
    };
    if (old)
        for (IDeselectHandler* h : old->GetComponents<IDeselectHandler>())
            call("OnDeselect", old, [h] { h->OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (object && r.selected.Get() == object)
        for (ISelectHandler* h : object->GetComponents<ISelectHandler>())
            call("OnSelect", object, [h] { h->OnSelect(); });
}

} // namespace engine
