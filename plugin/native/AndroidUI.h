#pragma once
// Calls to the Java plug-in's dialogs and e-mail, with their callback objects.
#include <functional>
#include <string>
#include <vector>

namespace OvraPlugin::UI {

class AndroidUI {
public:
    // strings: title, message, then the button labels; handler gets the tapped button's index.
    void showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler);
    void showParentalDialog(const std::vector<std::string>& strings, std::function<void(const std::string&)> handler);
    void showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                           std::function<void(const std::string&)> handler);
    void showConsentUpdateDialog(const std::string& url, const std::string& status,
                                 std::function<void(const std::string&)> handler);
    void sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
};

} // namespace OvraPlugin::UI
