/*
 * Keeps the history in two parallel vectors whose last elements form the top entry. Push and Pop
 * change both, so one index names the same scene in each.
 */
#include "shell/flow/SceneStack.h"

#include <stdexcept>

void SceneStack::Push(const std::string& sceneName, const engine::Json& config) {
    sceneNames.push_back(sceneName);
    configs.push_back(config);
}

std::pair<std::string, engine::Json> SceneStack::Pop() {
    if (sceneNames.empty()) throw std::out_of_range("SceneStack: Pop on an empty stack");
    // Both values are moved out first, because pop_back destroys the elements they come from.
    std::pair<std::string, engine::Json> top{std::move(sceneNames.back()), std::move(configs.back())};
    sceneNames.pop_back();
    configs.pop_back();
    return top;
}

std::pair<std::string, engine::Json> SceneStack::Peek() const {
    if (sceneNames.empty()) throw std::out_of_range("SceneStack: Peek on an empty stack");
    return {sceneNames.back(), configs.back()};
}

engine::Json& SceneStack::TopConfig() {
    if (configs.empty()) throw std::out_of_range("SceneStack: Peek on an empty stack");
    // The reference points into configs: a later Push may reallocate the vector and leave it
    // dangling.
    return configs.back();
}
