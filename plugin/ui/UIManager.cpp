/*
 * Opens the plug-in's dialogs by copying a template, finding its dialog component and handing that
 * component the caller's handler. The template methods share one pattern: CopyOf makes the copy, a
 * copy without the expected component is destroyed again, and the caller gets null. Alerts and
 * e-mail go to the native side through ui instead. The one state kept between calls is openGate,
 * which stops a second parental gate from being stacked on the first.
 */
#include "plugin/ui/UIManager.h"

#include "plugin/entry/PluginManager.h"
#include "plugin/ui/ConsentDialog.h"
#include "plugin/ui/ParentalGateAge.h"
#include "plugin/ui/RateUs.h"
#include "plugin/ui/RateUsDialog.h"

#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"

namespace OvraPlugin::UI {
namespace {
// An active copy of one of the content's plug-in templates; none, with a log line, when it is missing.
engine::SceneObject* CopyOf(const std::shared_ptr<engine::Prefab>& prefab, const char* what) {
    if (!prefab || !prefab->Root()) {
        engine::Log::Error(std::string("UIManager: no template for the ") + what);
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Instantiate(prefab->Root());
    // Switched on explicitly, so a template stored inactive still shows.
    if (copy) copy->SetActive(true);
    return copy;
}

// Null while the plug-in is not running or has no resources; the callers then pass a null template
// to CopyOf, which logs it.
PluginResources* Resources() {
    auto* plugin = Core::PluginManager::Instance();
    return plugin ? plugin->Resources.Get() : nullptr;
}
} // namespace

void UIManager::showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                           std::function<void(int)> handler) {
    if (buttons.empty()) {
        engine::Log::Error("Alert requires at least 1 button");
        return;
    }
    // The native side takes one flat list with title and message first, so button i sits at
    // position i + 2: in {"Yes", "No"}, "No" has index 1 and position 3.
    std::vector<std::string> strings{title, message};
    strings.insert(strings.end(), buttons.begin(), buttons.end());
    ui.showDialog(strings, std::move(handler));
}

ParentalGateAge* UIManager::ShowParentalDialog(std::function<void(bool)> handler) {
    // A gate that has answered no longer blocks, even if its object still exists. A refused call
    // drops its handler without calling it, so a caller that waits for the answer must check for
    // null, as RateUs::Submit does.
    if (openGate && !openGate->Answered()) {
        engine::Log::Warning("UIManager: a parental gate is open already; the new one is not shown");
        return nullptr;
    }
    PluginResources* resources = Resources();
    engine::SceneObject* copy = CopyOf(resources ? resources->parentalGateAge : nullptr, "parental gate");
    ParentalGateAge* gate = copy ? copy->GetComponent<ParentalGateAge>() : nullptr;
    if (!gate) {
        // Without its component the copy could not be answered or closed through the gate's
        // methods, so it must not stay in the scene.
        if (copy) engine::World::Destroy(copy);
        engine::Log::Error("UIManager: the parental gate's template has no ParentalGateAge");
        return nullptr;
    }
    gate->Init(std::move(handler));
    openGate = gate;
    return gate;
}

// The two numbers have no effect on the gate.
ParentalGateAge* UIManager::ShowParentalDialog(int, int, std::function<void(bool)> handler) {
    return ShowParentalDialog(std::move(handler));
}

ConsentDialog* UIManager::showConsentDialog(std::function<void()> handler) {
    // Loaded from the engine's resources and not from PluginResources, so this dialog does not
    // depend on a running PluginManager.
    auto prefab = engine::Resources::Load<engine::Prefab>("Consent PrivacyPolicy");
    engine::SceneObject* copy = CopyOf(prefab, "consent dialog");
    ConsentDialog* dialog = copy ? copy->GetComponent<ConsentDialog>() : nullptr;
    if (!dialog) {
        if (copy) engine::World::Destroy(copy);
        engine::Log::Error("UIManager: the consent template has no ConsentDialog");
        return nullptr;
    }
    dialog->action = std::move(handler);
    return dialog;
}

void UIManager::SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    ui.sendEmail(body, subject, sendTo);
}

void UIManager::ShowFeedbackDialog() {
    // Offline nothing opens and the caller is not told; RateUs::Feedback still answers false and
    // closes.
    if (!engine::Device::IsNetworkReachable()) return;
    PluginResources* resources = Resources();
    CopyOf(resources ? resources->Feedback : nullptr, "feedback form");
}

RateUs::RateUs* UIManager::ShowRateUsWithFeedback(std::function<void(bool)> handler) {
    PluginResources* resources = Resources();
    engine::SceneObject* copy = CopyOf(resources ? resources->RateUsStar : nullptr, "rate-us dialog");
    auto* dialog = copy ? copy->GetComponent<RateUs::RateUs>() : nullptr;
    if (!dialog) {
        if (copy) engine::World::Destroy(copy);
        engine::Log::Error("UIManager: the rate-us template has no RateUs");
        return nullptr;
    }
    auto* plugin = Core::PluginManager::Instance();
    // Falls back to the given English text when the plug-in or its localisation is absent.
    auto text = [plugin](const char* id, const char* def) {
        return plugin && plugin->Localization ? plugin->Localization->GetText(id, def) : std::string(def);
    };
    // With the fallback text and a product named Puzzle, the title reads "Enjoying Puzzle?".
    dialog->SetButtonText(text("enjoy", "Enjoying") + " " + engine::Device::Facts().productName + "?", text("ok", "OK"),
                          text("later", "Later"), std::move(handler));
    return dialog;
}

RateUs::RateUsDialog* UIManager::ShowRateUsDialog(std::function<void(bool)> handler, bool) {
    PluginResources* resources = Resources();
    engine::SceneObject* copy = CopyOf(resources ? resources->RateUsDialog : nullptr, "rate dialog");
    auto* dialog = copy ? copy->GetComponent<RateUs::RateUsDialog>() : nullptr;
    if (!dialog) {
        if (copy) engine::World::Destroy(copy);
        engine::Log::Error("UIManager: the rate template has no RateUsDialog");
        return nullptr;
    }
    auto* plugin = Core::PluginManager::Instance();
    auto text = [plugin](const char* id, const char* def) {
        return plugin && plugin->Localization ? plugin->Localization->GetText(id, def) : std::string(def);
    };
    dialog->SetButtonText(text("ok", "Ok"), text("later", "Later"));
    // Set directly, because this dialog's SetButtonText handles labels alone, unlike the star
    // dialog's, which also takes the handler.
    dialog->handler = std::move(handler);
    return dialog;
}

} // namespace OvraPlugin::UI
