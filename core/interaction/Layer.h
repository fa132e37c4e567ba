#pragma once
// Names of the two engine layers the core uses; the layer numbers live in the engine's layer table.
class Layer {
public:
    Layer() = delete;
    // Entities' own scene objects and the interactee colliders of movable objects; walls ray-cast on it.
    static constexpr const char* INTERACTABLE_8 = "Layer_8";
    // Touch colliders of movable objects; the input system hit-tests it.
    static constexpr const char* TOUCHABLE_9 = "Layer_9";
};
