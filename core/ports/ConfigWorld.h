#pragma once
// The world that a scene configuration names, as the member name of the shell's world list. The
// shell's configuration helper fills the reader at start-up; until then, and for a configuration
// without a world, every configuration reads as "None".
#include "engine/base/Json.h"

#include <functional>
#include <string>

class ConfigWorld {
public:
    using Reader = std::function<std::string(const engine::Json& configData)>;

    // The world's member name; "None" when no reader is set or it answers nothing.
    static std::string WorldName(const engine::Json& configData) {
        std::string name = reader ? reader(configData) : std::string();
        return name.empty() ? "None" : name;
    }
    static void SetReader(Reader newReader) { reader = std::move(newReader); }

private:
    static inline Reader reader;
};
