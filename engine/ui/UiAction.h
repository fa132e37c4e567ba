#pragma once
// What a button's click or a toggle's change does when content says so: a target object and either a
// message sent to it by name (through the engine's named messages) or its active flag. Read from scene
// files with the widget, copied with it, and run before the listeners added at run time.
//
//   "onClickActions": [{"target": {"ref": "Canvas/Settings"}, "action": "SendMessage",
//                       "message": "OnCommand", "argument": "reset mopo"},
//                      {"target": {"ref": "Canvas/Popup"}, "action": "SetActive", "active": false}]
#include "engine/base/Json.h"
#include "engine/base/Object.h"
#include "engine/scene/Reflection.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

enum class UiActionKind { SendMessage, SetActive };
ENGINE_ENUM_NAMES(UiActionKind, {UiActionKind::SendMessage, "SendMessage"}, {UiActionKind::SetActive, "SetActive"})

struct UiAction {
    Ref<SceneObject> target;
    UiActionKind action = UiActionKind::SendMessage;
    std::string message;  // SendMessage: the name
    std::string argument; // SendMessage: the string handed over; a toggle without one hands "true" or "false"
    bool active = true;   // SetActive from a button: the flag set (a toggle sets its own value)

    ENGINE_STRUCT_FIELDS(UiAction, ENGINE_FIELD(target) ENGINE_FIELD(action) ENGINE_FIELD(message)
                                       ENGINE_FIELD(argument) ENGINE_FIELD(active))
};

// Runs the actions in list order: a click without a value, a toggle's change with its new value. An
// action whose target is missing or destroyed, or a message nobody answers, writes a log line.
void RunUiActions(const std::vector<UiAction>& actions, std::optional<bool> value = std::nullopt);

} // namespace engine
