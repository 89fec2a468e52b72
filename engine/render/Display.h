#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "engine/render/RenderSystem.h"

namespace engine {

// Where frames go: a desktop window with its renderer, or nowhere (headless) with screenshots
// drawn offscreen on demand. Owns the render system that draws into it. The caller runs the
// main loop and the events.
class Display {
public:
    enum class Mode : int { WINDOW = 0, HEADLESS = 1 };

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // --- life cycle ---
    // WINDOW opens a window of width x height pixels with an accelerated, vsynced renderer
    // where there is one and the software renderer otherwise. HEADLESS opens nothing. False
    // (one log line) when the window or renderer cannot be made.
    bool Create(Mode mode, int width = 1920, int height = 1080, const std::string& title = "Quorbel");
    void Destroy();

    // The mode of the last Create.
    Mode GetMode() const { return mode_; }
    // Size of the drawing area in pixels (world units).
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Null when headless or not created.
    SDL_Window* SdlWindow() const { return window_; }
    SDL_Renderer* SdlRenderer() const { return renderer_; }
    RenderSystem& Render() { return render_; }

    // --- per frame ---
    // Builds the draw list and, in a window, draws it into the back buffer.
    void DrawFrame();
    // Shows the drawn frame (nothing headless).
    void Present();
    // Saves the current draw list as a PNG: read back from the window's renderer (at its output
    // size, Width() x Height() unless the screen scales), or drawn offscreen at Width() x Height()
    // when headless. False (one log line) on failure.
    bool SaveScreenshot(const std::string& file);

private:
    Mode mode_ = Mode::HEADLESS;
    int width_ = 1920;
    int height_ = 1080;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    RenderSystem render_;
};

} // namespace engine
