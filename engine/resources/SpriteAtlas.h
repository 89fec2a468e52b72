#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"

namespace engine {

// Sprites packed into one image, found by name. Immutable once made; share it freely.
class SpriteAtlas {
public:
    // Sprites are looked up by their `name`; a repeated name keeps the first sprite.
    SpriteAtlas(std::string path, std::vector<SpritePtr> sprites);

    // The resource path it was loaded from.
    const std::string& Path() const { return path_; }
    // The sprite of that name, or null.
    SpritePtr GetSprite(std::string_view name) const;
    // Sprite names in the atlas's order.
    const std::vector<std::string>& Names() const { return names_; }
    // Every sprite in the atlas's order.
    const std::vector<SpritePtr>& Sprites() const { return sprites_; }
    size_t Count() const { return sprites_.size(); }

private:
    std::string path_;
    std::vector<SpritePtr> sprites_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, SpritePtr> byName_;
};

using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

} // namespace engine
