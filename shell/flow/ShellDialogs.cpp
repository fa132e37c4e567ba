/*
 * Routes the shell's dialogs to the plug-in's dialog manager, which is looked up afresh on each
 * call, so a plug-in that starts later is used from then on.
 */
#include "shell/flow/ShellDialogs.h"

#include "plugin/entry/PluginManager.h"
#include "plugin/ui/ConsentDialog.h"
#include "plugin/ui/UIManager.h"

#include "engine/base/Log.h"

namespace ShellDialogs {
namespace {
OvraPlugin::UI::UIManager* PluginDialogs() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    // The plug-in keeps ownership; the pointer is for use at once, not for storing.
    return plugin ? plugin->UI.get() : nullptr;
}
} // namespace

void ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                std::function<void(int index)> onAnswer) {
    // Without the plug-in (bare tests) a dialog manager of its own asks the same native alert.
    static OvraPlugin::UI::UIManager standalone;
    // The static manager above is built on the first call and lasts until the program ends, so it
    // outlives this call while an alert waits for its answer.
    OvraPlugin::UI::UIManager* dialogs = PluginDialogs();
    (dialogs ? dialogs : &standalone)->showDialog(title, message, buttons, std::move(onAnswer));
}

bool IsConsentAgreed() { return OvraPlugin::UI::ConsentDialog::IsConsentAgreed(); }

void ShowConsentDialog() {
    if (OvraPlugin::UI::UIManager* dialogs = PluginDialogs()) dialogs->showConsentDialog(nullptr);
    else engine::Log::Warning("GameManager: no plug-in; the consent dialog cannot be shown");
}

} // namespace ShellDialogs
