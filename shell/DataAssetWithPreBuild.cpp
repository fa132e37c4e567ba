/*
 * Supplies the default export routine: a lone co_return makes it an empty coroutine.
 */
#include "shell/DataAssetWithPreBuild.h"

engine::Routine DataAssetWithPreBuild::PreBuildForExport(WorldAssetManager*) { co_return; }
