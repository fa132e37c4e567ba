/*
 * Gives data assets a default export hook that completes immediately.
 */
#include "shell/assets/DataAssetWithPreBuild.h"

engine::Routine DataAssetWithPreBuild::PreBuildForExport(WorldAssetManager*) { co_return; }
