/*
 * Fills the name index and both ordered lists together, so names and sprites match by position.
 */
#include "engine/resources/SpriteAtlas.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string path, std::vector<SpritePtr> sprites) : path_(std::move(path)) {
    for (SpritePtr& sprite : sprites) {
        // Null sprites and repeated names stay out of all three containers.
        if (!sprite || !byName_.emplace(sprite->name, sprite).second) continue;
        names_.push_back(sprite->name);
        sprites_.push_back(std::move(sprite));
    }
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

} // namespace engine
