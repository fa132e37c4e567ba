/*
 * Forwards the game's dialog requests to the plug-in's UIManager, looked up anew on each request.
 * When there is none, ShowDialog asks the native alert itself and translates the tapped label back
 * into an index, while ShowConsentDialog just logs a warning.
 */
#include "shell/ShellDialogs.h"

#include "plugin/manager/PluginManager.h"
#include "plugin/ui/ConsentDialog.h"
#include "plugin/ui/UIManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/NativeDialogs.h"

#include <memory>

namespace ShellDialogs {
namespace {
// Null when the plug-in is not running. The pointer is borrowed from the plug-in, so it is used at
// once and not stored.
OvraPlugin::UI::UIManager* PluginDialogs() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    return plugin ? plugin->UI.get() : nullptr;
}
} // namespace

void ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                std::function<void(int index)> onAnswer) {
    if (OvraPlugin::UI::UIManager* dialogs = PluginDialogs()) {
        dialogs->showDialog(title, message, buttons, std::move(onAnswer));
        return;
    }
    // Without the plug-in (bare tests) the native alert is asked directly.
    std::vector<std::string> strings{title, message};
    strings.insert(strings.end(), buttons.begin(), buttons.end());
    // The answer arrives after this function has returned, so the labels are copied and shared
    // with both callbacks instead of referring to the caller's vector.
    auto labels = std::make_shared<std::vector<std::string>>(buttons);
    auto answer = std::make_shared<std::function<void(int)>>(std::move(onAnswer));
    // The answer comes on the dialog's own thread; the game acts on it on the main thread.
    engine::NativeDialogs::ShowAlert(std::move(strings), [labels, answer](const std::string& label) {
        engine::Engine::PostToMainThread([labels, answer, label] {
            // The alert reports a label, not a position. With {"Yes", "No"}, "No" gives 1; of two
            // equal labels the first one's index is reported.
            int index = -1;
            for (size_t i = 0; i < labels->size(); ++i)
                if ((*labels)[i] == label) {
                    index = static_cast<int>(i);
                    break;
                }
            if (*answer) (*answer)(index);
        });
    });
}

// Asked of the class itself, so it needs no open dialog and no UIManager.
bool IsConsentAgreed() { return OvraPlugin::UI::ConsentDialog::IsConsentAgreed(); }

void ShowConsentDialog() {
    if (OvraPlugin::UI::UIManager* dialogs = PluginDialogs()) dialogs->showConsentDialog(nullptr);
    else engine::Log::Warning("GameManager: no plug-in; the consent dialog cannot be shown");
}

} // namespace ShellDialogs
