#pragma once
// The base of everything a canvas draws (images, texts): a colour, whether pointers can hit it, and the
// drawing of textured rectangles of its RectTransform. Drawn while active and enabled under a drawn canvas.
// UiRectMask clips the drawing and the hits of everything below its object to its rectangle.
#include "engine/base/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Canvas;
class RectTransform;

// Where a canvas is drawing now.
struct UiDrawContext {
    Renderer2D& renderer;
    const Canvas& canvas;
    bool clipped = false;
    Rect clip;                 // screen pixels, origin bottom-left, when clipped
};

class UiGraphic : public Behaviour {
    ENGINE_COMPONENT(UiGraphic, Behaviour)
public:
    Color color = Color::White();
    bool raycastTarget = true;          // pointers stop at it (also when fully transparent)

    RectTransform* GetRectTransform() const;
    // The canvas that draws it, or null.
    Canvas* GetCanvas() const;

    // A colour multiplier that selectables set for their pressed and disabled looks (white by default).
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    // An alpha multiplier that toggles use to hide their check mark (1 by default).
    float AlphaScale() const { return alphaScale; }
    void SetAlphaScale(float value) { alphaScale = value; }
    // color x tint x alpha scale: what is drawn.
    Color DrawColor() const;

    // Whether a screen point hits it; by default whether it lies on its rectangle.
    virtual bool Raycast(Vector2 screenPoint);
    virtual void DrawGraphic(UiDrawContext& context) = 0;

protected:
    // Draws a texture's uvRect (null: a solid colour) onto a rectangle of this object's own space.
    void DrawRect(UiDrawContext& context, const Texture* texture, Rect uvRect, Rect local, Color tintColor) const;

private:
    Color tint = Color::White();
    float alphaScale = 1;
};

class UiRectMask : public Behaviour {
    ENGINE_COMPONENT(UiRectMask, Behaviour)
public:
    // Its rectangle on the screen (pixels, origin bottom-left), around its corners.
    Rect ScreenClip();
};

} // namespace engine
