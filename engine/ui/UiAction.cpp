/*
 * Carries out a widget's stored actions. Each target is looked up only when its turn comes, so an
 * object destroyed by an earlier action is logged and skipped.
 */
#include "engine/ui/UiAction.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void RunUiActions(const std::vector<UiAction>& actions, std::optional<bool> value) {
    // A copy: an action may destroy the widget that holds the list.
    std::vector<UiAction> run = actions;
    for (const UiAction& a : run) {
        SceneObject* target = a.target.Get();
        if (!target) {
            LogLine(LogLevel::Warning) << "UI action " << json::EnumName(a.action) << " " << a.message
                                       << ": no target object";
            continue;
        }
        if (a.action == UiActionKind::SetActive) {
            // A toggle's value wins over the stored flag: with active false and value true the
            // target is activated. A click brings no value, so the flag decides.
            target->SetActive(value.value_or(a.active));
            continue;
        }
        std::string argument = a.argument;
        if (argument.empty() && value) argument = *value ? "true" : "false";
        SendMessage(target, a.message, argument, SendMessageOptions::RequireReceiver);
    }
}

} // namespace engine
