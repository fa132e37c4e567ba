#pragma once
// Base of the game's JSON data assets (screen lists, reward lists, palettes, wearable catalogues).
#include "engine/scene/Routine.h"

class WorldAssetManager;

class DataAssetWithPreBuild {
public:
    virtual ~DataAssetWithPreBuild() = default;

    // Export hook of the content tools; the game never calls it. The base routine ends at once.
    virtual engine::Routine PreBuildForExport(WorldAssetManager* worldAssetManager);
};
