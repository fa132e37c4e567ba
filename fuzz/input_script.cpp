// The input-script format of headless runs (engine/input/InputScript).
#include "fuzz/FuzzTarget.h"

#include "engine/input/InputScript.h"

ISLES_FUZZ_TARGET(input_script) {
    std::string error;
    auto script = engine::InputScript::Parse(fuzz::Text(data, size), error);
    // A refused script names its line; an accepted one has no error.
    if (script && !error.empty()) __builtin_trap();
}
