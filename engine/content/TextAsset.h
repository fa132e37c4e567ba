#pragma once
// A text file of a content pack or of the built-in resources (JSON data, plain text).
#include <string>

namespace engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}

    // The file name without its extension.
    const std::string& Name() const { return name; }
    const std::string& Text() const { return text; }

private:
    std::string name;
    std::string text;
};

} // namespace engine
