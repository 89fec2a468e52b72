#pragma once

#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/render/RenderSystem.h"

namespace engine {

// Where frames go: a desktop window with its renderer, or nowhere (headless) with screenshots
// drawn offscreen on demand. Owns the render system that draws into it. The caller runs the
// main loop and the events.
//
// The window stands in for a phone's screen: the game's screen size is fixed when it opens, and
// when the player resizes or maximises it the frame is scaled to fit, with black bars where the
// shapes differ. The renderer's logical size does the scaling, and SDL maps mouse and touch
// positions through the same scale, so input events arrive in the game's pixels. A mouse click in
// a bar lands outside the game's screen; a touch SDL would clamp onto the picture's edge, so the
// window drops every event of a finger that goes down in a bar.
class Display {
public:
    enum class Mode : int { WINDOW = 0, HEADLESS = 1 };
    // How a window's size is chosen: exactly as asked, or the largest 16:9 that fits the display.
    enum class Sizing : int { EXACT = 0, FIT_DISPLAY = 1 };

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // The largest landscape 16:9 size (a whole multiple of 16 x 9) within both the area and the
    // limit, in pixels; never below 320 x 180, however small the area.
    static Size FitLandscape(Size area, Size limit);

    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // --- life cycle ---
    // WINDOW opens a resizable window with an accelerated, vsynced renderer where there is one
    // and the software renderer otherwise: of width x height pixels, or with FIT_DISPLAY of the
    // FitLandscape size within width x height that fits the first display's usable area less the
    // window's frame, centred in that area. HEADLESS opens nothing. False (one log line) when the
    // window or renderer cannot be made.
    bool Create(Mode mode, int width = 1920, int height = 1080, Sizing sizing = Sizing::EXACT,
                const std::string& title = "Quorbel");
    void Destroy();

    // The mode of the last Create.
    Mode GetMode() const { return mode_; }
    // The game's screen size in pixels (world units), fixed at Create whatever the window's size.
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
    // Saves the current draw list as a PNG of Width() x Height(), the game's frame without the
    // window's scale and bars: drawn by the window's renderer into a texture of that size, or
    // offscreen when headless (or when the renderer has no such textures). False (one log line)
    // on failure.
    bool SaveScreenshot(const std::string& file);

private:
    // The window's frame as the window manager reports it, zero where none is known.
    struct Frame {
        int top = 0, left = 0, bottom = 0, right = 0;
        bool Known() const { return top != 0 || left != 0 || bottom != 0 || right != 0; }
    };
    // SDL's event filter while a window is open: false for every event of a finger that went down
    // outside the game's picture. It sees the touch where it lies in the window, before the
    // renderer maps it to the game's pixels.
    static int SDLCALL DropTouchesInBars(void* display, SDL_Event* event);
    // A position normalised to the window (0..1, from the top left) lies on the game's picture.
    bool InPicture(float x, float y) const;
    bool StartVideo();
    // Opens the window; with FIT_DISPLAY `area` is the display's usable area (empty when unknown)
    // and the window takes the size and place that fit it without a frame.
    bool OpenWindow(Sizing sizing, const std::string& title, SDL_Rect& area);
    // Sets the size that fits the area less the frame; where the window goes.
    SDL_Point Place(const SDL_Rect& area, Size limit, const Frame& frame);
    // Fits the shown window into the area again once its frame is known.
    void FitIntoFrame(const SDL_Rect& area, Size limit);
    Frame WindowFrame() const;
    // The game's frame drawn by the window's renderer into shotTarget_ and read back; null when
    // the renderer cannot.
    SDL_Surface* ReadWindowFrame();

    Mode mode_ = Mode::HEADLESS;
    int width_ = 1920;
    int height_ = 1080;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The texture of Width() x Height() that window screenshots are drawn into; made on first use.
    SDL_Texture* shotTarget_ = nullptr;
    bool videoStarted_ = false;
    // The fingers that went down in a bar and have not lifted yet: (touch device, finger).
    std::vector<std::pair<SDL_TouchID, SDL_FingerID>> barFingers_;
    RenderSystem render_;
};

}  // namespace engine
