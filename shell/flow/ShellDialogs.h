#pragma once
// The plug-in dialogs the game manager opens: through the plug-in's dialog manager while the plug-in
// runs; without it (bare tests) the exit question still asks the native alert and consent cannot be shown.
#include <functional>
#include <string>
#include <vector>

namespace ShellDialogs {

// A native alert with a title, a message and buttons in order; onAnswer gets the tapped button's index
// on the main thread (as the plug-in's dialog callback maps the tapped label).
void ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                std::function<void(int index)> onAnswer);
// True once the child's parent has agreed to the consent dialog.
bool IsConsentAgreed();
// Opens the consent dialog with no handler.
void ShowConsentDialog();

} // namespace ShellDialogs
