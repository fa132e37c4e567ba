#pragma once
// Puts the localised text of textId into the UI text of its own object before its first frame; the
// text set in the editor stays when the localisation has none.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiText.h"

#include <string>

class LocalizedText : public engine::Behaviour {
    ENGINE_COMPONENT(LocalizedText, engine::Behaviour)
public:
    std::string textId;
    engine::Ref<engine::UiText> text;

protected:
    void Start() override;
};
