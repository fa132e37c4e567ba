/*
 * Merges a list of key and text pairs into one JSON object.
 */
#include "shell/data/JsonParameter.h"

engine::Json JsonParameter::GenerateJSON(const std::vector<JsonParameter>& jsonParameters,
                                         std::optional<engine::Json> node) {
    // A node that is not an object is replaced; an object keeps its other keys.
    engine::Json result = node && node->is_object() ? std::move(*node) : engine::Json::object();
    for (const JsonParameter& parameter : jsonParameters)
        if (!parameter.Key.empty()) result[parameter.Key] = parameter.Value;
    return result;
}
