/*
 * Turns a resource path into shared sprites. The three load calls go through Resolve, which checks
 * the path, brings the manifest up to date with the assets root, then answers from the cache or
 * builds a new result. Pixels come from the image file or, failing that, from a picture drawn
 * after the manifest entry; the entry's cells then cut them into sprites that share one image. The
 * manifest and the cache are dropped together, so cached sprites match the root they were loaded
 * under.
 */
#include "engine/resources/SpriteLoader.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/resources/Assets.h"
#include "engine/resources/ImageFile.h"
#include "engine/resources/PlaceholderArt.h"

namespace engine {

namespace {

SpritePtr MakeSprite(std::string name, PixelRect rect, Vec2 pivot, const std::shared_ptr<const Image>& image,
                     bool placeholder) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->size = {float(rect.w), float(rect.h)};
    sprite->pivot = pivot;
    sprite->textureRect = {float(rect.x), float(rect.y), float(rect.w), float(rect.h)};
    sprite->image = image;
    sprite->placeholder = placeholder;
    return sprite;
}

}  // namespace

SpriteLoader& SpriteLoader::Get() {
    static SpriteLoader instance;
    return instance;
}

// Sprites already handed out stay usable, as they hold their image through shared pointers;
// pointers from Resolve or into the manifest do not survive this.
void SpriteLoader::Reset() {
    manifest_.Clear();
    manifestRead_ = false;
    cache_.clear();
    root_.clear();
}

// The root is compared on each call, so a change takes effect at the next load; Reset also empties
// the cache, which belongs to the old root.
const SpriteManifest& SpriteLoader::Manifest() {
    if (manifestRead_ && root_ != Assets::Root()) Reset();
    if (!manifestRead_) {
        root_ = Assets::Root();
        manifest_.LoadFolder(root_);
        manifestRead_ = true;
    }
    return manifest_;
}

std::shared_ptr<const Image> SpriteLoader::Placeholder(const SpriteManifest::Entry& entry) {
    const PlaceholderArt::Tint tint = entry.color.value_or(PlaceholderArt::TintFor(entry.path));
    std::vector<PlaceholderArt::Panel> panels;
    if (entry.cells.empty())
        panels.push_back({PixelRect{0, 0, entry.width, entry.height}, tint, entry.label, entry.shape});
    for (const SpriteManifest::Cell& cell : entry.cells) {
        // Atlas sprites are unrelated pictures, so each gets its own tint; a sheet's cells share one.
        const bool ownTint = entry.kind == SpriteManifest::Kind::ATLAS && !entry.color;
        panels.push_back(
            {cell.rect, ownTint ? PlaceholderArt::TintFor(cell.name) : tint, cell.label, entry.shape});
    }
    // An inset panel leaves the margin of its cell transparent.
    const bool inset = entry.insetX > 0 || entry.insetY > 0;
    if (inset)
        for (PlaceholderArt::Panel& panel : panels) {
            // At least one pixel is left: a panel 10 wide with an inset of 6 gets dx = min(6, 4) =
            // 4 and ends up 2 wide.
            const int dx = std::min(entry.insetX, (panel.rect.w - 1) / 2);
            const int dy = std::min(entry.insetY, (panel.rect.h - 1) / 2);
            panel.rect = {panel.rect.x + dx, panel.rect.y + dy, panel.rect.w - 2 * dx, panel.rect.h - 2 * dy};
        }
    for (PlaceholderArt::Panel& panel : panels) panel.outline = entry.outline;
    Image image = PlaceholderArt::Draw(entry.width, entry.height, tint, panels);
    // Draw has filled the background with the opaque tint, so clearing the margins takes a second
    // pass: pixels inside no panel's rectangle get alpha 0, which includes gaps between cells.
    if (inset && !image.rgba.empty()) {
        std::vector<bool> covered(size_t(image.width) * image.height, false);
        for (const PlaceholderArt::Panel& panel : panels) {
            const int x0 = std::max(panel.rect.x, 0);
            const int x1 = std::min(panel.rect.x + panel.rect.w, image.width);
            const int y0 = std::max(panel.rect.y, 0);
            const int y1 = std::min(panel.rect.y + panel.rect.h, image.height);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) covered[size_t(y) * image.width + x] = true;
        }
        for (size_t i = 0; i < covered.size(); ++i)
            if (!covered[i]) image.rgba[i * 4 + 3] = 0;
    }
    // Scaled rather than set, so transparent pixels stay transparent; 128 under an alpha of 128
    // becomes 128 * 128 / 255 = 64.
    if (entry.alpha < 255)
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * entry.alpha / 255);
    return std::make_shared<const Image>(std::move(image));
}

const SpriteLoader::Loaded* SpriteLoader::Resolve(std::string_view path) {
    if (!Assets::IsSafeResourcePath(path)) return nullptr;
    // Must come before the cache lookup: it may reset the cache when the assets root has changed.
    const SpriteManifest& manifest = Manifest();
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;

    const SpriteManifest::Entry* entry = manifest.Find(path);
    Loaded loaded;
    bool placeholder = false;
    // The entry still matters when a file is found, for its pivot and cells.
    if (std::optional<Image> file = ImageFile::Load(Assets::FullPath(path, ".png"))) {
        loaded.image = std::make_shared<const Image>(std::move(*file));
    } else if (entry) {
        loaded.image = Placeholder(*entry);
        placeholder = true;
    } else {
        return nullptr;
    }

    const Image& image = *loaded.image;
    if (!entry || entry->cells.empty()) {
        const Vec2 pivot = entry ? entry->pivot : Vec2{0.5f, 0.5f};
        loaded.sprites.push_back(MakeSprite(SpriteManifest::FileName(path), {0, 0, image.width, image.height},
                                            pivot, loaded.image, placeholder));
    } else {
        size_t dropped = 0;
        for (const SpriteManifest::Cell& cell : entry->cells) {
            if (cell.rect.x + cell.rect.w > image.width || cell.rect.y + cell.rect.h > image.height) {
                ++dropped;
                continue;
            }
            loaded.sprites.push_back(MakeSprite(cell.name, cell.rect, cell.pivot, loaded.image, placeholder));
        }
        if (dropped > 0)
            Log::Error("Sprite sheet " + key + " : image " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + " is smaller than the manifest's " +
                       std::to_string(entry->width) + "x" + std::to_string(entry->height) + "; " +
                       std::to_string(dropped) + " cells left out");
    }
    // Built from the cells that were kept, so a left-out cell is not found by name either; the
    // list is copied because LoadSheet needs it too.
    if (entry && entry->kind == SpriteManifest::Kind::ATLAS)
        loaded.atlas = std::make_shared<const SpriteAtlas>(key, loaded.sprites);
    // Map elements keep their address when others are added, so the returned pointer holds until
    // Reset.
    return &cache_.emplace(std::move(key), std::move(loaded)).first->second;
}

SpritePtr SpriteLoader::LoadSprite(std::string_view path) {
    const Loaded* loaded = Resolve(path);
    // The list can be empty even on success, when no cell fitted the image.
    return loaded && !loaded->sprites.empty() ? loaded->sprites.front() : nullptr;
}

std::vector<SpritePtr> SpriteLoader::LoadSheet(std::string_view path) {
    const Loaded* loaded = Resolve(path);
    return loaded ? loaded->sprites : std::vector<SpritePtr>{};
}

SpriteAtlasPtr SpriteLoader::LoadAtlas(std::string_view path) {
    const Loaded* loaded = Resolve(path);
    return loaded ? loaded->atlas : nullptr;
}

}  // namespace engine
