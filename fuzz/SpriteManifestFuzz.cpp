// A sprite manifest file as the sprite loader reads the manifest folder, then every entry checked
// against the rules the loader relies on when it slices images and draws placeholders.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/resources/SpriteManifest.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using engine::SpriteManifest;

// The folder LoadFolder is given; the manifest lies in a subfolder of it. Both paths are set once
// at start and reused for every input.
std::string root;
std::string manifestFile;

void CheckEntry(const SpriteManifest::Entry& entry) {
    using fuzz::Expect;
    Expect(entry.width >= 1 && entry.width <= SpriteManifest::kMaxSize && entry.height >= 1 &&
               entry.height <= SpriteManifest::kMaxSize,
           "an entry's size is out of range");
    // A SPRITE entry stands for one whole image and lists no cells; an entry of another kind needs
    // at least one.
    Expect(entry.kind == SpriteManifest::Kind::SPRITE ? entry.cells.empty() : !entry.cells.empty(),
           "an entry's cells do not fit its kind");
    Expect(entry.cells.size() <= static_cast<std::size_t>(SpriteManifest::kMaxCells), "too many cells");
    // Made anew for each entry, so two entries may use the same cell name, but one entry may not
    // use it twice.
    std::unordered_set<std::string> names;
    for (const SpriteManifest::Cell& cell : entry.cells) {
        const auto& r = cell.rect;
        // The sums are taken in 64 bits so that a huge offset cannot wrap round and pass: x =
        // 2147483647 with w = 1 gives 2147483648. A cell may touch the edge: x = 8, w = 8 fits a
        // width of 16.
        Expect(r.x >= 0 && r.y >= 0 && r.w >= 1 && r.h >= 1 && int64_t(r.x) + r.w <= entry.width &&
                   int64_t(r.y) + r.h <= entry.height,
               "a cell lies outside its entry");
        Expect(names.insert(cell.name).second, "a cell name is listed twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    manifestFile = fuzz::ScratchFile("sprites", "GFX/fuzz.sprites.json", &root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFile(manifestFile, std::string_view(reinterpret_cast<const char*>(data), size));
    // A new manifest per input, so no entry of an earlier input is carried over.
    SpriteManifest manifest;
    manifest.LoadFolder(root);
    fuzz::Expect(manifest.Count() == manifest.Paths().size(), "the manifest's paths and entries differ");
    for (const std::string& path : manifest.Paths()) {
        const SpriteManifest::Entry* entry = manifest.Find(path);
        // Looks each listed path up again, so the list and the lookup must agree on the entry.
        fuzz::Expect(entry != nullptr && entry->path == path, "a listed path has no entry");
        CheckEntry(*entry);
    }
    return 0;
}
