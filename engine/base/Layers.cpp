/*
 * Layer names are generated from the number, and the reverse search tries each number's name in
 * turn, so GetMask follows the same naming rules.
 */
#include "engine/base/Layers.h"

#include "engine/base/NumberText.h"

namespace engine {
namespace {
const char* BuiltIn(int layer) {
    switch (layer) {
    case 0: return "Default";
    case 1: return "TransparentFX";
    case 2: return "Ignore Raycast";
    case 4: return "Water";
    case 5: return "UI";
    default: return nullptr;
    }
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (int i = 0; i < 32; ++i)
        if (LayerToName(i) == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31 || layer == 3) return {};
    // Built-in names win, so "Layer_4" is unknown to NameToLayer while "Layer_8" gives 8.
    if (const char* b = BuiltIn(layer)) return b;
    return "Layer_" + std::to_string(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

} // namespace engine
