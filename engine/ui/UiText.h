#pragma once
// A text on a UI rectangle, drawn by TextRenderer (with its rich-text tags when richText is set).
// The text is drawn once into a texture at the screen's pixel size and drawn from there; the texture is
// made again only when the text, its style, its rectangle or its size on the screen change.
// Lines wrap at the rectangle's width when wrap is set; text larger than the rectangle runs over its
// edges from the side the alignment holds.
#include "engine/base/Json.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiGraphic.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
ENGINE_ENUM_NAMES(TextAnchor, {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"},
                  {TextAnchor::UpperRight, "UpperRight"}, {TextAnchor::MiddleLeft, "MiddleLeft"},
                  {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
                  {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"},
                  {TextAnchor::LowerRight, "LowerRight"})

class UiText : public UiGraphic {
    ENGINE_COMPONENT(UiText, UiGraphic)
public:
    UiText();

    std::string text;
    float fontSize = 14;                        // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;

    // Width of the text on one line per line break (no wrapping), canvas units.
    float PreferredWidth();
    // Height of the text, wrapped at the rectangle's width when wrap is set, canvas units.
    float PreferredHeight();

    // The texture drawn last, or null before the first draw or for an empty text.
    const Texture* CachedTexture() const { return cache.get(); }

    void DrawGraphic(UiDrawContext& context) override;

private:
    // What a drawn texture was made from.
    struct DrawKey {
        std::string text;
        float pixelSize = 0;
        int boxWidth = 0, boxHeight = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool richText = true, wrap = true;
        float lineSpacing = 1;
        float r = 0, g = 0, b = 0;
        bool operator==(const DrawKey&) const = default;
    };
    // What a measured layout was made from.
    struct MeasureKey {
        std::string text;
        float fontSize = 0;
        bool richText = true;
        float lineSpacing = 1;
        float wrapWidth = 0;
        bool operator==(const MeasureKey&) const = default;
    };
    struct Measure {
        MeasureKey key;
        TextLayout layout;
        bool valid = false;
    };

    // The style at `scale` screen pixels per canvas unit.
    TextStyle StyleAt(float scale) const;
    // The layout in canvas units wrapped at wrapWidth (0: no wrapping), kept in `slot` until its inputs change.
    const TextLayout& MeasureInto(Measure& slot, float wrapWidth);

    std::shared_ptr<Texture> cache;
    DrawKey cacheKey;
    bool cacheValid = false;
    Measure unwrapped, wrapped;
};

} // namespace engine
