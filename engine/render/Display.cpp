#include "engine/render/Display.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// How long a new window waits for its window manager's frame, in milliseconds.
constexpr uint64_t kFrameWaitMs = 300;

}  // namespace

Display::~Display() { Destroy(); }

Display::Size Display::FitLandscape(Size area, Size limit) {
    // Whole multiples of 16 x 9 keep the shape exact, so the game lays out for a true 16:9 screen.
    constexpr int kMinSteps = 20;
    const int steps = std::min({area.width / 16, area.height / 9, limit.width / 16, limit.height / 9});
    const int chosen = std::max(steps, kMinSteps);
    return {16 * chosen, 9 * chosen};
}

bool Display::Create(Mode mode, int width, int height, Sizing sizing, const std::string& title) {
    Destroy();
    if (width <= 0 || height <= 0 || width > TextureCache::kMaxSide || height > TextureCache::kMaxSide) {
        Log::Error("Display size refused : " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    mode_ = mode;
    width_ = width;
    height_ = height;
    switch (mode) {
        case Mode::HEADLESS:
            return true;
        case Mode::WINDOW:
            break;
    }
    const Size limit{width_, height_};
    SDL_Rect area{};
    if (!StartVideo() || !OpenWindow(sizing, title, area)) {
        Destroy();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Renderer creation failed : ") + SDL_GetError());
        Destroy();
        return false;
    }
    // After the renderer, which may have made the window anew for its own kind of surface.
    if (area.w > 0 && area.h > 0) FitIntoFrame(area, limit);
    // The game draws in its own pixels whatever the window's size or output resolution; SDL
    // scales to the window, keeps the shape with bars, and maps mouse and touch positions back.
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_SetEventFilter(DropTouchesInBars, this);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info("Screen : " + std::to_string(width_) + "/" + std::to_string(height_) + " renderer " +
              (info.name ? info.name : "?"));
    return true;
}

int SDLCALL Display::DropTouchesInBars(void* display, SDL_Event* event) {
    switch (event->type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            break;
        default:
            return 1;
    }
    auto* self = static_cast<Display*>(display);
    const SDL_TouchFingerEvent& finger = event->tfinger;
    // Touches SDL made from the mouse follow the mouse, which lands outside the game by itself.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return 1;
    const std::pair key{finger.touchId, finger.fingerId};
    std::vector<std::pair<SDL_TouchID, SDL_FingerID>>& bar = self->barFingers_;
    const auto known = std::find(bar.begin(), bar.end(), key);
    if (event->type == SDL_FINGERDOWN) {
        // A new touch: a finger id is used again once it has lifted.
        if (known != bar.end()) bar.erase(known);
        if (self->InPicture(finger.x, finger.y)) return 1;
        bar.push_back(key);
        return 0;
    }
    if (known == bar.end()) return 1;
    if (event->type == SDL_FINGERUP) bar.erase(known);
    return 0;
}

bool Display::InPicture(float x, float y) const {
    if (!window_ || !renderer_) return true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float gameX = 0, gameY = 0;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(std::floor(x * static_cast<float>(w))),
                              static_cast<int>(std::floor(y * static_cast<float>(h))), &gameX, &gameY);
    return gameX >= 0 && gameY >= 0 && gameX < static_cast<float>(width_) &&
           gameY < static_cast<float>(height_);
}

bool Display::StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Video start failed : ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool Display::OpenWindow(Sizing sizing, const std::string& title, SDL_Rect& area) {
    area = {};
    if (sizing == Sizing::FIT_DISPLAY && SDL_GetDisplayUsableBounds(0, &area) != 0) area = {};
    SDL_Point at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    if (area.w > 0 && area.h > 0) at = Place(area, {width_, height_}, {});
    window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Window creation failed : ") + SDL_GetError());
        return false;
    }
    return true;
}

SDL_Point Display::Place(const SDL_Rect& area, Size limit, const Frame& frame) {
    const Size inside{area.w - frame.left - frame.right, area.h - frame.top - frame.bottom};
    const Size size = FitLandscape(inside, limit);
    width_ = size.width;
    height_ = size.height;
    return {area.x + frame.left + (inside.width - size.width) / 2,
            area.y + frame.top + (inside.height - size.height) / 2};
}

void Display::FitIntoFrame(const SDL_Rect& area, Size limit) {
    // A window manager frames the shown window a moment later, and the game's size must be
    // settled before the game starts: wait briefly for the frame, then fit the window again.
    // Without a window manager no frame comes, and the wait ends at its limit.
    Frame frame = WindowFrame();
    for (const uint64_t until = SDL_GetTicks64() + kFrameWaitMs; !frame.Known() && SDL_GetTicks64() < until;
         frame = WindowFrame()) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    const SDL_Point at = Place(area, limit, frame);
    // Each change waits for the window manager's answer, so only a real one is asked for.
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowPosition(window_, &x, &y);
    if (w != width_ || h != height_) SDL_SetWindowSize(window_, width_, height_);
    if (x != at.x || y != at.y) SDL_SetWindowPosition(window_, at.x, at.y);
    Log::Info("Window : " + std::to_string(width_) + "x" + std::to_string(height_) + " at " +
              std::to_string(at.x) + "," + std::to_string(at.y) + " of the usable area " +
              std::to_string(area.w) + "x" + std::to_string(area.h) + " at " + std::to_string(area.x) + "," +
              std::to_string(area.y));
}

Display::Frame Display::WindowFrame() const {
    Frame f;
    if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) return {};
    return f;
}

void Display::Destroy() {
    SDL_EventFilter filter = nullptr;
    void* owner = nullptr;
    if (SDL_GetEventFilter(&filter, &owner) == SDL_TRUE && filter == DropTouchesInBars && owner == this)
        SDL_SetEventFilter(nullptr, nullptr);
    barFingers_.clear();
    if (shotTarget_) {
        SDL_DestroyTexture(shotTarget_);
        shotTarget_ = nullptr;
    }
    if (renderer_) {
        render_.ReleaseRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void Display::DrawFrame() {
    render_.Build();
    if (!renderer_) return;
    // Black bars where the window's shape differs from the game's; the game clears its own area.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    render_.Draw(renderer_, width_, height_);
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::SaveScreenshot(const std::string& file) {
    SDL_Surface* frame = renderer_ ? ReadWindowFrame() : nullptr;
    if (!frame) return render_.SaveOffscreen(file, width_, height_);
    const bool ok = RenderSystem::SavePng(frame, file);
    SDL_FreeSurface(frame);
    return ok;
}

SDL_Surface* Display::ReadWindowFrame() {
    if (!shotTarget_)
        shotTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!shotTarget_ || SDL_SetRenderTarget(renderer_, shotTarget_) != 0) return nullptr;
    // Drawn anew: the window's back buffer holds the scaled picture, and after a present not even that.
    render_.Draw(renderer_, width_, height_);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                        surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    return surface;
}

}  // namespace engine
