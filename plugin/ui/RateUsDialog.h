#pragma once
// The two-button rate dialog (template PluginResources.RateUsDialog): its panel grows in with an
// elastic ease, "Rate now" answers true and "Later" false, each sent as the "Rate_Us" event.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace OvraPlugin::UI::RateUs {

class RateUsDialog : public engine::Behaviour {
    ENGINE_COMPONENT(RateUsDialog, engine::Behaviour)
public:
    std::function<void(bool)> handler;
    engine::Ref<engine::RectTransform> rateUsDialog; // the panel whose scale grows in

    void Start() override;
    // The first two labels among the dialog's children.
    void SetButtonText(const std::string& ok, const std::string& later);
    void RateNow();
    void Later();
    static float EaseOutElastic(float start, float end, float value);

private:
    engine::Routine EntryAnimation();
    void Answer(bool status, const char* feedback);
};

} // namespace OvraPlugin::UI::RateUs
