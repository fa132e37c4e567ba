#pragma once
// A banner playing a random promotional clip from the content host's video list, with the app's
// name; a tap passes the parental gate to the app's store page. Its children hold a label, an image
// and the video player; it shows them only once a clip is ready. Clips are media files (WebM or MP4)
// fetched by their address, read from memory and played by the engine's video player into the image.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/video/VideoPlayer.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace OvraPlugin::Modules::MoreApps {

struct URL {
    std::string AppName, VideoLink, AppLink;
};

class MoreAppsVideo : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(MoreAppsVideo, engine::Behaviour)
public:
    static constexpr const char* ReferalID = "&referrer=utm_source%3DSkyhop%26utm_medium%3DMoreApps_ShortVideo";

    void Awake() override;
    void Update() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    pugi::xml_document xmlDoc;
    int CurrentPlaying = -1;
    std::vector<MoreApps::URL> URL;
    bool InternetON = false;
    engine::Ref<engine::UiText> GameText;
    engine::Ref<engine::UiImage> ImageObj;
    engine::Ref<engine::VideoPlayer> Screen;

private:
    engine::Routine Load();
    void SetChildrenActive(bool active);
    bool playing = false;
};

} // namespace OvraPlugin::Modules::MoreApps
