#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Math.h"

namespace engine {

// Turns the scene into pixels. Camera: orthographic, one world unit per pixel, world origin at
// the lower-left corner of the target, y up (screen rows are counted from the top, so a world y
// lands on row height - y).
//
// A frame is Build() (the draw list) then Draw() into any SDL_Renderer, or RenderOffscreen()
// into a software surface for headless screenshots. Main thread only.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Colour the target is cleared to before drawing: a dark grey-blue.
    Color clearColor = Color::FromBytes(30, 34, 44);

    // --- per frame ---
    // Rebuilds the draw list from Scene::Get().
    void Build();
    // The list of the last Build.
    const DrawList& List() const { return list_; }
    // Clears the width x height area to clearColor and draws the current list; width and height
    // are the target's size in pixels (its logical size in a scaled window). Textures are made on
    // first use and kept per renderer.
    void Draw(SDL_Renderer* renderer, int width, int height);
    // Frees the textures kept for a renderer. Call before destroying a renderer passed to Draw.
    void ReleaseRenderer(SDL_Renderer* renderer);

    // --- headless ---
    // Draws the current list into an ARGB8888 surface owned by this system (kept while the size
    // stays the same, so repeated shots reuse their textures). Null on failure (logged).
    SDL_Surface* RenderOffscreen(int width, int height);
    // RenderOffscreen, then saves it as PNG.
    bool SaveOffscreen(const std::string& file, int width, int height);
    // Writes a surface as PNG; false (one log line) on failure.
    static bool SavePng(SDL_Surface* surface, const std::string& file);

private:
    TextureCache& CacheFor(SDL_Renderer* renderer);
    void ReleaseOffscreen();

    DrawList list_;
    std::unordered_map<SDL_Renderer*, std::unique_ptr<TextureCache>> caches_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
};

}  // namespace engine
