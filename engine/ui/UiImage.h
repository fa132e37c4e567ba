#pragma once
// A picture on a UI rectangle: the sprite stretched over the rectangle (or fitted inside it with its
// proportions kept), tinted by its colour; without a sprite the rectangle is filled with the colour.
#include "engine/render/Sprite.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiGraphic.h"

#include <memory>

namespace engine {

class UiImage : public UiGraphic {
    ENGINE_COMPONENT(UiImage, UiGraphic)
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;   // fit the sprite inside the rectangle, placed by the pivot

    // Sizes the rectangle to the sprite's pixels (nothing without a sprite).
    void SetNativeSize();
    // Where the picture is drawn, in the rectangle's own space.
    Rect DrawnRect();

    void DrawGraphic(UiDrawContext& context) override;
};

} // namespace engine
