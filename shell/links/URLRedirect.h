#pragma once
// A tappable promotion in a scene: a tap, past the parental gate, opens the store page of the maker's
// other app with the selection screen's referral. It cannot be picked up or dragged.
#include "core/interaction/IObject.h"

#include <string>

class URLRedirect : public IObject {
    ENGINE_COMPONENT(URLRedirect, IObject)
public:
    std::string MopoIlandPromo;

    // The movable object's creation, then it joins the system on its object or an ancestor.
    void Awake() override;
    // The link; kind id and release filter stay as the template has them.
    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // Opens the link through the gate; the tap is always taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The same, for a UI control.
    void urlredirection();
};
