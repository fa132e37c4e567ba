#pragma once
// The base of what the render system draws in the scene (sprites, lines, particles, meshes): the sorting
// fields they share, and drawing while enabled with its object active. A renderer that does more on
// enable or disable calls these first.
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace engine {

class Renderer : public Behaviour, public Drawable {
    ENGINE_COMPONENT(Renderer, Behaviour)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0; // lower draws first within a sorting layer

    const std::string& SortingLayerName() const override { return sortingLayerName; }
    int SortingOrder() const override { return sortingOrder; }
    int SortId() const override { return GetInstanceID(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
