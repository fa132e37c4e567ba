/*
 * Holds one program-wide list of layer names in which a name's position is its sorting index.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
} // namespace

void SortingLayers::SetOrder(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Order() { return Names(); }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    // The loop notes where "Default" is while it searches: with Back, Default, Front, an unknown
    // name gives 1.
    int fallback = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return int(i);
        if (names[i] == "Default") fallback = int(i);
    }
    return fallback;
}

} // namespace engine
