/*
 * Shows cross-promotion in two forms fed by one downloaded list: a strip of icons inside a scene's
 * content, and a single thumbnail in a canvas corner that opens a web view. Both run as routines
 * on the plug-in manager's behaviour and first await Data, which settles version, list and
 * rotation pool and answers through dataOk. Pictures share one cache folder. A click on the
 * thumbnail moves a stored index on, and the closing of the web view starts the next showing. Icon
 * clicks and links followed in the web view pass the parental gate; RedirectURL answers on the web
 * view's thread and posts the rest to the main thread.
 */
#include "plugin/moreapps/MoreAppsThumb.h"

#include "plugin/analytics/AnalyticsManager.h"
#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/entry/PluginManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/services/UrlOpener.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace OvraPlugin::Modules::MoreApps::Thumbs {
namespace {

engine::LogLine Info() { return engine::LogLine(engine::LogLevel::Info); }
engine::LogLine Warn() { return engine::LogLine(engine::LogLevel::Warning); }

// A whole number or a decimal with a point, the whole attribute; none otherwise.
std::optional<int> ParseInt(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    // from_chars takes no leading space or plus sign and reports a number too large for int, so
    // "12" gives 12 while "12px", "+12" and "99999999999" give none.
    auto [p, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || p != end || p == text) return std::nullopt;
    return value;
}
std::optional<float> ParseFloat(const char* text) {
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old value would make a good
    // number look bad. With it zeroed, "0.25" reads and "1e60" is refused.
    errno = 0;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || errno != 0) return std::nullopt;
    return value;
}

// The attribute's text; none when the element lacks it.
std::optional<std::string> Attribute(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return std::string(a.value());
}

// A downloaded link opens only as a web page the web layer would fetch (https, http to this machine).
void OpenWebLink(const std::string& link) {
    // CheckAddress answers with the reason for a refusal; an empty text means the address is
    // accepted.
    if (const std::string why = engine::WebRequest::CheckAddress(link); !why.empty()) {
        engine::Log::Warning("MoreAppsThumb: the link is not opened: " + why);
        return;
    }
    engine::UrlOpener::Open(link);
}

// The gate in front of a store link; the link opens only on a pass (the strip's with the referral).
void OpenAfterGate(const std::string& link, bool referral = true) {
    auto* plugin = Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        engine::Log::Warning("MoreAppsThumb: no parental gate; the link stays closed");
        return;
    }
    // The link is captured by value, because the answer may come after this function has returned
    // and its argument is gone.
    plugin->UI->ShowParentalDialog([link, referral](bool passed) {
        if (!passed) return;
        if (referral) MoreAppsThumb::OpenLink(link);
        else OpenWebLink(link);
    });
}

// The plug-in's thumbnail object, none once the plug-in is gone (the web view may call back later).
MoreAppsThumb* Live() {
    auto* plugin = Core::PluginManager::Instance();
    return plugin ? plugin->MoreAppsThumb.get() : nullptr;
}

} // namespace

std::string XmlContent::ToString() const {
    return "priority = " + std::to_string(priority) + " scale = " + std::to_string(scale) + " align = " + align +
           " button = " + buttonDownloadLink + " click = " + buttonClickLink;
}

std::string XmlContentBottom::ToString() const { return "button = " + buttonDownloadLink + " click = " + buttonClickLink; }

MoreAppsThumb::MoreAppsButton::MoreAppsButton(engine::SceneObject* object) : gameObject(object) {
    if (!object) return;
    // The layout code asks the object for its RectTransform without testing the result, so one is
    // made sure of here, before the image and button are added.
    if (!object->GetComponent<engine::RectTransform>()) object->AddComponent<engine::RectTransform>();
    Image = object->AddComponent<engine::UiImage>();
    Button = object->AddComponent<engine::UiButton>();
}

MoreAppsThumb::MoreAppsThumb() {
    // A failure is only logged: the later writes make their folders again and report for
    // themselves.
    if (!engine::Files::CreateDirectories(CacheRoot()))
        Warn() << "MoreAppsThumb: cannot make " << CacheRoot().string();
}

MoreAppsThumb::~MoreAppsThumb() {
    // The routines run on a behaviour that may outlive this object; they must not resume into it.
    if (engine::Behaviour* h = host.Get()) {
        if (scrollRoutine) h->StopRoutine(scrollRoutine);
        if (thumbRoutine) h->StopRoutine(thumbRoutine);
    }
    // The listener captures this object, so it must leave the event before the object goes. When
    // the plug-in is already gone there is no event left to leave.
    if (auto* plugin = Core::PluginManager::Instance(); plugin && webViewClosedListener)
        plugin->webViewClosed.RemoveListener(webViewClosedListener);
}

// The list and the pictures lie in folders of their own below this root. Data deletes every folder
// directly under it when the version text changes, so nothing that must outlast a new version may
// be kept in one.
std::filesystem::path MoreAppsThumb::CacheRoot() { return engine::DataPaths::PersistentDataPath() / "MoreApps"; }
std::filesystem::path MoreAppsThumb::XmlCacheFile() { return CacheRoot() / "XmlForThumbs" / "moreApps.xml"; }
std::filesystem::path MoreAppsThumb::ImageCacheFolder() { return CacheRoot() / "ThumbsCache"; }

engine::RoutineHandle MoreAppsThumb::StartOnHost(engine::Routine routine) {
    auto* plugin = Core::PluginManager::Instance();
    engine::Behaviour* h = plugin ? plugin->RoutineHost() : nullptr;
    if (!h) {
        engine::Log::Warning("MoreAppsThumb: no behaviour to run on; nothing is shown");
        return {};
    }
    // The behaviour is remembered because a routine has to be stopped on the one that started it,
    // by the destructor or by the next showing.
    host = h;
    return h->StartRoutine(std::move(routine));
}

void MoreAppsThumb::DisplayMoreAppsThumb_Scroll(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                                 int sceneBuildIndex) {
    // These are stored before the routine starts, which reads them only after its waits; by then
    // the scene may have destroyed the objects, so it fetches them anew through Get().
    content_scroll = content;
    contentCanvas_scroll = contentCanvas;
    buildIndex = sceneBuildIndex;
    // The strip of an earlier home scene must not fill this one's content.
    if (engine::Behaviour* h = host.Get(); h && scrollRoutine) h->StopRoutine(scrollRoutine);
    scrollRoutine = StartOnHost(ScrollRoutine());
}

void MoreAppsThumb::OpenLink(const std::string& url) {
    const std::string ref = OvraPluginConfig::MORE_APP_BANNER_REF;
    // The length test must come first: for a link shorter than the referral the subtraction would
    // wrap round, and compare would throw. A link that already ends with the referral is opened
    // unchanged, so it is not added twice.
    const bool hasRef = url.size() >= ref.size() && url.compare(url.size() - ref.size(), ref.size(), ref) == 0;
    OpenWebLink(hasRef ? url : url + ref);
}

bool MoreAppsThumb::IsFilePresent(const std::string& file, const std::filesystem::path& folder) {
    // A missing folder is made on the way, so the question also prepares the place for a later
    // write.
    if (engine::Files::IsDirectory(folder)) return engine::Files::IsRegularFile(folder / file);
    engine::Files::CreateDirectories(folder);
    return false;
}

int MoreAppsThumb::ConvertStringtoInt(const std::string& text) {
    std::string digits;
    // Collects the digits before the first question mark, wherever they stand: "v1_20.png?x=7"
    // gives 120. Without a question mark the whole text is searched. With no digits, or a number
    // too large for int, from_chars leaves value alone and the answer is 0.
    for (char c : text.substr(0, text.find('?')))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::optional<std::string> MoreAppsThumb::CacheName(const std::string& link) {
    // The last part of the link becomes the file name: a link ending in "/icons/plane.png" gives
    // "plane.png". A link ending in a slash gives an empty name and is refused, as is
    // "plane.png?v=2", since a question mark is not among the accepted characters. With no
    // separators and no dot names let through, the file stays inside the cache folder.
    const auto slash = link.find_last_of('/');
    std::string name = slash == std::string::npos ? link : link.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return std::nullopt;
    return name;
}

bool MoreAppsThumb::ReadXml(const pugi::xml_document& doc) {
    // Entries gather in local lists and replace the members only after everything has been read,
    // so a bad entry leaves the previous list, icons and total as they were.
    std::vector<XmlContent> imgs;
    std::vector<XML_Scroll> icons;
    // A missing node is an empty one in pugixml, so a document without LOAD or Icon runs the loops
    // zero times and still returns true, with empty lists.
    pugi::xml_node root = doc.child("LOAD");
    for (pugi::xml_node img : root.children("Img")) {
        auto priority = Attribute(img, "priority"), scale = Attribute(img, "scale"), align = Attribute(img, "Align");
        auto link = Attribute(img, "Imagelink"), click = Attribute(img, "ImageClicklink");
        auto p = priority ? ParseInt(priority->c_str()) : std::nullopt;
        auto s = scale ? ParseFloat(scale->c_str()) : std::nullopt;
        // One bad entry refuses the whole document, because Data caches a downloaded list only
        // when this method returns true.
        if (!p || !s || !align || !link || !click) {
            engine::Log::Error("MoreAppsThumb: an Img entry lacks a required attribute; nothing is shown");
            return false;
        }
        // A downloaded weight is outside input: bounded, so the rotation pool stays small and its sum
        // cannot overflow.
        constexpr int kMaxPriority = 100;
        int weight = *p;
        if (weight < 0 || weight > kMaxPriority) {
            const int bounded = weight < 0 ? 0 : kMaxPriority;
            engine::LogLine(engine::LogLevel::Warning) << "MoreAppsThumb: an Img priority of " << weight << " is read as "
                                                       << bounded;
            weight = bounded;
        }
        imgs.push_back({weight, *s, *align, *link, *click});
    }
    for (pugi::xml_node bottom : root.child("Icon").children("Bottom")) {
        auto link = Attribute(bottom, "Imagelink"), click = Attribute(bottom, "ImageClicklink");
        if (!link || !click) {
            engine::Log::Error("MoreAppsThumb: a Bottom entry lacks a required attribute; nothing is shown");
            return false;
        }
        icons.push_back({*link, *click});
    }
    xmlContents = std::move(imgs);
    xmlContents_scroll = std::move(icons);
    // The total is the number of slots BuildPool lays out and the limit ThumbRoutine holds the
    // stored index to, so it must change together with xmlContents.
    totalDisplay = 0;
    for (const auto& c : xmlContents) totalDisplay += c.priority;
    return true;
}

void MoreAppsThumb::BuildPool() {
    // Each entry gets as many slots as its priority, and each slot holds that priority: weights 3
    // and 1 give a total of 4 and the slots 3, 3, 3, 1. An entry with weight 0 gets none. ReadXml
    // must have run first, as it sets the total.
    priorities.assign(std::max(totalDisplay, 0), 0);
    size_t next = 0;
    for (const auto& c : xmlContents)
        for (int k = 0; k < c.priority && next < priorities.size(); ++k) priorities[next++] = c.priority;
    // Shuffles by swapping each slot with one picked from itself onward, which changes the order
    // but not how often each weight occurs.
    for (size_t i = 0; i < priorities.size(); ++i)
        std::swap(priorities[i], priorities[engine::Random::Range(static_cast<int>(i), static_cast<int>(priorities.size()))]);
}

bool MoreAppsThumb::ParseXmlFile() {
    pugi::xml_document doc;
    // The file is read into a local document, so one that does not parse leaves xmlDoc untouched;
    // reset then copies the tree over.
    if (!doc.load_file(XmlCacheFile().c_str())) return false;
    xmlDoc.reset(doc);
    return true;
}

engine::Routine MoreAppsThumb::Data() {
    // A routine has no return value to its awaiter here, so the outcome goes through this flag. It
    // is cleared first and set only on the paths that leave a usable list and pool; each early
    // co_return therefore means that nothing is shown.
    dataOk = false;
    // Without a content host nothing is asked for: the cache shows, and one line says so.
    const bool offline = engine::Device::Host("content").empty();
    if (offline) Info() << "MoreAppsThumb: no content host; offline, the cached strip shows";
    // A null request stands for offline below, apart from a request that was sent and failed.
    // Either way the version counts as unchanged and the cache is kept.
    auto version = offline ? nullptr : engine::WebRequest::Get(OvraPluginConfig::VERSION_URL());
    if (version) co_await version;
    if (!version) {
        versionIncreased = false;
    } else if (!version->Succeeded()) {
        Warn() << "Error " << version->error;
        versionIncreased = false;
    } else {
        const std::string text = version->Text();
        const std::string stored = engine::Preferences::GetString("version", "0.0");
        Info() << "versionInfo = " << text << " currentVersion = " << stored;
        // The texts are compared whole, not by size, so going from "1.2" to "1.1" is a change too.
        // On a first run the stored text defaults to "0.0".
        if (text == stored) {
            versionIncreased = false;
        } else {
            Info() << "version not matched - download xml";
            engine::Preferences::SetString("version", text);
            engine::Preferences::Save();
            versionIncreased = updateCache = true;
        }
    }
    // Must come before the cached list is looked for: once the folders are gone the list is
    // missing, and the steps below fetch the new one.
    if (versionIncreased)
        for (const std::string& entry : engine::Files::List(CacheRoot()))
            if (engine::Files::IsDirectory(CacheRoot() / entry)) engine::Files::DeleteDirectory(CacheRoot() / entry);

    bool parsed = false;
    if (IsFilePresent(XmlCacheFile().filename().string(), XmlCacheFile().parent_path())) {
        parsed = ParseXmlFile();
        if (!parsed) {
            Warn() << "MoreAppsThumb: the cached list does not read; it is deleted and fetched again";
            engine::Files::Delete(XmlCacheFile());
        }
    }
    // Offline with no readable list there is nothing to show, and dataOk stays false.
    if (!parsed && offline) co_return;
    if (!parsed) {
        auto xml = engine::WebRequest::Get(OvraPluginConfig::XML_URL());
        co_await xml;
        if (!xml->Succeeded()) {
            Warn() << "Error " << xml->error;
        } else {
            pugi::xml_document doc;
            if (!doc.load_buffer(xml->body.data(), xml->body.size())) {
                Warn() << "MoreAppsThumb: the downloaded list is not XML; it is not cached";
            } else {
                // Only a list whose entries all read is cached, so a broken one is fetched again next time.
                if (!ReadXml(doc)) co_return;
                if (!engine::Files::CreateDirectories(XmlCacheFile().parent_path()) ||
                    !engine::Files::WriteBytesAtomic(XmlCacheFile(), xml->body))
                    Warn() << "MoreAppsThumb: the list could not be cached";
                // The local document ends with this block, so its tree is copied into the member.
                // This path has already read the entries and returns here instead of reading them
                // again below.
                xmlDoc.reset(doc);
                BuildPool();
                dataOk = true;
                co_return;
            }
        }
    }
    if (parsed) {
        // Only a list from the cache gets here with parsed set. When the download failed, this is
        // skipped and the lists in memory from an earlier run, if there are any, serve again.
        if (!ReadXml(xmlDoc)) co_return;
        BuildPool();
    }
    dataOk = true;
}

// Success is reported through the caller's flag, which must stay alive until this routine ends;
// ScrollRoutine ensures that by awaiting it.
engine::Routine MoreAppsThumb::FetchImage(std::string link, std::string name, bool* fetched) {
    *fetched = false;
    auto request = engine::WebRequest::Get(link);
    co_await request;
    if (!request->Succeeded()) {
        Warn() << "error = " << request->error;
        co_return;
    }
    // The body is decoded before it is stored, so an error page sent with a success status does
    // not end up in the cache as a picture.
    if (!engine::Texture::LoadFromPNG(request->body)) {
        Warn() << "error = the picture of " << name << " does not decode; not cached";
        co_return;
    }
    if (!engine::Files::CreateDirectories(ImageCacheFolder()) ||
        !engine::Files::WriteBytesAtomic(ImageCacheFolder() / name, request->body)) {
        Warn() << "error = " << name << " could not be cached";
        co_return;
    }
    *fetched = true;
}

engine::Routine MoreAppsThumb::ScrollRoutine() {
    co_await Data();
    if (!dataOk) co_return;
    // A copy, because a run of Data for the thumbnail may replace the member list while this
    // routine waits for a download.
    const std::vector<XML_Scroll> entries = xmlContents_scroll;
    for (const XML_Scroll& entry : entries) {
        auto name = CacheName(entry.Imagelink);
        if (!name) {
            Warn() << "MoreAppsThumb: the icon link '" << entry.Imagelink << "' names no plain file; skipped";
            continue;
        }
        // The first pass only fills the cache, and a failed download does not stop the others. The
        // second pass builds the icons from what is on disk, without waiting in between.
        if (IsFilePresent(*name, ImageCacheFolder())) continue;
        bool fetched = false;
        co_await FetchImage(entry.Imagelink, *name, &fetched);
    }

    engine::SceneObject* canvasObject = contentCanvas_scroll.Get();
    // Hidden until the first icon is in place; when no icon can be shown it stays hidden.
    if (canvasObject) canvasObject->SetActive(false);
    count = 0;
    float x = 0;
    for (const XML_Scroll& entry : entries) {
        engine::SceneObject* content = content_scroll.Get();
        if (!content) {
            engine::Log::Warning("MoreAppsThumb: the strip's content is gone; nothing more is shown");
            co_return;
        }
        auto name = CacheName(entry.Imagelink);
        // An entry without a cached picture is passed over before x moves on, so it leaves no gap
        // in the strip.
        if (!name || !IsFilePresent(*name, ImageCacheFolder())) continue;
        const std::filesystem::path file = ImageCacheFolder() / *name;
        auto bytes = engine::Files::ReadBytes(file);
        auto texture = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        if (!texture) {
            Warn() << "MoreAppsThumb: the cached icon " << *name << " does not read; it is deleted";
            // Deleting the unreadable file makes the next showing download it again, since
            // IsFilePresent will then answer false.
            engine::Files::Delete(file);
            continue;
        }
        auto sprite = engine::Sprite::Create(texture, {0, 0, float(texture->Width()), float(texture->Height())},
                                             {0, 1}, Constants::PPU);
        engine::SceneObject* object = engine::SceneObject::Create("MoreApps" + std::to_string(count + 1), content->GetScene());
        object->GetTransform()->SetParent(content->GetTransform(), false);
        MoreAppsButton button(object);
        // The listener keeps its own copy of the link: the button lives on after this routine and
        // its list of entries have ended.
        const std::string click = entry.ImageClicklink;
        button.Button->onClick.AddListener([click] { OpenAfterGate(click); });
        button.Image->sprite = sprite;
        button.Image->SetEnabled(true);
        object->GetTransform()->SetLocalScale({1, 1, 1});
        auto* rect = object->GetComponent<engine::RectTransform>();
        // Side by side from the content's left edge, in list order.
        rect->anchorMin = rect->anchorMax = {0, 0.5f};
        // With the pivot on the left edge, x is where the icon begins. Widths of 100 and 60 put
        // the icons at 0 and 120 and would put a third at 200, the extra 20 being the space
        // between them.
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = {float(texture->Width()), float(texture->Height())};
        rect->anchoredPosition = {x, 0};
        x += texture->Width() + 20;
        ++count;
        if (canvasObject) {
            canvasObject->SetActive(true);
            if (auto* animator = canvasObject->GetComponent<engine::Animator>()) animator->Play("In");
        }
    }
}

// ---- The single thumbnail ----

void MoreAppsThumb::DisplayMoreAppsThumb(engine::Canvas* given, int sceneBuildIndex) {
    // The given canvas wins, then the one remembered from the last showing, then the one the
    // plug-in manager finds. The remembered one may have been destroyed with its scene, in which
    // case Get() yields none.
    engine::Canvas* c = given ? given : canvas.Get();
    if (!c) c = Core::PluginManager::FetchCanvas();
    canvas = c;
    // Raises a low canvas to order 100 and never lowers one: 5 becomes 100, 250 stays.
    if (c) c->sortingOrder = std::max(c->sortingOrder, 100);
    buildIndex = sceneBuildIndex;
    // An earlier run may still be waiting for a download; it is stopped so that two runs do not
    // both place a thumbnail.
    if (engine::Behaviour* h = host.Get(); h && thumbRoutine) h->StopRoutine(thumbRoutine);
    thumbRoutine = StartOnHost(ThumbRoutine());
}

engine::Routine MoreAppsThumb::ThumbRoutine() {
    co_await Data();
    // The pool is also empty when every entry has weight 0, and reading a slot from it below would
    // be out of range.
    if (!dataOk || xmlContents.empty() || priorities.empty()) co_return;
    int index = engine::Preferences::GetInt("index", 0);
    // The index is kept between runs while the list may have shrunk or been walked to its end:
    // with 4 slots the valid values are 0 to 3, and a stored 4 starts again at 0.
    if (index < 0 || index >= totalDisplay) {
        index = 0;
        engine::Preferences::SetInt("index", 0);
        engine::Preferences::Save();
    }
    const int wanted = priorities[index];
    // The slot holds a weight, not a position, so the entry is found by comparing priorities in
    // list order.
    for (const auto& c : xmlContents)
        if (c.priority == wanted) {
            currentXmlContent = c;
            break;
        }
    // Cleared so that a failed load ends at the sprite test below and does not show the picture of
    // an earlier entry.
    buttonThumbSprite = nullptr;
    auto name = CacheName(currentXmlContent.buttonDownloadLink);
    if (!name) {
        Warn() << "MoreAppsThumb: the thumbnail link names no plain file; nothing is shown";
        co_return;
    }
    std::shared_ptr<engine::Texture> texture;
    // While updateCache is set the disk copy is passed over and the picture comes from the
    // network. When the cached file is missing or unreadable the flag is set here, so RefreshCache
    // stores the pictures after the showing.
    if (!updateCache) {
        if (IsFilePresent(*name, ImageCacheFolder())) {
            auto bytes = engine::Files::ReadBytes(ImageCacheFolder() / *name);
            texture = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
            if (!texture) engine::Files::Delete(ImageCacheFolder() / *name);
        }
        if (!texture) updateCache = true;
    }
    if (!texture) {
        auto request = engine::WebRequest::Get(currentXmlContent.buttonDownloadLink);
        co_await request;
        if (!request->Succeeded()) Warn() << "error = " << request->error;
        else texture = engine::Texture::LoadFromPNG(request->body);
    }
    if (texture) {
        buttonThumbTexture = texture;
        buttonThumbSprite = engine::Sprite::Create(texture, {0, 0, float(texture->Width()), float(texture->Height())},
                                                   {0, 0}, Constants::PPU);
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The waits above may have outlasted the scene, so the canvas and the active scene are tested
    // again; a thumbnail asked for in one scene does not appear in another.
    if (!canvas || !active || active->BuildIndex() != buildIndex || !buttonThumbSprite) co_return;
    // Added once for the life of this object, although this routine runs for each showing; a
    // second listener would start the next showing twice.
    if (auto* plugin = Core::PluginManager::Instance(); plugin && !webViewClosedListener)
        webViewClosedListener = plugin->webViewClosed.AddListener([this](bool status) { WebViewClosed(status); });
    ShowThumb();
    // Comes after the thumbnail is on screen, so downloading the other pictures does not delay it.
    if (updateCache) co_await RefreshCache();
}

void MoreAppsThumb::ShowThumb() {
    webviewPageUrl = currentXmlContent.buttonClickLink;
    {
        // RedirectURL reads this copy on the web view's thread. It is set before the page is
        // loaded, because an address that differs from it is treated as a followed link.
        std::lock_guard lock(redirectMutex);
        pageForRedirect = webviewPageUrl;
    }
    if (auto* plugin = Core::PluginManager::Instance(); plugin && plugin->WebView)
        plugin->WebView->loadWebView(
            webviewPageUrl,
            [](const std::string& url) -> std::optional<std::string> {
                // The callback looks the object up at each call and captures nothing, so it finds
                // none when the object has gone and answers with no address.
                MoreAppsThumb* self = Live();
                return self ? self->RedirectURL(url) : std::nullopt;
            },
            [](const std::string& link) { engine::Log::Info("link = " + link); });
    // The button of the previous showing is removed first, so there is one thumbnail at a time.
    if (moreAppsButton && moreAppsButton->gameObject) engine::World::Destroy(moreAppsButton->gameObject.Get());
    engine::SceneObject* object = engine::SceneObject::Create("MoreApps", canvas->GetSceneObject()->GetScene());
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    moreAppsButton = std::make_unique<MoreAppsButton>(object);
    moreAppsButton->Button->onClick.AddListener([this] { OpenWebView(); });
    moreAppsButton->Image->sprite = buttonThumbSprite;
    auto* rect = object->GetComponent<engine::RectTransform>();
    // "bottomleft" gives {0, 0} and "topright" gives {1, 1}. The search is case-sensitive, and a
    // text with neither word means the top right corner. Using the same point for anchors and
    // pivot keeps the picture inside the canvas at that corner.
    const engine::Vector2 corner{currentXmlContent.align.find("left") != std::string::npos ? 0.0f : 1.0f,
                                 currentXmlContent.align.find("bottom") != std::string::npos ? 0.0f : 1.0f};
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->anchoredPosition = {0, 0};
    // The scale is a share of the screen height and the picture is square: 0.2 on a height of 1080
    // gives a side of 216.
    const float side = currentXmlContent.scale * engine::Screen::Height();
    rect->sizeDelta = {side, side};
}

void MoreAppsThumb::OpenWebView() {
    MoreAppsButtonClickedHandler.Invoke();
    // Only the image is switched off; the object stays until the next showing replaces it.
    if (moreAppsButton && moreAppsButton->Image) moreAppsButton->Image->SetEnabled(false);
    if (auto* plugin = Core::PluginManager::Instance(); plugin && plugin->WebView) plugin->WebView->displayWebView();
    // A stored index past the list starts it again at the next showing; at the int limit it stays.
    engine::Preferences::SetInt("index", engine::Mathf::AddSaturated(engine::Preferences::GetInt("index", 0), 1));
    engine::Preferences::Save();
}

std::optional<std::string> MoreAppsThumb::RedirectURL(const std::string& url) {
    // The web view asks on a thread of its own: only the answer is decided here, from copies taken
    // under the lock; the event, the gate and the closing go to the main thread.
    std::string page, bucket;
    {
        std::lock_guard lock(redirectMutex);
        page = pageForRedirect;
        bucket = bucketLabel;
    }
    // The promoted page itself is let through unchanged; every other address gets no answer back
    // and is dealt with in the posted step.
    if (url == page) return url;
    // An address with "back" anywhere in it only closes the web view; the others are handed to the
    // gate.
    const bool handOver = url.find("back") == std::string::npos;
    std::string target = url;
    // The search starts from the beginning after each removal, because the remains can join into a
    // new match: taking "ab" out of "aabb" leaves "ab", which goes too. The empty label must be
    // kept out, since find would match it at 0 without end.
    if (handOver && !bucket.empty())
        for (auto at = target.find(bucket); at != std::string::npos; at = target.find(bucket)) target.erase(at, bucket.size());
    // The posted step holds copies and no pointer to this object, which may be gone by the time
    // the main thread runs it; Live looks it up then.
    engine::Engine::PostToMainThread([url, target, handOver] {
        Analytics::AnalyticsManager::Builder("MoreApps_Redirect").Add("url", url).Send();
        auto* plugin = Core::PluginManager::Instance();
        if (plugin && plugin->WebView) plugin->WebView->closeWebView();
        MoreAppsThumb* self = Live();
        if (!handOver || !self) return;
        self->targetUrl = target;
        // The address came from the page and not from the strip's list, so it opens without the
        // strip's referral.
        OpenAfterGate(target, false);
        self->OpenWebView();
    });
    return std::nullopt;
}

void MoreAppsThumb::WebViewClosed(bool status) {
    // The click has already moved the stored index on, so this showing normally takes the next
    // slot. The remembered canvas and scene index are used again, and ThumbRoutine checks that the
    // scene is still the active one.
    if (status && engine::Device::IsNetworkReachable()) DisplayMoreAppsThumb(canvas.Get(), buildIndex);
}

engine::Routine MoreAppsThumb::RefreshCache() {
    // After a version change old pictures must go first, because the loop below leaves alone any
    // name that already has a file.
    if (versionIncreased) engine::Files::DeleteDirectory(ImageCacheFolder());
    engine::Files::CreateDirectories(ImageCacheFolder());
    // A copy, since another run of Data may replace the list while a download is awaited.
    const std::vector<XmlContent> entries = xmlContents;
    for (const XmlContent& entry : entries) {
        auto name = CacheName(entry.buttonDownloadLink);
        if (!name || engine::Files::IsRegularFile(ImageCacheFolder() / *name)) continue;
        std::vector<std::uint8_t> png;
        // The picture on screen is already in memory, so it is encoded from there and not
        // downloaded a second time.
        if (entry.buttonDownloadLink == currentXmlContent.buttonDownloadLink && buttonThumbTexture) {
            png = buttonThumbTexture->EncodeToPNG();
        } else {
            auto request = engine::WebRequest::Get(entry.buttonDownloadLink);
            co_await request;
            auto texture = request->Succeeded() ? engine::Texture::LoadFromPNG(request->body) : nullptr;
            // One failed picture is logged and the loop goes on. An empty error means that the
            // transfer worked but the body did not decode.
            if (!texture) {
                Warn() << "Error Downloading " << *name << "\n" << (request->error.empty() ? "not a picture" : request->error);
                continue;
            }
            png = texture->EncodeToPNG();
        }
        // An empty encoding is not written, because a file of that name would count as cached at
        // the next look.
        if (!png.empty()) engine::Files::WriteBytesAtomic(ImageCacheFolder() / *name, png);
    }
}

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
