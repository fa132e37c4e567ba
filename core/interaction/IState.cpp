/*
 * Registers the state component and writes its base record, the object's name.
 */
#include "core/interaction/IState.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IState)

engine::Json IState::ToJSON() {
    engine::Json node = engine::Json::object();
    node["name"] = GetSceneObject()->Name();
    return node;
}
