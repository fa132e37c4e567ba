#pragma once
// The game manager's history: scene names and the configuration each was loaded with, kept in step.
// Pop and Peek on an empty stack throw std::out_of_range; the manager never lets it run empty.
#include "engine/base/Json.h"

#include <string>
#include <utility>
#include <vector>

class SceneStack {
public:
    // Pushes onto both stacks; a null configuration is kept as null.
    void Push(const std::string& sceneName, const engine::Json& config);
    // Removes and answers the top (name, configuration).
    std::pair<std::string, engine::Json> Pop();
    // The top (name, configuration), left in place.
    std::pair<std::string, engine::Json> Peek() const;
    // The top's configuration itself, for the manager to mark before it reloads the scene.
    engine::Json& TopConfig();
    int Count() const { return static_cast<int>(sceneNames.size()); }

    std::vector<std::string> sceneNames;
    std::vector<engine::Json> configs;
};
