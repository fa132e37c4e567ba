/*
 * Checks the feedback form, posts it and destroys it. Send validates the fields, locks the button
 * and starts Post, a routine that waits for the request to finish; a failure is only logged and
 * not shown to the sender.
 */
#include "plugin/ui/Feedback.h"

#include "plugin/manager/OvraPluginConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

namespace OvraPlugin::UI {

std::string Feedback::Report(const std::string& message) {
    engine::DeviceFacts d = engine::Device::Facts();
    return message + "\n\n\nApp Name - " + d.productName + "\nDevice Model - " + d.model + "\nDevice Type - " + d.type +
           "\nOperating System - " + d.operatingSystem + "\nSystem Memory Size - " + std::to_string(d.systemMemoryMB) +
           " MB\nProcessor Type - " + d.processor + "\nGraphics Device Name - " + d.graphicsDevice +
           "\nGraphics Memory Size - " + std::to_string(d.graphicsMemoryMB) + " MB";
}

void Feedback::Send() {
    // The button's state doubles as the mark that a post is under way, which also stops a Send
    // that arrives as a message and not as a click.
    if (send && !send->interactable) return;
    std::string message = feedback ? feedback->Text() : std::string();
    std::string mail = email ? email->Text() : std::string();
    // Tested before the button is locked, so the sender can fill in what is missing and press
    // again.
    if (message.empty() || mail.empty() || OvraPluginConfig::FEEDBACK_URL().empty()) return;
    if (send) send->interactable = false;
    StartRoutine(Post(Report(message), mail));
}

// The strings are taken by value because the routine outlives Send, whose local strings are gone
// by the time the wait ends.
engine::Routine Feedback::Post(std::string report, std::string mail) {
    auto request = engine::WebRequest::PostForm(OvraPluginConfig::FEEDBACK_URL(), {{"message", report}, {"mail", mail}});
    co_await engine::Wait::Operation(request);
    if (!request->Succeeded()) engine::Log::Warning("Feedback: the post failed: " + request->error);
    engine::World::Destroy(GetSceneObject());
}

void Feedback::Close() { engine::World::Destroy(GetSceneObject()); }

} // namespace OvraPlugin::UI

ENGINE_REGISTER_NAMED(OvraPlugin::UI::Feedback, "OvraPlugin::UI::Feedback", OvraPlugin_UI_Feedback,
                      ENGINE_FIELD(feedback) ENGINE_FIELD(email) ENGINE_FIELD(send))

ENGINE_MESSAGES(OvraPlugin::UI::Feedback, ENGINE_MESSAGE(Send) ENGINE_MESSAGE(Close))
