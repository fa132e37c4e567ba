#pragma once
// The plug-in's dialogs facade (native alert, consent, parental gate). Made by the plug-in manager's
// start; its dialogs come with the plug-in's dialog screens.
namespace OvraPlugin::UI {

class UIManager {
public:
    UIManager() = default;
};

} // namespace OvraPlugin::UI
