#include "engine/render/Display.h"

#include "engine/platform/Log.h"

namespace engine {

Display::~Display() { Destroy(); }

bool Display::Create(Mode mode, int width, int height, const std::string& title) {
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

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Video start failed : ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("Window creation failed : ") + SDL_GetError());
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
    // Draw in window pixels whatever the output resolution (high-DPI screens).
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Info("Screen : " + std::to_string(width) + "/" + std::to_string(height) + " renderer " +
              (info.name ? info.name : "?"));
    return true;
}

void Display::Destroy() {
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
    if (renderer_) render_.Draw(renderer_, width_, height_);
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::SaveScreenshot(const std::string& file) {
    if (!renderer_) return render_.SaveOffscreen(file, width_, height_);

    // The back buffer's content after a present is undefined, so draw the list again first.
    render_.Draw(renderer_, width_, height_);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::Error(std::string("Screenshot read failed : ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot read failed : ") + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0) {
        Log::Error(std::string("Screenshot read failed : ") + SDL_GetError());
    } else {
        ok = RenderSystem::SavePng(surface, file);
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
