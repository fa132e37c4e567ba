#pragma once
// The timed rate-us prompt, on its own object kept across scene loads. Made by the plug-in manager's
// start when the app's version is not 1; its timer and dialog come with the rate-us screens.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace OvraPlugin::UI::RateUs {

class LovingTheGame : public engine::Behaviour {
    ENGINE_COMPONENT(LovingTheGame, engine::Behaviour)
};

} // namespace OvraPlugin::UI::RateUs
