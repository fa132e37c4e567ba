#pragma once
// The service plug-in's start at the game's start, until the shell's game manager does it: a host
// behaviour for the modules' routines on an object kept for the run, the content's PluginResources
// (built-in resource "PluginResources") on it, and the manager with its adverts and analytics modules.
#include "plugin/manager/PluginManager.h"

#include <memory>

namespace isles {

// Makes and starts the plug-in; the caller keeps the manager for the run.
std::unique_ptr<OvraPlugin::Core::PluginManager> StartPlugin();

} // namespace isles
