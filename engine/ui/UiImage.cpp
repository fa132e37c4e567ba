/*
 * Chooses the texture, its uv rectangle and the target rectangle that an image passes to DrawRect.
 * All three are derived at each draw, so a new sprite or size needs no notification.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(UiImage, ENGINE_FIELD(sprite) ENGINE_FIELD(preserveAspect))

void UiImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

Rect UiImage::DrawnRect() {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    // The size checks also guard the two aspect divisions below.
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.height == 0) return r;
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        // A 200 x 100 sprite in a 100 x 100 rectangle has aspect 2 against 1, so h = 50; a pivot.y
        // of 0.5 puts it 25 units up.
        float h = r.width / spriteAspect;
        return Rect(r.x, r.y + (r.height - h) * rt->pivot.y, r.width, h);
    }
    float w = r.height * spriteAspect;
    return Rect(r.x + (r.width - w) * rt->pivot.x, r.y, w, r.height);
}

void UiImage::DrawGraphic(UiDrawContext& context) {
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    Rect uv = texture ? sprite->UvRect() : Rect(0, 0, 1, 1);
    DrawRect(context, texture, uv, DrawnRect(), DrawColor());
}

} // namespace engine
