#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RendererRegistry.h"
#include "engine/scene/Math.h"

namespace engine {

class Renderer;
class Scene;
class SceneObject;
class SpriteMask;

// One drawable of a frame with everything the raster step needs.
struct DrawItem {
    // A SpriteRenderer or TextMesh, as kind says.
    Renderer* renderer = nullptr;
    DrawKind kind = DrawKind::SPRITE;
    // World matrix of the drawable's object; world.tz is its depth.
    Affine world;
    // The renderer's creation order (breaks depth ties).
    uint64_t order = 0;
    // Set when the drawable is clipped by a mask; clip is then the mask's world rectangle, and
    // clipOutside says that the drawable shows only outside it.
    bool clipped = false;
    bool clipOutside = false;
    Rect clip;
};

// What a frame draws, in order: every visible sprite renderer and text mesh on an object active
// in the hierarchy, sorted by world depth far first (larger z first), ties by creation order.
// Rebuilt each frame; keeps its buffers so that a steady scene allocates nothing.
class DrawList {
public:
    // Walks the scene top-down, composing world matrices on the way.
    void Build(const Scene& scene);

    // Number of items of the last Build.
    size_t Size() const { return sorted_.size(); }
    bool Empty() const { return sorted_.empty(); }
    // The i-th item to draw (0 is drawn first, i.e. farthest).
    const DrawItem& operator[](size_t i) const { return items_[sorted_[i].index]; }

private:
    struct Node {
        Affine world;
        // Build number in which this object was reached (active in the hierarchy).
        uint32_t stamp = 0;
        uint32_t maskStamp = 0;    // build in which ownMask was set
        uint32_t nearestStamp = 0; // build in which maskHere was worked out
        const SpriteMask* ownMask = nullptr;
        // The mask this object or one of its direct children holds, or null.
        const SpriteMask* maskHere = nullptr;
        Rect maskHereRect;
    };
    struct SortKey {
        float z;
        uint32_t index;
        uint64_t order;
    };
    struct Pending {
        const SceneObject* object;
        uint32_t parent; // node index, or kNoParent
    };
    static constexpr uint32_t kNoParent = 0xFFFFFFFFu;

    Node* Reached(const SceneObject& object);
    const SpriteMask* MaskAt(const SceneObject& object, Rect& rect);
    bool FindClip(const SceneObject& object, Rect& clip);

    std::vector<Node> nodes_; // by object handle index
    std::vector<Pending> stack_;
    std::vector<DrawItem> items_;
    std::vector<SortKey> sorted_;
    uint32_t stamp_ = 0;
};

} // namespace engine
