#pragma once
// The plug-in's dialogs facade (PluginManager::Instance()->UI): the native alert, the consent dialog,
// the parental gate, the feedback form and e-mail. The templates are copied into the active scene.
//   UI->showDialog("Mopo", "Do you want to exit?", {"Yes", "No"}, [](int index) { if (index == 0) Quit(); });
//   UI->ShowParentalDialog([url](bool passed) { if (passed) Open(url); });
#include "plugin/native/AndroidUI.h"

#include "engine/base/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace OvraPlugin::UI {

class ConsentDialog;
class ParentalGateAge;
namespace RateUs {
class RateUs;
class RateUsDialog;
} // namespace RateUs

class UIManager {
public:
    UIManager() = default;

    // The handler gets the tapped button's index among buttons, on the main thread. Needs a button.
    void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> handler);
    // The year-of-birth gate; the handler gets true once the adult passed, false when the gate was closed.
    // While a gate is open another is not stacked on it: the later call is dropped.
    ParentalGateAge* ShowParentalDialog(std::function<void(bool)> handler);
    ParentalGateAge* ShowParentalDialog(int num1, int num2, std::function<void(bool)> handler);
    // The consent dialog from the built-in resource "Consent PrivacyPolicy"; action (may be empty) runs once agreed.
    ConsentDialog* showConsentDialog(std::function<void()> handler);
    void SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
    // The feedback form, when the device reaches a network.
    void ShowFeedbackDialog();
    // The rate-us star dialog; the handler gets true for a rating, false for a declining answer.
    RateUs::RateUs* ShowRateUsWithFeedback(std::function<void(bool)> handler);
    // The two-button rate dialog ("Ok", "Later"); requestNative is not read.
    RateUs::RateUsDialog* ShowRateUsDialog(std::function<void(bool)> handler, bool requestNative = false);

    AndroidUI ui;

private:
    engine::Ref<ParentalGateAge> openGate;
};

} // namespace OvraPlugin::UI
