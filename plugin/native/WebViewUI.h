#pragma once
// An in-game stand-by panel for a web view, built under the scene's "Canvas": a cyan page over the
// whole canvas, a black strip along its top and a close button in the strip's corner. Nothing places it.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiText.h"

namespace OvraPlugin::WebView {

class WebViewUI : public engine::Behaviour {
    ENGINE_COMPONENT(WebViewUI, engine::Behaviour)
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::SceneObject> webPanel;
    engine::Ref<engine::SceneObject> buttonStrip;
    engine::Ref<engine::UiButton> closeButton;
    engine::Ref<engine::UiText> closeButtonText;
    bool webViewClose = false; // a close asked for; handled at the next update
    engine::UiEvent<bool> webViewClosed;

    void CreateButtonStrip();
    void CreateCloseButton();
    void OpenWebView();
    void CloseWebView();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace OvraPlugin::WebView
