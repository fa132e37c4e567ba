/*
 * Send reads the field and builds the whole form text before it closes the screen, so the
 * completion callback captures nothing and never touches the form again.
 */
#include "shell/screens/FeedbackForm.h"

#include "shell/flow/ScreenManager.h"

#include "plugin/manager/OvraPluginConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

ENGINE_REGISTER(FeedbackForm, ENGINE_FIELD(feedback) ENGINE_FIELD(send))
ENGINE_MESSAGES(FeedbackForm, ENGINE_MESSAGE(Send) ENGINE_MESSAGE(OnBack))

std::string FeedbackForm::Report(const std::string& message) {
    // The facts are sampled anew on each call; three line breaks set the player's own words apart
    // from them.
    engine::DeviceFacts d = engine::Device::Facts();
    return message + "\n\n\nApp Name - " + d.productName + "\nApp version - " + engine::Device::AppVersion() +
           "\nDevice Model - " + d.model + "\nDevice Type - " + d.type + "\nOperating System - " + d.operatingSystem +
           "\nSystem Memory Size - " + std::to_string(d.systemMemoryMB) + " MB\nProcessor Type - " + d.processor +
           "\nGraphics Device Name - " + d.graphicsDevice + "\nGraphics Memory Size - " +
           std::to_string(d.graphicsMemoryMB) + " MB";
}

// Clearing the current screen is the whole of closing; Send takes this same path.
bool FeedbackForm::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return true;
}

void FeedbackForm::Send() {
    // An unset input field counts as an empty message, so the device report is still posted.
    std::string message = feedback ? feedback->Text() : std::string();
    auto request = engine::WebRequest::PostForm(OvraPlugin::OvraPluginConfig::FEEDBACK_URL(), {{"message", Report(message)}});
    OnBack();
    // The screen is gone before the answer comes, so the request itself reports its outcome.
    request->OnCompleted([](engine::AsyncOperation& operation) {
        auto& done = static_cast<engine::WebRequest&>(operation);
        // An empty error text means the failure is known only by its status: a 404 without one
        // logs "Feedback: HTTP 404".
        if (done.Succeeded()) engine::Log::Info("Form upload complete!");
        else engine::Log::Warning(done.error.empty() ? "Feedback: HTTP " + std::to_string(done.status) : done.error);
    });
}
