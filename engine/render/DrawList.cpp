/*
 * Turns the scene tree into a depth-sorted list of drawables, each with its world matrix and mask
 * rectangle. Build walks the tree and stamps the node of every object it reaches, attaches masks
 * to stamped nodes, then collects the registered drawables whose node is stamped, and sorts. The
 * order of these passes matters: mask lookup reads the world matrices and own masks that the
 * earlier passes filled in. Nodes are kept between builds, and their contents count only when the
 * matching stamp equals the current one, so they need no clearing per frame.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteMask.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Transform::LocalMatrix without the trigonometry for the common unrotated case.
Affine LocalMatrix(const Transform& t) {
    if (t.localRotation != 0) return t.LocalMatrix();
    Affine m;
    m.a = t.localScale.x;
    m.d = t.localScale.y;
    m.tx = t.localPosition.x;
    m.ty = t.localPosition.y;
    m.tz = t.localPosition.z;
    m.sz = t.localScale.z;
    return m;
}

} // namespace

DrawList::Node* DrawList::Reached(const SceneObject& object) {
    const uint32_t index = object.Handle().Index();
    if (index >= nodes_.size() || nodes_[index].stamp != stamp_) return nullptr;
    return &nodes_[index];
}

void DrawList::Build(const Scene& scene) {
    if (++stamp_ == 0) {
        // Wrapped after four billion frames: old stamps could now look current.
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        stamp_ = 1;
    }
    items_.clear();
    sorted_.clear();
    stack_.clear();

    // Depth-first from the roots; an inactive object hides its whole subtree.
    const auto& roots = scene.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack_.push_back({*it, kNoParent});
    while (!stack_.empty()) {
        const Pending p = stack_.back();
        stack_.pop_back();
        const SceneObject& object = *p.object;
        if (!object.ActiveSelf()) continue;
        const uint32_t index = object.Handle().Index();
        // Resizing can move the nodes, so the reference below is taken afterwards and parents are
        // held by index.
        if (index >= nodes_.size()) nodes_.resize(static_cast<size_t>(index) + 1);
        const Affine local = LocalMatrix(object.transform);
        Node& node = nodes_[index];
        node.world = p.parent == kNoParent ? local : nodes_[p.parent].world * local;
        node.stamp = stamp_;
        const auto& children = object.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack_.push_back({*it, index});
    }

    const RendererRegistry& registry = RendererRegistry::Get();
    // Masks on reached objects; on one object the first added wins.
    for (const RendererRegistry::Mask& entry : registry.Masks()) {
        const SpriteMask& mask = *entry.mask;
        if (!mask.enabled) continue;
        const SceneObject* object = mask.Handle().Get();
        Node* node = object ? Reached(*object) : nullptr;
        if (!node) continue;
        // The stamp is tested first, so an ownMask left from an earlier build is not dereferenced.
        if (node->maskStamp != stamp_ || mask.CreationOrder() < node->ownMask->CreationOrder()) {
            node->ownMask = &mask;
            node->maskStamp = stamp_;
        }
    }

    for (const RendererRegistry::Drawable& entry : registry.Drawables()) {
        Renderer* renderer = entry.renderer;
        if (!renderer->visible) continue;
        const uint32_t index = renderer->Handle().Index();
        if (index >= nodes_.size() || nodes_[index].stamp != stamp_) continue;
        DrawItem item;
        item.renderer = renderer;
        item.kind = entry.kind;
        item.world = nodes_[index].world;
        item.order = renderer->CreationOrder();
        if (renderer->maskInteraction != MaskInteraction::NONE) {
            item.clipped = FindClip(renderer->Object(), item.clip);
            item.clipOutside = renderer->maskInteraction == MaskInteraction::VISIBLE_OUTSIDE_MASK;
        }
        // NaN would break the sort's ordering; such an item draws at depth 0.
        const float z = std::isnan(item.world.tz) ? 0.0f : item.world.tz;
        // Sorting moves these small keys and leaves the items in place. Keys (z 5, order 7), (z 5,
        // order 3) and (z 9, order 8) come out with orders 8, 3, 7.
        sorted_.push_back({z, static_cast<uint32_t>(items_.size()), item.order});
        items_.push_back(item);
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const SortKey& a, const SortKey& b) {
        return a.z > b.z || (a.z == b.z && a.order < b.order);
    });
}

// Finds the mask on the object itself, or else on its first direct child that has one, and
// remembers the answer, null included, for the rest of the build. The object must have been
// reached in this build, as its index is not checked. The rect is meaningful only when the result
// is non-null.
const SpriteMask* DrawList::MaskAt(const SceneObject& object, Rect& rect) {
    Node& node = nodes_[object.Handle().Index()];
    if (node.nearestStamp != stamp_) {
        node.nearestStamp = stamp_;
        node.maskHere = nullptr;
        const Node* holder = nullptr;
        if (node.maskStamp == stamp_) {
            holder = &node;
        } else {
            for (const SceneObject* child : object.Children()) {
                const Node* c = Reached(*child);
                if (c && c->maskStamp == stamp_) {
                    holder = c;
                    break;
                }
            }
        }
        if (holder) {
            node.maskHere = holder->ownMask;
            node.maskHereRect = holder->ownMask->WorldRect(holder->world);
        }
    }
    rect = node.maskHereRect;
    return node.maskHere;
}

// Climbs from the object towards its root and stops at the nearest level with a mask. With a mask
// on one child and a drawable on its sibling, the sibling yields nothing, then their parent finds
// the mask among its children.
bool DrawList::FindClip(const SceneObject& object, Rect& clip) {
    for (const SceneObject* a = &object; a; a = a->Parent())
        if (MaskAt(*a, clip)) return true;
    return false;
}

} // namespace engine
