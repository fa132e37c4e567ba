#pragma once
// Opens a panel made from a template (the credits) in its own scene and closes it again; a button
// sends it "Open" or "Close" by name, or "OpenScreen" with a screen name. The panel is made once and shown or hidden from then on.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>

class PanelOpener : public engine::Behaviour {
    ENGINE_COMPONENT(PanelOpener, engine::Behaviour)
public:
    std::shared_ptr<engine::Prefab> panel;

    // Shows the panel, making it on the first call; none without a template (a log line).
    engine::SceneObject* Open();
    // Hides it.
    void Close();
    // Loads the named screen and makes it current, as the home screen's buttons do ("Feedback").
    void OpenScreen(const std::string& name);
    // The panel made so far, or none.
    engine::SceneObject* Panel() const { return opened.Get(); }

private:
    engine::Ref<engine::SceneObject> opened;
};
