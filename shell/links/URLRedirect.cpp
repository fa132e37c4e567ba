/*
 * Init composes the address that a tap or a UI control later sends through the plug-in's parental
 * dialog; both ways end in urlredirection, and a refusal opens nothing.
 */
#include "shell/links/URLRedirect.h"

#include "shell/links/StoreLinks.h"

#include "plugin/entry/PluginManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/services/UrlOpener.h"

ENGINE_REGISTER(URLRedirect)
ENGINE_MESSAGES(URLRedirect, ENGINE_MESSAGE(urlredirection))

void URLRedirect::Awake() {
    IObject::Awake();
    SetISystem();
}

void URLRedirect::Init() { MopoIlandPromo = StoreLinks::StorePage() + StoreLinks::SELECTION_REFERRAL; }

bool URLRedirect::OnTap(engine::Vector2, int) {
    urlredirection();
    return true;
}

void URLRedirect::urlredirection() {
    // A child's tap never leaves the game without an adult passing the gate.
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        engine::Log::Warning("URLRedirect: no parental gate without the plug-in; the link stays closed");
        return;
    }
    // The callback owns its copy of the address, so an answer that comes after this object is gone
    // still has a valid string.
    std::string link = MopoIlandPromo;
    plugin->UI->ShowParentalDialog([link](bool passed) {
        if (passed) engine::UrlOpener::Open(link);
    });
}
