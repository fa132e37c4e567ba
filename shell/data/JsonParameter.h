#pragma once
// Small records of the scene configuration's content: a key and its text, and a named group of worlds.
#include "shell/data/IslandNames.h"

#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"

#include <optional>
#include <string>
#include <vector>

struct JsonParameter {
    std::string Key;
    std::string Value;

    // Sets each parameter with a key, in list order, as a JSON string on node (a new object when none),
    // so a later parameter of the same key wins; answers the node.
    static engine::Json GenerateJSON(const std::vector<JsonParameter>& jsonParameters,
                                     std::optional<engine::Json> node = std::nullopt);

    ENGINE_STRUCT_FIELDS(JsonParameter, ENGINE_FIELD(Key) ENGINE_FIELD(Value))
};

struct IslandPack {
    std::string packName;
    std::vector<IslandNames> islands;

    ENGINE_STRUCT_FIELDS(IslandPack, ENGINE_FIELD(packName) ENGINE_FIELD(islands))
};
