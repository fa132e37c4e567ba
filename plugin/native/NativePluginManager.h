#pragma once
// The two handles to the maker's Java plug-in, made on first use and kept for the run: its class (whose
// static "mainActivity" is set to the player's activity then) and the plug-in object from the class's
// "getInstance". The dialogs and the web view each keep their own copy, as on the phone.
#include "engine/services/NativePlugin.h"

#include <memory>

namespace OvraPlugin::Native {

template <typename Owner> class NativePluginHandles {
public:
    static constexpr const char* packageName = "com.ovra.droid";
    static constexpr const char* pluginName = "com.ovra.droid.OvraPlugin";

    static engine::NativePluginClass* PluginClass() {
        if (!_pluginClass) {
            _pluginClass = engine::NativePluginClass::Find(pluginName);
            if (_pluginClass) _pluginClass->SetStaticField("mainActivity", "PlayerActivity");
        }
        return _pluginClass.get();
    }
    static engine::NativePluginObject* PluginInstance() {
        if (!_pluginInstance) {
            if (engine::NativePluginClass* cls = PluginClass()) _pluginInstance = cls->CallStatic("getInstance");
        }
        return _pluginInstance.get();
    }
    // Drops both handles (tests start each case fresh).
    static void Forget() {
        _pluginInstance.reset();
        _pluginClass.reset();
    }

private:
    static inline std::shared_ptr<engine::NativePluginClass> _pluginClass;
    static inline std::shared_ptr<engine::NativePluginObject> _pluginInstance;
};

} // namespace OvraPlugin::Native

namespace OvraPlugin::UI {
struct DialogsCopy;
using NativePluginManager = Native::NativePluginHandles<DialogsCopy>;
} // namespace OvraPlugin::UI

namespace OvraPlugin::WebView {
struct WebViewCopy;
using NativePluginManager = Native::NativePluginHandles<WebViewCopy>;
} // namespace OvraPlugin::WebView
