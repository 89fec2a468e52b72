#pragma once

#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class MenuLegal;

// The panel of the legal-consent screen. So far one line of text over the whole screen; a tap
// anywhere accepts: the panel disposes itself and its screen.
class MenuComponentLegal : public engine::Behaviour, public InputControlElement {
public:
    // --- life cycle ---
    // Builds the line and takes taps at input depth z over the whole screen.
    void Create(MenuLegal* screen, float z);
    // Leaves the input router, clears the game manager's legal flags (the first load goes on) and
    // destroys the screen. Runs once.
    void Dispose();

    // --- input ---
    bool OnClick(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return false; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return false; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return false; }
    bool OnPinchZoom(float d, float dt, float scale) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return false; }

    // The text object.
    engine::ObjectHandle textObject;
    // Dispose has run.
    bool disposed = false;

private:
    engine::ObjectHandle screenObject_;
};
