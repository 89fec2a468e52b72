#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/resources/Sprite.h"

namespace engine {

// GPU copies of images for one SDL_Renderer, made on first use and keyed by image id. An entry
// holds its image weakly: once the image is gone, EvictDead frees the texture.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        // Null when the image is unusable (bad size or too few pixels: logged once per image)
        // or the renderer refused it.
        SDL_Texture* texture = nullptr;
        // Every pixel has full alpha: it may be copied without blending.
        bool opaque = false;
    };
    // The texture of an image, set up for straight-alpha blending.
    Texture Get(const std::shared_ptr<const Image>& image);
    // Frees the textures whose image no longer exists.
    void EvictDead();
    // Number of images held (usable or not).
    size_t Size() const { return entries_.size(); }

    // Largest image side accepted, in pixels.
    static constexpr int kMaxSide = 16384;

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        const Image* raw = nullptr;
        Texture texture;
    };
    Texture Create(const Image& image);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Entry> entries_;
};

} // namespace engine
