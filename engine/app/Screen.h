#pragma once

namespace engine {

// The size of the screen in pixels, as the game sees it (window or offscreen frame).
// Set by the app at start; tests may set it.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Frames per second the main loop aims at when it is not stepping a fixed time.
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline int targetFrameRate_ = 60;
};

} // namespace engine
