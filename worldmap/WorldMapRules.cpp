/*
 * Works out the numbers of the map view without keeping state: callers pass in zoom, position and
 * screen and store what comes back, with LimitZoom also writing to its target argument.
 */
#include "worldmap/WorldMapRules.h"

#include <algorithm>
#include <cmath>

#include "core/InputControlManager.h"

namespace worldmaprules {

float EaseZoom(float s, float target, float speed, float dt) {
    if (s < target) s += std::min(speed * dt, target - s);
    if (s > target) s += std::max(-speed * dt, target - s);
    return s;
}

float LimitZoom(float s, float& target, float defaultScale, const Viewport& v, float mapW, float mapH) {
    if (mapW * s < v.width) {
        s = v.width / mapW;
        target = s;
    }
    if (mapH * s < v.visibleHeight) {
        s = v.visibleHeight / mapH;
        target = s;
    }
    // The limits come last and so win over covering the screen. At default scale 1 a zoom of 3
    // becomes 2.5 and target with it, while a zoom inside the limits leaves target as it is here.
    const float lo = MIN_ZOOM * defaultScale, hi = MAX_ZOOM * defaultScale;
    const float limited = std::max(std::min(s, hi), lo);
    if (s > hi || s < lo) target = limited;
    return limited;
}

engine::Vec2 ZoomAbout(engine::Vec2 p, float s0, float s1, engine::Vec2 focus) {
    if (s1 == 0) return p;
    // With p.x 0, focus.x 100 and a zoom from 1 to 2, the new p.x is -50.
    const float d = s1 - s0;
    return {p.x - d * (focus.x - p.x) / s1, p.y - d * (focus.y - p.y) / s1};
}

engine::Vec2 ClampToScreen(engine::Vec2 p, float s, const Viewport& v, float mapW, float mapH) {
    // A map 2048 wide at zoom 1 on a 1000 pixel screen may sit between -1048 and 0.
    const float minX = v.width - s * mapW, minY = v.visibleHeight - s * mapH;
    p.x = p.x < minX ? minX : std::min(p.x, 0.0f);
    p.y = p.y < minY ? minY : std::min(p.y, 0.0f);
    return p;
}

float InertiaFactor(float dt) {
    const float k = 1 - dt;
    return k * k * k * k;
}

bool DragMovesMap(float totalMoveX, float totalMoveY, float defaultScale) {
    return std::abs(totalMoveX) + std::abs(totalMoveY) >
           InputControlManager::MAX_START_SCROLL_DISTANCE * defaultScale;
}

engine::Vec2 CentreOn(engine::Vec2 m, float s, const Viewport& v) {
    return {v.width * 0.5f - s * m.x, v.visibleHeight * 0.5f - s * m.y};
}

float TouchDistance(float sx, float sy, float x, float y, float weight) {
    const float dx = sx - x, dy = sy + TOUCH_OFFSET_Y - y;
    return weight * (dx * dx + dy * dy);
}

}  // namespace worldmaprules
