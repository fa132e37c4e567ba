/*
 * Draws one sprite as a quad of four transformed corners, and lets animation tracks change its
 * colour and picture. Bounds and drawing start from the same local corners, so what a camera tests
 * matches what is drawn, mirroring included. Drawing takes one of two routes, a plain quad or one
 * cut by sprite masks. The registration at the end connects the animation property names to these
 * fields at program start.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <utility>

namespace engine {

ENGINE_REGISTER(SpriteRenderer, ENGINE_FIELD(sprite) ENGINE_FIELD(color) ENGINE_FIELD(flipX) ENGINE_FIELD(flipY)
                                    ENGINE_FIELD(maskInteraction))

void SpriteRenderer::LocalCorners(Vector3 out[4]) const {
    // Needs a sprite; the callers check for it first.
    Bounds b = sprite->Bounds();
    float left = b.min().x, right = b.max().x, bottom = b.min().y, top = b.max().y;
    // Mirroring negates the edges and also swaps them, so left stays the smaller one: edges -0.2
    // and 0.8 become -0.8 and 0.2. The pair is computed before either variable is assigned.
    if (flipX) std::tie(left, right) = std::pair(-right, -left);
    if (flipY) std::tie(bottom, top) = std::pair(-top, -bottom);
    out[0] = {left, bottom, 0};
    out[1] = {right, bottom, 0};
    out[2] = {right, top, 0};
    out[3] = {left, top, 0};
}

Bounds SpriteRenderer::GetBounds() const {
    const Transform* t = GetTransform();
    if (!sprite) return Bounds(t->Position(), Vector3());
    Vector3 local[4];
    LocalCorners(local);
    // The box starts at one corner and grows over the other three, since under a rotation any of
    // them may be the outermost. Starting from an empty box at the origin would wrongly take the
    // origin in.
    Vector3 first = t->TransformPoint(local[0]);
    Bounds b(first, Vector3());
    for (int i = 1; i < 4; ++i) b.Encapsulate(t->TransformPoint(local[i]));
    float z = t->Position().z;
    // Flattened to the object's own z, whatever depth a tilt gave the corners.
    return Bounds::FromMinMax({b.min().x, b.min().y, z}, {b.max().x, b.max().y, z});
}

float SpriteRenderer::SortZ() const { return GetTransform()->Position().z; }

bool SpriteRenderer::IsVisibleTo(const Camera& camera) const {
    return sprite && sprite->texture && camera.Sees(GetSceneObject()->Layer(), GetBounds());
}

void SpriteRenderer::Draw(Renderer2D& renderer, const Camera& camera) {
    if (!sprite || !sprite->texture) return;
    const Transform* t = GetTransform();
    Vector3 local[4];
    LocalCorners(local);
    Vector2 screen[4];
    float height = float(renderer.Height());
    for (int i = 0; i < 4; ++i) {
        Vector3 p = camera.WorldToScreenPoint(t->TransformPoint(local[i]));
        screen[i] = {p.x, height - p.y}; // the renderer counts rows from the top
    }
    // DrawMaskedQuad is given no flip flags, so the mirroring goes into the texture coordinates
    // here: with u from 0.25 to 0.5, flipX gives the left corners 0.5. The plain call below passes
    // the flags on instead.
    if (maskInteraction != SpriteMaskInteraction::None) {
        Rect uv = sprite->UvRect();
        float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        // In the same order as LocalCorners, as the two arrays are paired by index.
        const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        Renderer2D::Vertex corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = {screen[i], uvs[i], color};
        SpriteMask::DrawMaskedQuad(renderer, camera, GetSceneObject(), maskInteraction, sprite->texture.get(), corners);
        return;
    }
    renderer.DrawQuad(sprite->texture.get(), sprite->UvRect(), screen, color, flipX, flipY);
}

} // namespace engine

namespace engine {
namespace {
// Animation tracks drive a sprite renderer's colour channels and its picture. A picture key names a
// sprite as "pack:path" or "resources:path".
std::shared_ptr<Sprite> SpriteByKey(const std::string& key) {
    // Splits at the first colon: "ui:icons/a.png" is path "icons/a.png" in pack "ui", and later
    // colons stay in the path. The name "resources" is tested before the packs, so a pack of that
    // name cannot be reached by a key.
    auto colon = key.find(':');
    if (colon == std::string::npos) return nullptr;
    std::string pack = key.substr(0, colon), path = key.substr(colon + 1);
    if (pack == "resources") return Resources::Load<Sprite>(path);
    auto found = ContentPacks::Find(pack);
    return found ? found->LoadAsset<Sprite>(path) : nullptr;
}

const bool animatedPropertiesRegistered [[maybe_unused]] = [] {
    struct Channel { const char* name; float Color::*member; };
    for (Channel ch : {Channel{"SpriteRenderer.color.r", &Color::r}, Channel{"SpriteRenderer.color.g", &Color::g},
                       Channel{"SpriteRenderer.color.b", &Color::b}, Channel{"SpriteRenderer.color.a", &Color::a}}) {
        // Copied for the two callbacks, which outlive the loop variable.
        float Color::*member = ch.member;
        AnimatedProperty::RegisterNumber(
            ch.name,
            [member](const SceneObject& o, float& value) {
                // False tells the caller that the object has no sprite renderer and value was not
                // set; the setter below ignores such an object.
                auto* r = o.GetComponent<SpriteRenderer>();
                if (!r) return false;
                value = r->color.*member;
                return true;
            },
            [member](SceneObject& o, float value) {
                if (auto* r = o.GetComponent<SpriteRenderer>()) r->color.*member = value;
            });
    }
    AnimatedProperty::RegisterText("SpriteRenderer.sprite", [](SceneObject& o, const std::string& key) {
        auto* r = o.GetComponent<SpriteRenderer>();
        if (!r) return;
        // A track may apply the same key repeatedly; comparing it with the one stored on the
        // sprite avoids another load.
        if (r->sprite && r->sprite->animationKey == key) return;
        auto sprite = SpriteByKey(key);
        // A failed lookup leaves the current picture in place.
        if (!sprite) {
            LogLine(LogLevel::Warning) << "animation: no sprite \"" << key << "\" for " << o.Name();
            return;
        }
        // Stored on the sprite itself, so other renderers sharing this sprite see the same key.
        sprite->animationKey = key;
        r->sprite = std::move(sprite);
    });
    return true;
}();
} // namespace
} // namespace engine
