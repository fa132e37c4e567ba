/*
 * Builds the full address once at Awake, from the store page and the globe's referral tag, and
 * hooks the click of the button on its own object. A click asks the plug-in's parental dialog, and
 * the address opens in the dialog's callback.
 */
#include "shell/links/MopoGlobeUrl.h"

#include "shell/links/StoreLinks.h"

#include "plugin/entry/PluginManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/UrlOpener.h"

ENGINE_REGISTER(MopoGlobeUrl)

void MopoGlobeUrl::Awake() {
    globeMopoUrl = StoreLinks::StorePage();
    globeMopoReferral = StoreLinks::GLOBE_REFERRAL;
    mopoGlobe = GetComponent<engine::UiButton>();
    if (!mopoGlobe) {
        engine::Log::Warning("MopoGlobeUrl: no button on " + GetSceneObject()->Name());
        return;
    }
    // The listener holds a Ref and looks it up at each click, so a click after this component is
    // gone does nothing.
    engine::Ref<MopoGlobeUrl> self = this;
    mopoGlobe->onClick.AddListener([self] {
        if (MopoGlobeUrl* globe = self.Get()) globe->OnGlobeClicked();
    });
}

void MopoGlobeUrl::OnGlobeClicked() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        // Without the gate no link may leave the game.
        engine::Log::Warning("MopoGlobeUrl: no parental gate without the plug-in; the link stays closed");
        return;
    }
    // The link is copied: the answer may come after the button is gone.
    std::string link = globeMopoUrl + globeMopoReferral;
    plugin->UI->ShowParentalDialog([link](bool passed) {
        if (passed) engine::UrlOpener::Open(link);
    });
}
