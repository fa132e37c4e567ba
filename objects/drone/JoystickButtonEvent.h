#pragma once
// One arrow button of the flight controller: held from the press on it until the finger lifts or
// slides off it. The controller reads Ispressed every frame.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEvents.h"

class JoystickButtonEvent : public engine::Behaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerExitHandler {
    ENGINE_COMPONENT(JoystickButtonEvent, engine::Behaviour)
public:
    // The UI tells of leaving only what hears of entering; coming back over the button does not press it.
    void OnPointerEnter(engine::PointerEventData& data) override {}
    void OnPointerDown(engine::PointerEventData& data) override { ispressed = true; }
    void OnPointerUp(engine::PointerEventData& data) override { ispressed = false; }
    void OnPointerExit(engine::PointerEventData& data) override { ispressed = false; }

    bool Ispressed() const { return ispressed; }
    void SetIspressed(bool value) { ispressed = value; }

private:
    bool ispressed = false;
};
