/*
 * Keeps the vote button, the stored vote and the survey page in step. Awake must run before the
 * web view is used, since it makes the handle and the origin that the address filter works with. A
 * vote arrives either from Click or from the survey page through Filter; both end in RecordVote,
 * and checkVoted turns the stored value into what the panel shows.
 */
#include "shell/screens/VoteForSceneCreator.h"

#include "shell/links/StoreLinks.h"

#include "plugin/entry/PluginManager.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/WebRequest.h"

ENGINE_REGISTER(VoteForSceneCreator, ENGINE_FIELD(voteBtn) ENGINE_FIELD(videoPlayer))
ENGINE_MESSAGES(VoteForSceneCreator, ENGINE_MESSAGE(Click) ENGINE_MESSAGE(OpenWebView) ENGINE_MESSAGE(CloseWebView)
                                         ENGINE_MESSAGE(checkVoted))

VoteForSceneCreator::VoteForSceneCreator() : targetUrl(StoreLinks::SurveyUrl()) {}

void VoteForSceneCreator::Awake() {
    self = this;
    surveyOrigin = StoreLinks::Origin(targetUrl);
    checkVoted();
}

void VoteForSceneCreator::checkVoted() {
    if (engine::Preferences::GetInt(VOTED, 0) == 1) {
        if (engine::SceneObject* button = voteBtn.Get()) button->SetActive(false);
    } else if (engine::VideoPlayer* player = videoPlayer.Get()) {
        player->Prepare();
    }
}

// Static, so a vote can be stored after the panel is gone. The preferences are saved at once
// instead of waiting for a later save.
void VoteForSceneCreator::RecordVote() {
    engine::Preferences::SetInt(VOTED, 1);
    engine::Preferences::Save();
}

void VoteForSceneCreator::Click(const std::string& parameter) {
    if (parameter.empty()) {
        engine::Log::Warning("VoteForSceneCreator: a vote button without its choice; nothing is sent");
        return;
    }
    // The choice is the name of a form field and its value is 1: the parameter "yes" posts
    // app_name=mopo_gp and yes=1.
    auto request = engine::WebRequest::PostForm(targetUrl, {{"app_name", "mopo_gp"}, {parameter, "1"}});
    // Recorded on the request, so a panel closed meanwhile still keeps the vote.
    request->OnCompleted([](engine::AsyncOperation& operation) {
        auto& done = static_cast<engine::WebRequest&>(operation);
        if (!done.Succeeded()) engine::Log::Warning("VoteForSceneCreator: the vote's post failed: " + done.error);
        RecordVote();
    });
}

void VoteForSceneCreator::OpenWebView() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    if (!plugin || !plugin->WebView) {
        engine::Log::Warning("VoteForSceneCreator: no web view without the plug-in");
        return;
    }
    // targetUrl is public and may have changed since Awake, so the origin is worked out again for
    // the page about to be loaded.
    surveyOrigin = StoreLinks::Origin(targetUrl);
    // The callback holds its own copies of the handle and the origin, so it never reads the
    // component's members from the web view's thread.
    plugin->WebView->loadWebView(
        targetUrl, [panel = self, origin = surveyOrigin](const std::string& url) { return Filter(url, origin, panel); }, {});
    plugin->WebView->displayWebView();
}

std::optional<std::string> VoteForSceneCreator::RedirectURL(const std::string& url) {
    return Filter(url, surveyOrigin, self);
}

// Returning the address lets it open; returning nothing stops it. On the survey's origin,
// "/done?back=1&voted=1" closes the view and counts as a vote, "/back" only closes it, and
// "/voted" opens as usual because "back" is tested first.
std::optional<std::string> VoteForSceneCreator::Filter(const std::string& url, const std::string& origin,
                                                       engine::Ref<VoteForSceneCreator> panel) {
    // Only the survey page's own "back" and "voted" count: other hosts, and the words in a host name, do not.
    if (origin.empty() || StoreLinks::Origin(url) != origin) return url;
    std::string rest = StoreLinks::PathAndQuery(url);
    if (rest.find("back") == std::string::npos) return url;
    engine::Log::Info("VoteForSceneCreator: the survey page asks to close");
    if (auto* plugin = OvraPlugin::Core::PluginManager::Instance(); plugin && plugin->WebView) plugin->WebView->closeWebView();
    bool voted = rest.find("voted") != std::string::npos;
    // Called on the web view's thread: answer at once, leave the game's state to the main thread.
    engine::Engine::PostToMainThread([panel = std::move(panel), voted] {
        if (voted) RecordVote();
        if (VoteForSceneCreator* vote = panel.Get()) vote->checkVoted();
    });
    return std::nullopt;
}

void VoteForSceneCreator::CloseWebView() {
    if (auto* plugin = OvraPlugin::Core::PluginManager::Instance(); plugin && plugin->WebView) plugin->WebView->closeWebView();
}
