#include "worlds/airport/RecordNumber.h"

#include "engine/base/NumberText.h"

#include <algorithm>

namespace RecordNumber {

std::string Write(float value) { return engine::NumberText::FormatFloat(value); }

std::optional<float> Read(const engine::Json& value) {
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // A comma is a decimal point only when the text has no point and just that one comma: "1,000.5"
    // stays unread rather than turning into 1.
    if (text.find('.') == std::string::npos && std::count(text.begin(), text.end(), ',') == 1)
        std::replace(text.begin(), text.end(), ',', '.');
    return engine::NumberText::ParseFloat(text);
}

} // namespace RecordNumber
