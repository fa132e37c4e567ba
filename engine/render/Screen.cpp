#include "engine/render/Screen.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        LogLine(LogLevel::Warning) << "Screen: size " << newWidth << "x" << newHeight << " refused";
        return;
    }
    width = newWidth;
    height = newHeight;
    // Pointer events convert SDL's top-left y with the same height.
    Input::SetScreenSize(newWidth, newHeight);
}

} // namespace engine
