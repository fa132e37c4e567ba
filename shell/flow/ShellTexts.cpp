/*
 * Looks a text up in order: the source that was set, the plug-in's localisation, then the caller's
 * fallback.
 */
#include "shell/flow/ShellTexts.h"

#include "plugin/entry/PluginManager.h"

std::string ShellTexts::GetText(const std::string& key, const std::string& fallback) {
    if (source) return source(key, fallback);
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    if (plugin && plugin->Localization) return plugin->Localization->GetText(key, fallback);
    return fallback;
}
