#pragma once

#include <cstdint>

#include "engine/render/RendererRegistry.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// A rectangular window that clips drawables set to MaskInteraction::VISIBLE_INSIDE_MASK, and cuts
// itself out of those set to VISIBLE_OUTSIDE_MASK. The clip is the screen-aligned bounding box of
// the mask's rectangle after its object's world transform.
//
// Which mask clips a drawable: walk up from the drawable's own object; at each object A look at
// A, then at A's direct children in order, for an enabled mask on an active object. The first one
// found wins; none found leaves the drawable unclipped.
//
// Template settings: "size" [w, h], "pivot" [x, y], "sprite" (resource path, resolved through
// SpriteRenderer::spriteResolver), "enabled" (bool).
class SpriteMask : public Component {
public:
    SpriteMask();
    ~SpriteMask() override;

    // Off: the mask clips nothing and the search passes over it.
    bool enabled = true;
    // Rectangle in the object's local units when no sprite is set.
    Vec2 size{100, 100};
    // Pivot as a fraction of size from the lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    // When set, its size and pivot replace the two above.
    SpritePtr sprite;

    // The mask's rectangle in its object's local units (lower-left corner and size).
    Rect LocalRect() const;
    // Bounding box of the local rectangle under a world matrix.
    Rect WorldRect(const Affine& world) const;
    // Same under its object's current world matrix.
    Rect WorldRect() const;

    void ApplySettings(const ComponentSettings& settings) override;

private:
    uint32_t registryIndex_ = 0;
};

} // namespace engine
