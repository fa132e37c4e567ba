#pragma once
// Stand-ins for the native side of the maker's plug-in: the alert dialog, the web view and e-mail
// composition. Like the phone's, their answers come back on a thread of their own (the caller's
// bridge hands them to the main thread); the stand-ins run that thread while the main thread waits,
// one step per frame, so scripted runs repeat exactly. Every call is recorded. Call from the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NativeDialogs {
public:
    // Shows an alert: strings are the title, the message, then the button labels in order. On a later
    // frame the tapped button's label comes back through onTapped, on another thread. The answer is the
    // next of Device::Settings().alerts (a button index); with none left the alert waits for the game's
    // own panel (WaitingAlert, Answer), or without one for a message box in a window; headless without
    // a panel it stays unanswered.
    static void ShowAlert(std::vector<std::string> strings, std::function<void(const std::string& label)> onTapped);
    // The native parental question: shown and answered like an alert (the same answers list).
    static void ShowParentalDialog(std::vector<std::string> strings, std::function<void(const std::string& label)> onTapped);
    // The native consent and consent-update dialogs: recorded and left open (the game draws its own).
    static void ShowConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl);
    static void ShowConsentUpdateDialog(const std::string& url, const std::string& status);

    // What the web view asks before each navigation, on another thread: the link to load, or none.
    using Redirect = std::function<std::optional<std::string>(const std::string& link)>;
    // Loads a page into the hidden web view; on a later frame redirect decides what loads.
    static void LoadWebView(const std::string& link, Redirect redirect);
    // Shows the web view; from the next frame on the child follows the links of
    // Device::Settings().webViewNavigations, one a frame, each through the redirect function.
    static void DisplayWebView();
    // Closes the web view (from any thread, the redirect function's too).
    static void CloseWebView();
    // The full-screen browser view: loads and shows at once, otherwise as the web view.
    static void ShowBrowserView(const std::string& link, Redirect redirect);
    // Closes it; on a later frame onClosed gets 1 on another thread.
    static void CloseBrowserView(std::function<void(int result)> onClosed);
    static bool WebViewShown();
    // The page the web view holds; empty when none loaded.
    static std::string WebViewPage();

    // Opens an e-mail to send; the body is never recorded, only its length.
    static void SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);

    // An alert shown with no answer set, waiting for a button of the panel that draws it.
    struct Waiting {
        int id = 0;
        std::vector<std::string> strings; // title, message, labels
    };
    // The oldest alert still waiting; none when every alert was answered.
    static std::optional<Waiting> WaitingAlert();
    // The panel's answer to a waiting alert: the button's index; a stale id or index does nothing.
    static void Answer(int id, int index);
    // Whether a panel of the game draws the waiting alerts (else a window asks in a message box).
    static void SetPanelPresent(bool present);

    // Back to its start (Device::Reset calls it).
    static void Reset();
};

} // namespace engine
