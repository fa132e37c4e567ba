/*
 * Plays the phone's alerts and web view by posting work to the main thread, recording it, and
 * running the caller's handlers on a short-lived second thread that the main thread waits for.
 * Alerts go through Show, which picks an answer, and Tapped, which delivers it; those left to the
 * game's panel are held until Answer. A web view lives from LoadWebView to a close or a new load,
 * while Pump reposts itself and Navigate settles each link. Posted work carries the generation,
 * and web view work the view's id, so stale work is dropped. A handler must not wait for the main
 * thread.
 */
#include "engine/services/NativeDialogs.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/Device.h"

#include <SDL.h>

#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {
// Guards view, which handlers may reach from their own thread. It is not recursive, so no handler
// runs and no locking method is called while it is held.
std::mutex mutex;
int generation = 0; // work queued before a reset is dropped
// Position in Settings().alerts; it moves on with each alert answered from there and returns to 0
// only in Reset, not when the list is replaced.
size_t nextAlertAnswer = 0;

struct WebView {
    std::string link;                // the link it was loaded with
    std::optional<std::string> page; // what it holds
    bool loaded = false; // the first navigation has been answered
    bool shown = false;
    size_t nextNavigation = 0;
    NativeDialogs::Redirect redirect;
    int id = 0; // a new load or a close ends the pump of the one before
};
WebView view;
int nextViewId = 1;

struct PendingAlert {
    int id = 0;
    const char* service = "";
    // Title, message, then the button labels, so button n is strings[n + 2].
    std::vector<std::string> strings;
    std::function<void(const std::string&)> onTapped;
};
std::vector<PendingAlert> waiting; // main thread only, oldest first
int nextAlertId = 1;
bool panelPresent = false;

// The phone answers on a thread of its own; waiting for it here keeps each answer on its frame.
void OnOtherThread(const std::function<void()>& work) { std::thread(work).join(); }

std::optional<int> AskInMessageBox(const std::vector<std::string>& strings) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (size_t i = 2; i < strings.size(); ++i)
        buttons.push_back(SDL_MessageBoxButtonData{0, static_cast<int>(i - 2), strings[i].c_str()});
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = strings[0].c_str();
    data.message = strings[1].c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    // -1 stands for a box closed without a button, which counts as no answer, just like a failure
    // to show it.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // A bare X server without its core fonts cannot draw one; say so rather than leave a silent window.
        Log::Warning(std::string("alert \"") + strings[0] + "\": no message box: " + SDL_GetError());
        return std::nullopt;
    }
    if (pressed < 0) return std::nullopt;
    return pressed;
}

// One navigation: the redirect function decides on another thread; the web view loads its answer or nothing.
void Navigate(int id, const std::string& link) {
    NativeDialogs::Redirect redirect;
    {
        std::lock_guard lock(mutex);
        // Copied out so that the function runs without the lock and may itself close or replace
        // the web view.
        redirect = view.redirect;
    }
    // Without a redirect function the link itself is loaded; an empty answer keeps the page as it
    // was but still counts as the first navigation answered.
    std::optional<std::string> answer = link;
    if (redirect) OnOtherThread([&] { answer = redirect(link); });
    Device::Record("webView", "redirect", Json{{"link", link}}, answer ? Json(*answer) : Json(nullptr));
    std::lock_guard lock(mutex);
    if (view.id != id) return; // closed or replaced meanwhile
    if (answer) view.page = *answer;
    view.loaded = true;
}

// Runs once a frame while the view lives: first its own page, then, while shown, the child's links.
void Pump(int gen, int id) {
    Engine::PostToMainThread([gen, id] {
        std::optional<std::string> link;
        {
            std::lock_guard lock(mutex);
            if (gen != generation || view.id != id) return;
            const auto& links = Device::Settings().webViewNavigations;
            if (!view.loaded) {
                link = view.link;
            } else if (view.shown) {
                // With links A and B, one run takes A, the next B, and the third ends the pump, so
                // links added after that are not followed. While the view is loaded but hidden,
                // the pump keeps reposting without a link.
                if (view.nextNavigation >= links.size()) return;
                link = links[view.nextNavigation++];
            }
        }
        if (link) Navigate(id, *link);
        Pump(gen, id);
    });
}
} // namespace

namespace {
void Tapped(const char* service, const std::vector<std::string>& strings, int index,
            const std::function<void(const std::string&)>& onTapped) {
    size_t slot = static_cast<size_t>(index) + 2;
    // The sign needs its own test because index -1 wraps round to slot 1, the message, and would
    // pass the size test.
    if (index < 0 || slot >= strings.size()) {
        Log::Warning("alert \"" + strings[0] + "\": no button " + std::to_string(index));
        return;
    }
    Device::Record(service, "tapped", Json{{"title", strings[0]}}, strings[slot]);
    if (onTapped) OnOtherThread([&] { onTapped(strings[slot]); });
}

void Show(const char* service, std::vector<std::string> strings, std::function<void(const std::string&)> onTapped) {
    Json labels = Json::array();
    for (size_t i = 2; i < strings.size(); ++i) labels.push_back(strings[i]);
    Json args{{"title", strings.size() > 0 ? strings[0] : ""}, {"message", strings.size() > 1 ? strings[1] : ""}, {"labels", labels}};
    if (strings.size() < 3) {
        Log::Error("alert: needs a title, a message and at least one button");
        Device::Record(service, "show", std::move(args), nullptr);
        return;
    }
    std::optional<int> index;
    const auto& answers = Device::Settings().alerts;
    // Taken when the alert is asked for, not when the posted work runs, so alerts shown together
    // get their answers in call order.
    if (nextAlertAnswer < answers.size()) index = answers[nextAlertAnswer++];
    Device::Record(service, "show", args, index ? Json(*index) : Json(nullptr));
    int gen = generation;
    Engine::PostToMainThread([service, gen, index, strings = std::move(strings), onTapped = std::move(onTapped)]() mutable {
        if (gen != generation) return;
        // A set answer comes first, then the game's panel, then a message box if a window is open;
        // with none of these the handler is not called.
        if (!index && panelPresent) {
            // The game's panel shows it and answers with the button the child presses.
            waiting.push_back(PendingAlert{nextAlertId++, service, std::move(strings), std::move(onTapped)});
            return;
        }
        if (!index && Device::Windowed()) index = AskInMessageBox(strings);
        if (!index) {
            Log::Warning("alert \"" + strings[0] + "\": no answer set; it stays open");
            return;
        }
        Tapped(service, strings, *index, onTapped);
    });
}
} // namespace

void NativeDialogs::ShowAlert(std::vector<std::string> strings, std::function<void(const std::string&)> onTapped) {
    Show("alerts", std::move(strings), std::move(onTapped));
}

void NativeDialogs::ShowParentalDialog(std::vector<std::string> strings, std::function<void(const std::string&)> onTapped) {
    Show("parentalDialog", std::move(strings), std::move(onTapped));
}

void NativeDialogs::ShowConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl) {
    Device::Record("consentDialog", "show", Json{{"serviceUrl", serviceUrl}, {"privacyUrl", privacyUrl}}, nullptr);
}

void NativeDialogs::ShowConsentUpdateDialog(const std::string& url, const std::string& status) {
    Device::Record("consentDialog", "update", Json{{"url", url}, {"status", status}}, nullptr);
}

void NativeDialogs::ShowBrowserView(const std::string& link, Redirect redirect) {
    LoadWebView(link, std::move(redirect));
    DisplayWebView();
}

void NativeDialogs::CloseBrowserView(std::function<void(int)> onClosed) {
    CloseWebView();
    int gen = generation;
    Engine::PostToMainThread([gen, onClosed = std::move(onClosed)] {
        if (gen != generation || !onClosed) return;
        OnOtherThread([&] { onClosed(1); });
    });
}

void NativeDialogs::LoadWebView(const std::string& link, Redirect redirect) {
    int id = 0;
    {
        std::lock_guard lock(mutex);
        view = WebView{};
        view.link = link;
        view.redirect = std::move(redirect);
        // Ids start at 1, so 0 means no view, and they differ from load to load, which stops the
        // old view's Pump.
        view.id = id = nextViewId++;
    }
    Device::Record("webView", "load", Json{{"link", link}}, nullptr);
    Pump(generation, id);
}

void NativeDialogs::DisplayWebView() {
    {
        std::lock_guard lock(mutex);
        view.shown = view.id != 0;
    }
    // WebViewShown locks the mutex, so the block above must have released it; without a loaded
    // view the answer is false.
    Device::Record("webView", "display", Json::object(), WebViewShown());
}

void NativeDialogs::CloseWebView() {
    {
        std::lock_guard lock(mutex);
        view = WebView{};
    }
    Device::Record("webView", "close", Json::object(), nullptr);
}

bool NativeDialogs::WebViewShown() {
    std::lock_guard lock(mutex);
    return view.shown;
}

std::string NativeDialogs::WebViewPage() {
    std::lock_guard lock(mutex);
    return view.page.value_or("");
}

void NativeDialogs::SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    Device::Record("email", "send", Json{{"to", sendTo}, {"subject", subject}, {"bodyLength", body.size()}}, nullptr);
}

std::optional<NativeDialogs::Waiting> NativeDialogs::WaitingAlert() {
    if (waiting.empty()) return std::nullopt;
    return Waiting{waiting.front().id, waiting.front().strings};
}

void NativeDialogs::Answer(int id, int index) {
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (it->id != id) continue;
        // A wrong index leaves the alert waiting for another try.
        if (index < 0 || static_cast<size_t>(index) + 2 >= it->strings.size()) return;
        // Moved out and erased before the handler runs, since the handler could change waiting and
        // leave the iterator dangling.
        PendingAlert answered = std::move(*it);
        waiting.erase(it);
        Tapped(answered.service, answered.strings, index, answered.onTapped);
        return;
    }
}

void NativeDialogs::SetPanelPresent(bool present) { panelPresent = present; }

// The id counters keep counting, so an id from before the reset matches no new view or alert;
// panelPresent is kept too.
void NativeDialogs::Reset() {
    std::lock_guard lock(mutex);
    ++generation;
    nextAlertAnswer = 0;
    view = WebView{};
    waiting.clear();
}

} // namespace engine
