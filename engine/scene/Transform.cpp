/*
 * Works out the local matrix from position, rotation and scale, the step that SceneObject repeats
 * along the parent chain.
 */
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

Affine Transform::LocalMatrix() const {
    Affine m;
    const float rad = localRotation * 0.017453292519943295f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // Scale first, then rotate, then translate.
    m.a = cs * localScale.x;
    // At 90 degrees with scale (2, 3), a and d are about 0, b is 2 and c is -3.
    m.b = sn * localScale.x;
    m.c = -sn * localScale.y;
    m.d = cs * localScale.y;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.tz = localPosition.z;
    m.sz = localScale.z;
    return m;
}

} // namespace engine
