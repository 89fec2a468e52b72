#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/SpriteManifest.h"

namespace engine {

// Loads sprites, sprite sheets and sprite atlases by resource path (no extension). An image file
// at <assets>/<path>.png wins; otherwise a sprite manifest entry gives a placeholder of its size;
// otherwise there is nothing. Each path is read from disk (or drawn) once per run and its sprites
// are shared by every later load; misses are not remembered, and nothing is logged for them.
// The manifest and the cache follow the assets root: changing it starts both afresh.
// Main thread only.
class SpriteLoader {
public:
    static SpriteLoader& Get();

    // The single sprite at the path: a whole image file (pivot from the manifest if listed, else
    // the centre), a placeholder, or the first sub-sprite of a sheet or atlas. Null if none.
    SpritePtr LoadSprite(std::string_view path);
    // The sub-sprites of a sheet or atlas in their order; a plain sprite alone; empty if none.
    // With an image file, the manifest's cells that lie outside the image are left out (one
    // error line).
    std::vector<SpritePtr> LoadSheet(std::string_view path);
    // The atlas at the path; null unless the manifest lists the path as an atlas.
    SpriteAtlasPtr LoadAtlas(std::string_view path);

    // The merged manifest of the current assets root, read at first use.
    const SpriteManifest& Manifest();
    // Forgets the manifest and every cached image; the next load reads them again.
    void Reset();

private:
    struct Loaded {
        std::shared_ptr<const Image> image;
        std::vector<SpritePtr> sprites;
        SpriteAtlasPtr atlas;
    };

    SpriteLoader() = default;
    // The cached result for the path, loading it on first use; null if nothing is there.
    const Loaded* Resolve(std::string_view path);
    static std::shared_ptr<const Image> Placeholder(const SpriteManifest::Entry& entry);

    std::string root_;
    bool manifestRead_ = false;
    SpriteManifest manifest_;
    std::unordered_map<std::string, Loaded> cache_;
};

} // namespace engine
