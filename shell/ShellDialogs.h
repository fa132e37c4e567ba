#pragma once
// The plug-in dialogs the game manager opens: through the plug-in's dialog manager while the plug-in
// runs; without it (bare tests) the exit question is a native alert and consent cannot be shown.
#include <functional>
#include <string>
#include <vector>

namespace ShellDialogs {

// A native alert with a title, a message and buttons in order; onAnswer gets the tapped button's index
// on the main thread (a label that matches no button gives -1).
void ShowDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                std::function<void(int index)> onAnswer);
// True once the child's parent has agreed to the consent dialog.
bool IsConsentAgreed();
// Opens the consent dialog with no handler.
void ShowConsentDialog();

} // namespace ShellDialogs
