/*
 * Fetches the video list once, then downloads clips one at a time until one can be read, and gives
 * that clip to the video player. Awake hides the banner and starts Load; Load leaves the chosen
 * entry's index in CurrentPlaying; Update waits for the player to be prepared and then reveals the
 * banner; a tap uses the same index to find the store link.
 */
#include "plugin/moreapps/MoreAppsVideo.h"

#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/entry/PluginManager.h"
#include "plugin/moreapps/MoreAppsThumb.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WebRequest.h"

namespace OvraPlugin::Modules::MoreApps {

void MoreAppsVideo::SetChildrenActive(bool active) {
    for (engine::Transform* child : GetTransform()->Children()) child->GetSceneObject()->SetActive(active);
}

void MoreAppsVideo::Awake() {
    GameText = GetSceneObject()->GetComponentInChildren<engine::UiText>(true);
    ImageObj = GetSceneObject()->GetComponentInChildren<engine::UiImage>(true);
    Screen = GetSceneObject()->GetComponentInChildren<engine::VideoPlayer>(true);
    SetChildrenActive(false);
    // The call above may have switched the player's object off too. It goes back on so the clip
    // can prepare while the rest stays hidden, with playOnAwake cleared first so that Update
    // decides when playback starts.
    if (Screen) {
        Screen->playOnAwake = false;
        Screen->GetSceneObject()->SetActive(true);
    }
    if (ImageObj) ImageObj->color = {0, 0, 0, 0};
    InternetON = engine::Device::IsNetworkReachable();
    // Without a content host there is no list to ask for; the strip says once that it is offline.
    if (InternetON && !engine::Device::Host("content").empty()) StartRoutine(Load());
    else SetChildrenActive(false);
}

engine::Routine MoreAppsVideo::Load() {
    auto list = engine::WebRequest::Get(OvraPluginConfig::VIDEO_XML_URL());
    co_await list;
    if (!list->Succeeded() || !xmlDoc.load_buffer(list->body.data(), list->body.size())) {
        engine::Log::Error("MoreAppsVideo: no video list: " + (list->error.empty() ? "not XML" : list->error));
        co_return;
    }
    // A missing attribute reads as an empty string, and a missing LOAD element gives no entries,
    // so the loop below is skipped. ReferalID starts with "&", so it continues a query that the
    // AppLink must already carry.
    for (pugi::xml_node link : xmlDoc.child("LOAD").children("Link"))
        URL.push_back({link.attribute("AppName").value(), link.attribute("VideoLink").value(),
                       std::string(link.attribute("AppLink").value()) + ReferalID});
    // Each failed clip is erased before the next draw, so no entry is tried twice and the loop
    // ends: with three entries, at most three downloads.
    while (!URL.empty()) {
        CurrentPlaying = engine::Random::Range(0, static_cast<int>(URL.size()));
        const auto entry = URL[CurrentPlaying];
        if (GameText) GameText->text = entry.AppName;
        auto clipFile = engine::WebRequest::Get(entry.VideoLink);
        co_await clipFile;
        // The clip is read from memory, so nothing it says ever names a file.
        auto clip = clipFile->Succeeded() ? engine::VideoClip::FromMedia(entry.AppName, clipFile->body, nullptr, entry.VideoLink)
                                          : nullptr;
        // Returning here keeps the entry in URL and its index in CurrentPlaying, which
        // OnPointerClick needs.
        if (Screen && clip && clip->IsReadable()) {
            Screen->clip = clip;
            Screen->isLooping = true;
            Screen->Prepare();
            co_return;
        }
        engine::Log::Warning("VideoLink error");
        URL.erase(URL.begin() + CurrentPlaying);
    }
    // With -1 the range check in OnPointerClick turns every tap away.
    CurrentPlaying = -1;
    engine::Log::Error("MoreAppsVideo: no clip of the list plays");
}

// Polls each frame until the clip is prepared; the playing flag then makes the reveal happen once.
void MoreAppsVideo::Update() {
    if (playing || !Screen || !Screen->IsPrepared()) return;
    playing = true;
    SetChildrenActive(true);
    if (ImageObj) ImageObj->color = {1, 1, 1, 1};
    Screen->targetImage = ImageObj; // the player's pictures show in the banner's image
    Screen->Play();
}

void MoreAppsVideo::OnPointerClick(engine::PointerEventData&) {
    if (CurrentPlaying < 0 || CurrentPlaying >= static_cast<int>(URL.size())) return;
    // The link is copied because the dialog's answer may come later, when the list may have
    // changed.
    const std::string link = URL[CurrentPlaying].AppLink;
    auto* plugin = Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) return;
    plugin->UI->ShowParentalDialog([link](bool passed) {
        // A downloaded link opens only as a web page the web layer would fetch.
        if (passed && engine::WebRequest::CheckAddress(link).empty()) engine::UrlOpener::Open(link);
    });
}

} // namespace OvraPlugin::Modules::MoreApps

ENGINE_REGISTER_NAMED(OvraPlugin::Modules::MoreApps::MoreAppsVideo, "OvraPlugin::Modules::MoreApps::MoreAppsVideo",
                      OvraPlugin_Modules_MoreApps_MoreAppsVideo)
