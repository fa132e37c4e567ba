#pragma once
// The sorting layers by name, back to front. Unknown names sort as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the order, back to front; "Default" goes first when the list lacks it.
    static void SetOrder(std::vector<std::string> names);
    static const std::vector<std::string>& Order();
    // Position of the layer in the order; unknown names answer the position of "Default".
    static int IndexOf(std::string_view name);
};

} // namespace engine
