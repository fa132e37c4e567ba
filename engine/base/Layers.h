#pragma once
// Layer names and masks. Layers 0..31; the game uses "Layer_8" and "Layer_9".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

} // namespace engine
