#pragma once
// Size of the screen in pixels. The render system sets it when it opens its window; tests set it directly.
namespace engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // Non-positive sizes are refused with a log line.
    static void SetSize(int newWidth, int newHeight);

private:
    static inline int width = 1280;
    static inline int height = 720;
};

} // namespace engine
