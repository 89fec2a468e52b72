#pragma once

#include "engine/scene/ObjectHandle.h"

// Anything that takes touches from the input router: buttons, blocking layers, scrolling columns,
// item grids, the world map, the playfield, tooltips, the intro. Each operation returns true when
// the element consumed the input, which ends the offer. Coordinates are screen pixels, origin at
// the lower left, y up; touchID is the finger slot 0..9, 0 for the mouse. The destructor leaves the
// live router, so a forgotten Unregister never leaves a dangling element behind.
class InputControlElement {
public:
    virtual ~InputControlElement();

    // A press was released near where it began; x, y are the start point.
    virtual bool OnClick(float x, float y, int touchID) = 0;
    // The press ended, click or not; the router passes the start point in the first two parameters.
    virtual bool OnMoveStop(float dy, float dt, int touchID) = 0;
    // The press is held within the click tolerance; every frame; x, y are the start point.
    virtual bool OnPress(float x, float y, int touchID) = 0;
    // The press moved beyond the click tolerance; x, y are the start point.
    virtual bool OnPressCanceled(float x, float y, int touchID) = 0;
    // The pointer moved by dx, dy pixels since the last frame; dt in seconds.
    virtual bool OnMove(float dx, float dy, float dt, int touchID) = 0;
    // A zoom step d (positive = spread or wheel up), the frame time in seconds, and a speed hint
    // (10 for a two-finger pinch, 1 for the wheel).
    virtual bool OnPinchZoom(float d, float dt, float scale) = 0;
    // The press is held, moved or not; every frame; x, y are the start point.
    virtual bool OnHold(float x, float y, int touchID) = 0;

    // The scene object whose life the element shares: once it is gone, the router drops the
    // element's record without calling it. By default the element's own object when the element is
    // a component, else no object (then only Unregister and the destructor end the record).
    virtual engine::ObjectHandle InputObject() const;

protected:
    InputControlElement() = default;
    InputControlElement(const InputControlElement&) = default;
    InputControlElement& operator=(const InputControlElement&) = default;
};
