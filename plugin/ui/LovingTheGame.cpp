#include "plugin/ui/LovingTheGame.h"

ENGINE_REGISTER_NAMED(OvraPlugin::UI::RateUs::LovingTheGame, "OvraPlugin::UI::RateUs::LovingTheGame",
                      OvraPlugin_UI_RateUs_LovingTheGame)
