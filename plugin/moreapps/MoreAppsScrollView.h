#pragma once
// Content's binding of the cross-promotion strip: when its scene starts, fills the strip of `content`
// inside `contentCanvas` (PluginManager's MoreAppsThumb). A scene's own controller may call the
// strip instead; this is for scenes that only show it.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace OvraPlugin::Modules::MoreApps::Thumbs {

class MoreAppsScrollView : public engine::Behaviour {
    ENGINE_COMPONENT(MoreAppsScrollView, engine::Behaviour)
public:
    engine::Ref<engine::SceneObject> content, contentCanvas;
    int sceneBuildIndex = 2;

    void Start() override;
};

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
