#pragma once
// The feedback form: the message and the sender's address are posted with a report of the device to the
// maker's feedback host; the form closes once the post has finished, whatever its outcome. Neither the
// address nor the message is written to the log.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"

#include <string>

namespace OvraPlugin::UI {

class Feedback : public engine::Behaviour {
    ENGINE_COMPONENT(Feedback, engine::Behaviour)
public:
    engine::Ref<engine::UiInputField> feedback, email;
    engine::Ref<engine::UiButton> send;

    // The send button: nothing without a message and an address; one post per form.
    void Send();
    // The close button.
    void Close();

    // The message followed by the device's report lines.
    static std::string Report(const std::string& message);

private:
    engine::Routine Post(std::string report, std::string mail);
};

} // namespace OvraPlugin::UI
