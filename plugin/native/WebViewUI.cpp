/*
 * Builds the web panel in steps and closes it through a flag. Awake makes the hidden page,
 * CreateButtonStrip needs that page and CreateCloseButton needs the strip, so they must run in
 * this order; a step whose parent is missing does nothing. The close button and CloseWebView both
 * only set webViewClose, and the next Update hides the page and raises webViewClosed.
 */
#include "plugin/native/WebViewUI.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace OvraPlugin::WebView {
namespace {
engine::RectTransform* Element(const char* name, engine::SceneObject* parent) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object->AddComponent<engine::RectTransform>();
}
} // namespace

void WebViewUI::Awake() {
    engine::SceneObject* host = engine::World::Find("Canvas");
    canvas = host ? host->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("WebViewUI: no scene object \"Canvas\" with a canvas; no web panel");
        return;
    }
    engine::RectTransform* rect = Element("WebPanel", host);
    // Anchors on opposite corners with no extra size stretch the page over the whole canvas.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    rect->GetSceneObject()->AddComponent<engine::UiImage>()->color = engine::Color{0, 1, 1, 1};
    webPanel = rect->GetSceneObject();
    webPanel->SetActive(false);
}

void WebViewUI::CreateButtonStrip() {
    if (!webPanel) return;
    engine::RectTransform* rect = Element("ButtonStrip", webPanel);
    // Anchors and pivot lie on the page's top edge, so the strip takes the full width and hangs 50
    // units down.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 50};
    rect->GetSceneObject()->AddComponent<engine::UiImage>()->color = engine::Color::Black();
    buttonStrip = rect->GetSceneObject();
    webPanel->SetActive(false);
}

void WebViewUI::CreateCloseButton() {
    if (!buttonStrip) return;
    engine::RectTransform* rect = Element("CloseButton", buttonStrip);
    // Pinned to the strip's top left corner; 50 by 50 fills the strip's height exactly.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {50, 50};
    rect->GetSceneObject()->AddComponent<engine::UiImage>();
    closeButton = rect->GetSceneObject()->AddComponent<engine::UiButton>();
    closeButton->onClick.AddListener([this] { webViewClose = true; });
}

void WebViewUI::OpenWebView() {
    if (webPanel) webPanel->SetActive(true);
}

void WebViewUI::CloseWebView() { webViewClose = true; }

void WebViewUI::Update() {
    if (!webViewClose) return;
    if (webPanel) webPanel->SetActive(false);
    // Cleared before the event is raised, so a listener that asks for another close has it handled
    // at the next update instead of wiped here.
    webViewClose = false;
    webViewClosed.Invoke(true);
}

} // namespace OvraPlugin::WebView

ENGINE_REGISTER_NAMED(OvraPlugin::WebView::WebViewUI, "OvraPlugin::WebView::WebViewUI", OvraPlugin_WebView_WebViewUI)

ENGINE_MESSAGES(OvraPlugin::WebView::WebViewUI, ENGINE_MESSAGE(CreateButtonStrip) ENGINE_MESSAGE(CreateCloseButton)
                    ENGINE_MESSAGE(OpenWebView) ENGINE_MESSAGE(CloseWebView))
