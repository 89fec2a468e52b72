#pragma once

#include "engine/scene/Math.h"

namespace engine {

// Local placement of a scene object relative to its parent. One unit is one screen pixel at
// scale 1; y grows upwards; z is depth (smaller is nearer). Rotation is about the view axis,
// in degrees, counter-clockwise. Scales may be 0 or negative (a mirror).
struct Transform {
    Vec3 localPosition{0, 0, 0};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    // This transform alone as an affine map from the object's space into its parent's.
    Affine LocalMatrix() const;
};

} // namespace engine
