#pragma once
// An object the child changed beyond its room record (a custom character, customised wear), saved as a
// file of its own named by its customised guid and rebuilt from a packaged template.
#include "engine/base/Json.h"

#include <string>

class ICustomizable {
public:
    struct CustomizableData {
        std::string templateGuid;   // catalogue guid of the packaged template it is made from
        std::string customizedGuid; // its own storage name, may hold "/" ("CharacterBehaviour/<guid>")
        engine::Json data;          // its customisation, a JSON object
    };

    virtual ~ICustomizable() = default;
    virtual CustomizableData GetCustomizableData() = 0;
    // Takes the customised guid as its own and applies the customisation in the node.
    virtual void SetCustomizableData(const std::string& guid, const engine::Json& node) = 0;
};
