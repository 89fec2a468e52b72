#include "engine/render/TextureCache.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Create(const Image& image) {
    const bool sizeOk = image.width > 0 && image.height > 0 && image.width <= kMaxSide && image.height <= kMaxSide;
    if (!sizeOk || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Image unusable : " + std::to_string(image.width) + "x" + std::to_string(image.height) + " with " +
                   std::to_string(image.rgba.size()) + " bytes");
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::Error(std::string("Texture creation failed : ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image) return nullptr;
    Entry& entry = entries_[image->id];
    if (entry.raw == image.get() && !entry.image.expired()) return entry.texture;
    // New, or the id now belongs to another image (ids of hand-made images may repeat).
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.image = image;
    entry.raw = image.get();
    entry.texture = Create(*image);
    return entry.texture;
}

void TextureCache::EvictDead() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
