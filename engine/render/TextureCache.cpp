/*
 * Uploads decoded images to the renderer and keeps the resulting textures in a map keyed by image
 * id. Get is the way in: it returns the stored texture while its image lives, and otherwise
 * destroys the old one and has Create build a replacement. Textures are freed by that replacement,
 * by EvictDead and by the destructor, so a pointer from Get must not be kept beyond these.
 */
#include "engine/render/TextureCache.h"

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
}

TextureCache::Texture TextureCache::Create(const Image& image) {
    const bool sizeOk =
        image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide;
    // Widened to size_t before multiplying. A buffer longer than needed passes; a shorter one
    // would be read past its end below.
    if (!sizeOk || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Image unusable : " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   " with " + std::to_string(image.rgba.size()) + " bytes");
        return {};
    }
    // ARGB8888 whatever the image's byte order: the software renderer's blitters are several
    // times faster on it when tinting and blending.
    const size_t bytes = static_cast<size_t>(image.width) * image.height * 4;
    const int pitch = image.width * 4;
    std::vector<uint8_t> argb(bytes);
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), pitch) != 0) {
        Log::Error(std::string("Texture creation failed : ") + SDL_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) {
        Log::Error(std::string("Texture creation failed : ") + SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    // Starts at the first alpha byte, steps pixel by pixel and stops at the first value below 255.
    for (size_t i = 3; i < bytes && opaque; i += 4) opaque = image.rgba[i] == 255;
    return {texture, opaque};
}

TextureCache::Texture TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image) return {};
    Entry& entry = entries_[image->id];
    // The address alone is not enough, because a new image can be allocated where a freed one was;
    // the expired weak pointer exposes that. A failed creation matches too, so its null texture is
    // returned without another attempt.
    if (entry.raw == image.get() && !entry.image.expired()) return entry.texture;
    // New, or the id now belongs to another image (ids of hand-made images may repeat).
    if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    entry.image = image;
    entry.raw = image.get();
    entry.texture = Create(*image);
    return entry.texture;
}

void TextureCache::EvictDead() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
