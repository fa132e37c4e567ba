#pragma once
// The home screen's globe button: past the parental gate, it opens the store page of the maker's other
// app with the globe's referral; a gate that is not passed leaves the child in the game.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiButton.h"

#include <string>

class MopoGlobeUrl : public engine::Behaviour {
    ENGINE_COMPONENT(MopoGlobeUrl, engine::Behaviour)
public:
    std::string globeMopoUrl;
    std::string globeMopoReferral;
    engine::Ref<engine::UiButton> mopoGlobe;

    // The gate, then the link when it passes; the click listener of the button.
    void OnGlobeClicked();

protected:
    // Sets the link and listens to the button of its own object.
    void Awake() override;
};
