#pragma once
// The vote on a proposed feature, the scene creator: each vote button posts its choice to the maker's
// survey page, and the survey page itself can be shown in the plug-in's web view. Once the device has
// voted (preference "voted" = 1) the vote button is hidden the next time the panel is made.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/video/VideoPlayer.h"

#include <optional>
#include <string>

class VoteForSceneCreator : public engine::Behaviour {
    ENGINE_COMPONENT(VoteForSceneCreator, engine::Behaviour)
public:
    static constexpr const char* VOTED = "voted";

    engine::Ref<engine::SceneObject> voteBtn;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::string targetUrl; // the survey page; set when made

    VoteForSceneCreator();

    // Voted: hides the vote button; otherwise gets the preview clip ready to start at once.
    void checkVoted();
    // A vote button, its choice as the parameter: posts "app_name" and the choice, then records the vote
    // whatever the post's outcome.
    void Click(const std::string& parameter);
    // Loads the survey page into the plug-in's web view, filtered by RedirectURL, and shows it.
    void OpenWebView();
    // What the web view may open: an address of the survey host whose path or query holds "back" is
    // not opened; the view closes and, with "voted" there too, the vote is recorded. Any thread.
    std::optional<std::string> RedirectURL(const std::string& url);
    void CloseWebView();

protected:
    void Awake() override;

private:
    static void RecordVote();
    // The filter's work for a panel that may be gone by the time the main thread runs it.
    static std::optional<std::string> Filter(const std::string& url, const std::string& surveyOrigin,
                                             engine::Ref<VoteForSceneCreator> panel);

    engine::Ref<VoteForSceneCreator> self; // made on the main thread; copies of it are safe on any thread
    std::string surveyOrigin;              // of targetUrl, when the component woke
};
