#pragma once
// The desktop's face for the phone's native alert and web view: in-game panels drawn over every scene.
// The alert panel shows the stand-in's waiting alert (title, message, one to three buttons) and answers
// it with the button pressed; the web panel shows the address of the page the web view holds, with a
// close button. Made once from the built-in template "NativePanels"; it lives for the whole run.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

#include <vector>

namespace OvraPlugin::Native {

class DesktopPanels : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopPanels, engine::Behaviour)
public:
    engine::Ref<engine::SceneObject> alertPanel;
    engine::Ref<engine::UiText> alertTitle;
    engine::Ref<engine::UiText> alertMessage;
    std::vector<engine::Ref<engine::UiButton>> alertButtons; // left to right; those beyond the alert's hide
    engine::Ref<engine::SceneObject> webPanel;
    engine::Ref<engine::UiText> webAddress;
    engine::Ref<engine::UiButton> webClose;

    // A copy of the template, kept across scene loads; none, with a log line, without the template.
    static DesktopPanels* Create();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowAlert();
    int shownAlert = 0; // the id of the alert on show, 0 for none
    bool wired = false;
};

} // namespace OvraPlugin::Native
