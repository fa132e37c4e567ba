#pragma once
// Naming of components for analytics events.
#include "engine/scene/Component.h"

#include <string>

class ComponentExtension {
public:
    ComponentExtension() = delete;

    // The names of the component's scene object and its ancestors, root first, joined with ".".
    static std::string GetAnalyticsName(const engine::Component* component);
};
