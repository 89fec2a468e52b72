#pragma once

#include "engine/scene/Math.h"

// The world map's view and touch rules as free functions: zoom easing and its limits, the zoom
// about a point, keeping the map over the screen, scroll inertia, the glide target and the reach of
// a tap. The map manager fetches its state and calls these, so they can be tested without a game.
namespace worldmaprules {

// The screen the map is shown on, in pixels: its size and the height of the part below the HUD.
struct Viewport {
    float width = 0;
    float height = 0;
    float visibleHeight = 0;
};

// The zoom limits in units of the default scale.
constexpr float MIN_ZOOM = 1.2f;
constexpr float MAX_ZOOM = 2.5f;
// A tap reaches a selectable within this squared distance (map units) of its touch point, which
// lies TOUCH_OFFSET_Y above its anchor.
constexpr float HIT_BOUND = 10000;
constexpr float TOUCH_OFFSET_Y = 75;

// The zoom s moved one frame of dt seconds towards target at speed per second, without passing it.
float EaseZoom(float s, float target, float speed, float dt);

// The zoom the map may show: at least the one that covers the screen width and the visible height
// with a map of mapW x mapH units, then inside the limits of MIN_ZOOM and MAX_ZOOM times the default
// scale (the limits win). target becomes the result wherever a rule changed the zoom.
float LimitZoom(float s, float& target, float defaultScale, const Viewport& v, float mapW, float mapH);

// The holder position p after the zoom changed from s0 to s1 about the screen point focus, in the
// map's own approximation: p - (s1 - s0) x (focus - p) / s1.
engine::Vec2 ZoomAbout(engine::Vec2 p, float s0, float s1, engine::Vec2 focus);

// The holder position p moved just far enough that a map of mapW x mapH units at zoom s covers
// the screen below the HUD (its lower-left corner never right of or above the screen's).
engine::Vec2 ClampToScreen(engine::Vec2 p, float s, const Viewport& v, float mapW, float mapH);

// What is left of the scroll speed after a frame of dt seconds: (1 - dt)^4.
float InertiaFactor(float dt);

// The drag of a touch moves the map once its distance (|x| + |y| of the totals, screen pixels)
// exceeds 16 reference pixels.
bool DragMovesMap(float totalMoveX, float totalMoveY, float defaultScale);

// The holder position that brings map point m to the middle of the visible area at zoom s.
engine::Vec2 CentreOn(engine::Vec2 m, float s, const Viewport& v);

// The weighted squared distance from map point (x, y) to the touch point of a selectable anchored
// at (sx, sy).
float TouchDistance(float sx, float sy, float x, float y, float weight);

}  // namespace worldmaprules
