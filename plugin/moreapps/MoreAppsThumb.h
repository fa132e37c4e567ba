#pragma once
// Cross-promotion of the maker's other apps. The home screen's strip: a version text and an XML list
// from the content host, cached with the icons under "MoreApps" in the persistent data folder and
// fetched again only when the version text changes; one button "MoreApps1", "MoreApps2", ... per icon,
// each opening its store page after the parental gate. The single corner thumbnail (a weighted
// rotation opening a page in the web view) is the older presentation, which the game does not show.
//
//   PluginManager::Instance()->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(content, canvasObject, 2);
//
// Downloaded lists are outside input: a link is fetched or opened only when the web layer allows it,
// a cached file is named by the link's last segment only when that is a plain file name, and the XML
// and each picture are checked before they are cached.
#include "engine/base/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiImage.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
class Canvas;
class SceneObject;
} // namespace engine

namespace OvraPlugin::Modules::MoreApps::Thumbs {

// One single thumbnail of the list (an Img element).
struct XmlContent {
    int priority = 0;
    float scale = 0;
    std::string align, buttonDownloadLink, buttonClickLink;
    std::string ToString() const;
};

// One icon of the strip (an Icon/Bottom element).
struct XML_Scroll {
    std::string Imagelink, ImageClicklink;
};

struct XmlContentBottom {
    std::string buttonDownloadLink, buttonClickLink;
    std::string ToString() const;
};

class MoreAppsThumb {
public:
    // A new object's image and button.
    class MoreAppsButton {
    public:
        explicit MoreAppsButton(engine::SceneObject* object);
        engine::Ref<engine::SceneObject> gameObject;
        engine::Ref<engine::UiImage> Image;
        engine::Ref<engine::UiButton> Button;
    };

    MoreAppsThumb();
    ~MoreAppsThumb();
    MoreAppsThumb(const MoreAppsThumb&) = delete;
    MoreAppsThumb& operator=(const MoreAppsThumb&) = delete;

    // Fills the strip: icons under `content`, shown by activating `contentCanvas` (its animator plays "In").
    // A strip routine still running for an earlier call stops first.
    void DisplayMoreAppsThumb_Scroll(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                     int sceneBuildIndex);
    // The single thumbnail in a corner of the canvas (given, stored, or the first one found).
    void DisplayMoreAppsThumb(engine::Canvas* canvas, int sceneBuildIndex);

    // Opens the link with the referral appended.
    static void OpenLink(const std::string& url);
    // Whether folder/file exists; a missing folder is made and answers false.
    static bool IsFilePresent(const std::string& file, const std::filesystem::path& folder);
    // The digits before the first "?" as a number (0 without any).
    static int ConvertStringtoInt(const std::string& text);
    // The cache file name of a download link: its last segment when that is a plain file name, else none.
    static std::optional<std::string> CacheName(const std::string& link);

    static std::filesystem::path CacheRoot();
    static std::filesystem::path XmlCacheFile();
    static std::filesystem::path ImageCacheFolder();

    // Reads the Img and Icon/Bottom entries; false (with a log line, lists unchanged) when one lacks
    // a required attribute.
    bool ReadXml(const pugi::xml_document& doc);
    // The weighted rotation pool of the Img entries, shuffled.
    void BuildPool();
    // The web view's question before each navigation (any thread).
    std::optional<std::string> RedirectURL(const std::string& url);
    void WebViewClosed(bool status);
    // The single thumbnail's click.
    void OpenWebView();

    engine::UiEvent<> MoreAppsButtonClickedHandler;
    pugi::xml_document xmlDoc;
    std::vector<XmlContent> xmlContents;
    XmlContent currentXmlContent;
    std::string webviewPageUrl, targetUrl;
    int totalDisplay = 0;
    int buildIndex = 0;
    std::vector<int> priorities;
    bool versionIncreased = false;
    bool updateCache = false;
    std::unique_ptr<MoreAppsButton> moreAppsButton;
    engine::Ref<engine::Canvas> canvas;
    std::shared_ptr<engine::Texture> buttonThumbTexture;
    std::shared_ptr<engine::Sprite> buttonThumbSprite;
    engine::Ref<engine::SceneObject> content_scroll, contentCanvas_scroll;
    std::vector<XML_Scroll> xmlContents_scroll;
    int count = 0;
    // The content host's bucket label, taken out of links the thumbnail's page hands over; none here.
    // Set it before the thumbnail shows: the web view's thread reads it.
    std::string bucketLabel;

private:
    engine::Routine ScrollRoutine();
    engine::Routine ThumbRoutine();
    // The version check and the list; dataOk tells whether the display may go on.
    engine::Routine Data();
    engine::Routine RefreshCache();
    // Downloads one picture and caches it once it decodes; false on any failure (logged).
    engine::Routine FetchImage(std::string link, std::string name, bool* fetched);
    bool ParseXmlFile();
    void ShowThumb();
    engine::RoutineHandle StartOnHost(engine::Routine routine);

    std::mutex redirectMutex; // the page link as the web view's thread sees it
    std::string pageForRedirect;
    bool dataOk = false;
    int webViewClosedListener = 0;
    engine::Ref<engine::Behaviour> host;
    engine::RoutineHandle scrollRoutine, thumbRoutine;
};

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
