/*
 * Shows the engine's pending native dialogs and web view as in-game panels on desktop. Create
 * instantiates the template and keeps it across scene loads, Awake announces the panel and wires
 * its buttons, and Update polls NativeDialogs every frame. An answer goes back by alert id and
 * button index, with shownAlert linking the alert on screen to the tap.
 */
#include "plugin/native/DesktopPanels.h"

#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/NativeDialogs.h"
#include "engine/ui/RectTransform.h"

namespace OvraPlugin::Native {

namespace {
constexpr float kButtonGap = 20; // canvas units between two buttons
}

DesktopPanels* DesktopPanels::Create() {
    auto prefab = engine::Resources::Load<engine::Prefab>("NativePanels");
    if (!prefab || !prefab->Root()) {
        engine::Log::Info("DesktopPanels: no \"NativePanels\" template; alerts ask in a message box");
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Instantiate(prefab->Root());
    DesktopPanels* panels = copy ? copy->GetComponent<DesktopPanels>() : nullptr;
    if (!panels) {
        if (copy) engine::World::Destroy(copy);
        engine::Log::Error("DesktopPanels: the \"NativePanels\" template has no DesktopPanels");
        return nullptr;
    }
    engine::World::DontDestroyOnLoad(copy);
    return panels;
}

void DesktopPanels::Awake() {
    engine::NativeDialogs::SetPanelPresent(true);
    if (alertPanel) alertPanel->SetActive(false);
    if (webPanel) webPanel->SetActive(false);
    // Listeners are added once only; a second set would answer the same tap twice.
    if (wired) return;
    wired = true;
    for (size_t i = 0; i < alertButtons.size(); ++i)
        if (engine::UiButton* button = alertButtons[i].Get())
            button->onClick.AddListener([this, i] {
                // The id is copied before shownAlert is cleared, because Answer needs it. The
                // index counts buttons, not strings: tapping the one labelled s[3] answers 1.
                const int id = shownAlert;
                if (alertPanel) alertPanel->SetActive(false);
                shownAlert = 0;
                engine::NativeDialogs::Answer(id, static_cast<int>(i));
            });
    if (engine::UiButton* close = webClose.Get()) close->onClick.AddListener([] { engine::NativeDialogs::CloseWebView(); });
}

void DesktopPanels::OnDestroy() { engine::NativeDialogs::SetPanelPresent(false); }

void DesktopPanels::Update() {
    ShowAlert();
    const bool web = engine::NativeDialogs::WebViewShown();
    if (webPanel && webPanel->ActiveSelf() != web) webPanel->SetActive(web);
    if (web && webAddress) webAddress->text = engine::NativeDialogs::WebViewPage();
}

// Fills the panel only when the waiting alert's id changes, and hides it when none waits. Id 0
// stands for no alert, so a real alert needs another id.
void DesktopPanels::ShowAlert() {
    std::optional<engine::NativeDialogs::Waiting> alert = engine::NativeDialogs::WaitingAlert();
    if (!alert) {
        if (alertPanel && alertPanel->ActiveSelf()) alertPanel->SetActive(false);
        shownAlert = 0;
        return;
    }
    if (alert->id == shownAlert) return;
    shownAlert = alert->id;
    const std::vector<std::string>& s = alert->strings;
    if (alertTitle) alertTitle->text = s.size() > 0 ? s[0] : "";
    if (alertMessage) alertMessage->text = s.size() > 1 ? s[1] : "";
    // The first two strings are title and message. Five strings give three labels; a panel with
    // two buttons shows two of them and logs a warning.
    const size_t labels = s.size() > 2 ? s.size() - 2 : 0;
    const size_t shown = std::min(labels, alertButtons.size());
    if (labels > shown)
        engine::Log::Warning("DesktopPanels: alert \"" + s[0] + "\" has " + std::to_string(labels) + " buttons; the panel shows " +
                             std::to_string(shown));
    // The shown buttons share the row, centred under the message.
    float width = 0;
    for (size_t i = 0; i < shown; ++i)
        if (auto* button = alertButtons[i].Get())
            if (auto* rect = button->GetSceneObject()->GetComponent<engine::RectTransform>()) width += rect->sizeDelta.x;
    // The sizes are unsigned, so shown - 1 would wrap round to a huge number when no button is
    // shown; hence the 0.
    width += kButtonGap * (shown > 0 ? static_cast<float>(shown - 1) : 0);
    float x = -width / 2;
    for (size_t i = 0; i < alertButtons.size(); ++i) {
        engine::UiButton* button = alertButtons[i].Get();
        if (!button) continue;
        engine::SceneObject* object = button->GetSceneObject();
        object->SetActive(i < shown);
        if (i >= shown) continue;
        if (auto* label = object->GetComponentInChildren<engine::UiText>(true)) label->text = s[i + 2];
        // x is the left edge of the next button, and the position set is its middle. Two buttons
        // 160 wide give a row of 340, so x starts at -170 and the middles fall at -90 and 90.
        if (auto* rect = object->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.x = x + rect->sizeDelta.x / 2;
            x += rect->sizeDelta.x + kButtonGap;
        }
    }
    if (alertPanel) alertPanel->SetActive(true);
}

} // namespace OvraPlugin::Native

// These references are not assigned in the code above and are expected from the template; each is
// tested for null before use, so a template may leave some out.
ENGINE_REGISTER_NAMED(OvraPlugin::Native::DesktopPanels, "OvraPlugin::Native::DesktopPanels", OvraPlugin_Native_DesktopPanels,
                      ENGINE_FIELD(alertPanel) ENGINE_FIELD(alertTitle) ENGINE_FIELD(alertMessage) ENGINE_FIELD(alertButtons)
                          ENGINE_FIELD(webPanel) ENGINE_FIELD(webAddress) ENGINE_FIELD(webClose))
