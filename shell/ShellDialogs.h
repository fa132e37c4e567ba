#pragma once
// The two plug-in dialogs the game manager opens, each through one function so they can be pointed at
// the plug-in's dialog manager once it has them. Until then the exit question is a native alert and
// consent is neither asked nor recorded.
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
