#pragma once
// What the Java side calls back when a native dialog's button is tapped, perhaps on a thread of its own.
// The handler runs on the main thread at the next frame: a text handler gets the label, an int handler
// the label's place among the buttons (0 for the first label; -3 for a label that is not there).
#include "engine/services/NativePlugin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OvraPlugin::UI {

class DialogCallback : public engine::AlertViewCallback, public std::enable_shared_from_this<DialogCallback> {
public:
    DialogCallback(std::vector<std::string> buttons, std::function<void(int)> intHandler)
        : buttons(std::move(buttons)), intHandler(std::move(intHandler)) {}
    explicit DialogCallback(std::function<void(const std::string&)> strHandler) : strHandler(std::move(strHandler)) {}

    void onButtonTapped(const std::string& btn) override;

    // The whole array handed to the Java side: title, message, then the labels.
    const std::vector<std::string> buttons;
    const std::function<void(int)> intHandler;
    const std::function<void(const std::string&)> strHandler;

    // The int handler's answer for a label: its first place in buttons minus the title and message.
    int IndexOf(const std::string& btn) const;
};

} // namespace OvraPlugin::UI
