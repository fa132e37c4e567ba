/*
 * Carries a native dialog's button tap over to the main thread and gives it to the handler that
 * was set, the text handler first.
 */
#include "plugin/native/DialogCallback.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace OvraPlugin::UI {

// With {title, message, Yes, No}, "Yes" is found at 2 and gives 0; a missing label gives -1 - 2 =
// -3.
int DialogCallback::IndexOf(const std::string& btn) const {
    auto it = std::find(buttons.begin(), buttons.end(), btn);
    int position = it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
    return position - 2;
}

void DialogCallback::onButtonTapped(const std::string& btn) {
    engine::Log::Info("Button tapped: " + btn);
    // The handlers change game state, so they wait for the main thread.
    engine::Engine::PostToMainThread([self = shared_from_this(), btn] {
        if (self->strHandler) self->strHandler(btn);
        else if (self->intHandler && !self->buttons.empty()) self->intHandler(self->IndexOf(btn));
    });
}

} // namespace OvraPlugin::UI
