/*
 * Rasterises a string at its size on the screen and draws the result as one textured quad.
 * DrawGraphic works out the current pixels per canvas unit, gathers all that affects the pixels
 * into a key, and renders again only when that key differs from the stored one. Measuring takes a
 * separate path: the preferred sizes lay the text out at scale 1 into their own slots, so asking
 * for a size leaves the drawn texture alone.
 */
#include "engine/ui/UiText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(UiText, ENGINE_FIELD(text) ENGINE_FIELD(fontSize) ENGINE_FIELD(alignment) ENGINE_FIELD(richText)
                            ENGINE_FIELD(wrap) ENGINE_FIELD(lineSpacing))

namespace {

HorizontalAlign Horizontal(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return HorizontalAlign::Left;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return HorizontalAlign::Center;
    default: return HorizontalAlign::Right;
    }
}

VerticalAlign Vertical(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return VerticalAlign::Top;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return VerticalAlign::Middle;
    default: return VerticalAlign::Bottom;
    }
}

// Whole pixels covering a length, forgiving float noise just above a whole number.
int Pixels(float length) { return std::max(0, int(std::ceil(length - 0.01f))); }

} // namespace

UiText::UiText() { color = Color(0.196f, 0.196f, 0.196f, 1); }

// Leaves maxWidth to the caller: MeasureInto gives it in canvas units, DrawGraphic in pixels.
TextStyle UiText::StyleAt(float scale) const {
    TextStyle style;
    style.fontSize = fontSize * scale;
    style.color = Color(color.r, color.g, color.b, 1); // alpha is applied when drawing, so fades keep the texture
    style.align = Horizontal(alignment);
    style.verticalAlign = Vertical(alignment);
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    return style;
}

// Width and height queries pass different slots, so alternating between them does not throw either
// layout away. The returned reference shows new contents once the same slot is measured again.
const TextLayout& UiText::MeasureInto(Measure& slot, float wrapWidth) {
    MeasureKey key{text, fontSize, richText, lineSpacing, wrapWidth};
    if (!slot.valid || !(slot.key == key)) {
        TextStyle style = StyleAt(1);
        style.wrap = wrapWidth > 0;
        style.maxWidth = wrapWidth;
        slot.layout = TextRenderer::Layout(text, style);
        slot.key = std::move(key);
        slot.valid = true;
    }
    return slot.layout;
}

float UiText::PreferredWidth() { return MeasureInto(unwrapped, 0).preferredWidth; }

float UiText::PreferredHeight() {
    // Zero means no wrapping to MeasureInto; it also results when there is no RectTransform or the
    // width is not positive.
    float width = 0;
    if (wrap)
        if (RectTransform* rt = GetRectTransform()) width = std::max(0.0f, rt->GetRect().width);
    return MeasureInto(wrapped, width).preferredHeight;
}

void UiText::DrawGraphic(UiDrawContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) {
        cache.reset();
        cacheValid = false;
        return;
    }
    Rect r = rt->GetRect();
    // Screen pixels per canvas unit along the text's own x axis.
    const Transform* t = GetTransform();
    // Two points one unit apart are projected, so rotation and parent scaling are included. If
    // they land at (100, 50) and (101.5, 50), scale is 1.5 and a font size of 14 becomes 21
    // pixels.
    Vector2 origin = context.canvas.WorldToScreen(t->TransformPoint({0, 0, 0}));
    Vector2 unit = context.canvas.WorldToScreen(t->TransformPoint({1, 0, 0}));
    float scale = (unit - origin).Magnitude();
    // The negated comparison also catches NaN. The old texture stays cached for when the scale is
    // usable again.
    if (!(scale > 1e-4f) || !std::isfinite(scale)) return;
    scale = std::round(scale * 1000) / 1000; // float noise in the matrices must not remake the texture

    DrawKey key{text, fontSize * scale, Pixels(r.width * scale), Pixels(r.height * scale), alignment, richText, wrap,
                lineSpacing, color.r, color.g, color.b};
    if (!cacheValid || !(key == cacheKey)) {
        TextStyle style = StyleAt(scale);
        style.maxWidth = wrap ? float(key.boxWidth) : 0;
        TextLayout layout = TextRenderer::Layout(text, style);
        // The texture covers at least the box and grows for longer text, so overflow is not
        // clipped.
        int width = std::max(key.boxWidth, Pixels(layout.preferredWidth));
        int height = std::max(key.boxHeight, Pixels(layout.preferredHeight));
        TextImage image = TextRenderer::Render(text, style, width, height);
        std::shared_ptr<Texture> made;
        if (image.width > 0 && image.height > 0) {
            made = std::make_shared<Texture>(image.width, image.height, "text");
            made->SetPixels(image.pixels);
        }
        // An empty image is stored as null under a valid key, so it is not rendered again each
        // frame.
        cache = std::move(made);
        cacheKey = std::move(key);
        cacheValid = true;
    }
    if (!cache) return;

    float w = float(cache->Width()) / scale, h = float(cache->Height()) / scale;
    HorizontalAlign ha = Horizontal(alignment);
    VerticalAlign va = Vertical(alignment);
    // A text 140 wide centred in a box from 0 to 100 starts at -20 and runs over both sides
    // equally.
    float x = ha == HorizontalAlign::Left     ? r.xMin()
              : ha == HorizontalAlign::Center ? r.center().x - w / 2
                                              : r.xMax() - w;
    float y = va == VerticalAlign::Top ? r.yMax() - h : va == VerticalAlign::Middle ? r.center().y - h / 2 : r.yMin();
    Color drawn = Tint();
    drawn.a *= color.a * AlphaScale();
    DrawRect(context, cache.get(), Rect(0, 0, 1, 1), Rect(x, y, w, h), drawn);
}

} // namespace engine
