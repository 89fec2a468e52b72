#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Whether a drawable is clipped by a sprite mask.
enum class MaskInteraction : int { NONE = 0, VISIBLE_INSIDE_MASK = 1, VISIBLE_OUTSIDE_MASK = 2 };

// Base of everything drawn: sprite renderers and text meshes. Drawn when its object is active
// in the hierarchy and `visible` is set, ordered by world depth (far first), ties in creation order.
class Renderer : public Component {
public:
    // Off: not drawn (the object still updates).
    bool visible = true;
    // VISIBLE_INSIDE_MASK: clipped to the nearest sprite mask (see SpriteMask); VISIBLE_OUTSIDE_MASK:
    // drawn everywhere except inside it (a gauge whose empty part a mask covers).
    MaskInteraction maskInteraction = MaskInteraction::NONE;
};

} // namespace engine
