/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to local units
 * for Bounds and to texture coordinates for UvRect. Create checks its input once, but the fields
 * are public, so the two conversions guard against bad values again. A static initialiser at the
 * end registers the loader that makes sprites from PNG assets.
 */
#include "engine/render/Sprite.h"

#include "engine/content/ContentPack.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Warning("Sprite::Create: no texture");
        return nullptr;
    }
    float w = float(texture->Width()), h = float(texture->Height());
    // Clamping would let a NaN edge through, so edges that are not finite become 0 first.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    float x0 = std::clamp(finite(rect.xMin()), 0.0f, w), x1 = std::clamp(finite(rect.xMax()), 0.0f, w);
    float y0 = std::clamp(finite(rect.yMin()), 0.0f, h), y1 = std::clamp(finite(rect.yMax()), 0.0f, h);
    Rect cut(x0, y0, x1 - x0, y1 - y0);
    if (!(cut.width > 0) || !(cut.height > 0)) {
        LogLine(LogLevel::Warning) << "Sprite::Create: nothing of the rect lies on texture '" << texture->name << "'";
        return nullptr;
    }
    if (!(cut == rect))
        LogLine(LogLevel::Warning) << "Sprite::Create: rect cut to texture '" << texture->name << "'";
    // Written as a negated comparison so that NaN is refused too.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        LogLine(LogLevel::Warning) << "Sprite::Create: pixels per unit " << pixelsPerUnit << " refused; using 100";
        pixelsPerUnit = 100;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = cut;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

engine::Bounds Sprite::Bounds() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    // For 200 by 100 pixels at 100 per unit with pivot (0, 0), the size is 2 by 1 and the centre
    // (1, 0.5), which puts the pivot at the local origin.
    Vector2 size = rect.size() / ppu;
    Vector2 centre = Vector2::Scale(Vector2(0.5f, 0.5f) - pivot, size);
    return engine::Bounds(Vector3(centre), Vector3(size));
}

Rect Sprite::UvRect() const {
    // Avoids dividing by zero; the answer then covers the whole texture.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return Rect(0, 0, 1, 1);
    float w = float(texture->Width()), h = float(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

} // namespace engine

namespace engine {
namespace {
// A picture in a pack loads as a sprite of the whole image, pivot at its centre, 100 pixels per unit.
const bool spriteLoaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<Sprite>(
        [](const LoadRequest& r) -> std::shared_ptr<Sprite> {
            // Without a pack the bytes are decoded directly.
            std::shared_ptr<Texture> tex = r.pack ? r.pack->LoadAsset<Texture>(r.path, r.bytes) : Texture::LoadFromPNG(r.bytes);
            if (!tex) return nullptr;
            return Sprite::Create(tex, Rect(0, 0, float(tex->Width()), float(tex->Height())), Vector2(0.5f, 0.5f), 100);
        },
        {".png"});
    return true;
}();
} // namespace
} // namespace engine
