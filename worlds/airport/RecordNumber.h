#pragma once
// Numbers inside the airport's own records (a stain's alpha, a panel's colour, a tyre's pressure):
// written as locale-free text, so a save means the same on every machine, and read back from that
// text, a JSON number, or text with a decimal comma as a phone set to such a language writes it.
#include "engine/base/Json.h"

#include <optional>
#include <string>

namespace RecordNumber {

// "0.35" for 0.35, whatever the machine's number settings.
std::string Write(float value);
// The number a record holds: a JSON number, or its text with '.' or a single ',' as the decimal
// point ("0.35", "0,35", "1"); none for anything else (missing, empty, "1,5,2", "abc").
std::optional<float> Read(const engine::Json& value);

} // namespace RecordNumber
