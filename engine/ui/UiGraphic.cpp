/*
 * Turns a rectangle in an object's own space into a textured quad on the screen. DrawRect takes
 * the corners through the object's transform and the canvas, cuts them to the clip if there is
 * one, and flips them to the renderer's row order. Colour and hits are worked out from the current
 * fields at each call.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(UiGraphic, ENGINE_FIELD(color) ENGINE_FIELD(raycastTarget) ENGINE_REQUIRE(RectTransform))
ENGINE_REGISTER(UiRectMask, ENGINE_REQUIRE(RectTransform))

RectTransform* UiGraphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* UiGraphic::GetCanvas() const {
    RectTransform* rt = GetRectTransform();
    return rt ? rt->GetRootCanvas() : nullptr;
}

Color UiGraphic::DrawColor() const {
    Color c = color * tint;
    c.a *= alphaScale;
    return c;
}

bool UiGraphic::Raycast(Vector2 screenPoint) {
    RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void UiGraphic::DrawRect(UiDrawContext& context, const Texture* texture, Rect uvRect, Rect local,
                         Color tintColor) const {
    // Nothing is submitted for a fully transparent colour. Raycast does not look at the colour, so
    // such a graphic can still be hit.
    if (tintColor.a <= 0) return;
    const Transform* t = GetTransform();
    const Vector3 corners[4] = {{local.xMin(), local.yMin(), 0}, {local.xMax(), local.yMin(), 0},
                                {local.xMax(), local.yMax(), 0}, {local.xMin(), local.yMax(), 0}};
    Vector2 s[4]; // the picture's bottom-left, bottom-right, top-right, top-left on the screen (origin bottom-left)
    for (int i = 0; i < 4; ++i) s[i] = context.canvas.WorldToScreen(t->TransformPoint(corners[i]));

    if (context.clipped) {
        const Rect& c = context.clip;
        constexpr float kAligned = 0.01f;
        bool aligned = std::fabs(s[0].y - s[1].y) < kAligned && std::fabs(s[3].y - s[2].y) < kAligned &&
                       std::fabs(s[0].x - s[3].x) < kAligned && std::fabs(s[1].x - s[2].x) < kAligned;
        // Only upright rectangles are cut to the clip; a turned one is drawn whole.
        if (aligned) {
            float x0 = std::min(s[0].x, s[1].x), x1 = std::max(s[0].x, s[1].x);
            float y0 = std::min(s[0].y, s[3].y), y1 = std::max(s[0].y, s[3].y);
            if (x1 <= c.xMin() || x0 >= c.xMax() || y1 <= c.yMin() || y0 >= c.yMax()) return;
            // The spans keep their sign, so a mirrored rectangle still maps its texture the right
            // way round. A span near zero has no area and would break the divisions below.
            float spanX = s[1].x - s[0].x, spanY = s[3].y - s[0].y;
            if (std::fabs(spanX) < 1e-6f || std::fabs(spanY) < 1e-6f) return;
            Vector2 cut[4];
            for (int i = 0; i < 4; ++i)
                cut[i] = {std::clamp(s[i].x, c.xMin(), c.xMax()), std::clamp(s[i].y, c.yMin(), c.yMax())};
            // Cuts the picture instead of squeezing it. For a quad from x 100 to 300 with uvRect
            // from 0 to 1 and a clip starting at 150, u(150) = 0 + 50 / 200 * 1 = 0.25.
            auto u = [&](float x) { return uvRect.xMin() + (x - s[0].x) / spanX * uvRect.width; };
            auto v = [&](float y) { return uvRect.yMin() + (y - s[0].y) / spanY * uvRect.height; };
            uvRect = Rect(u(cut[0].x), v(cut[0].y), u(cut[1].x) - u(cut[0].x), v(cut[3].y) - v(cut[0].y));
            for (int i = 0; i < 4; ++i) s[i] = cut[i];
        }
    }
    float height = float(context.renderer.Height());
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = {s[i].x, height - s[i].y}; // the renderer counts rows from the top
    context.renderer.DrawQuad(texture, uvRect, screen, tintColor);
}

Rect UiRectMask::ScreenClip() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->GetScreenRect() : Rect();
}

} // namespace engine
