#pragma once

#include "core/InputControlElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class ScrollableMenu;

// The holder object of one column of a ScrollableMenu (the column's panels are its children) and
// at the same time the column's touch area: it turns drags into the column's scroll speed and
// swallows every other touch that reaches it. Its rectangle is fixed: the column's screen strip
// over the whole screen height, at the screen's touchBaseZ + 5, so that the panels' own elements
// (smaller depths) are asked first.
class MenuColumnHolder : public engine::Behaviour, public InputControlElement {
public:
    // Input depth of the columns relative to their screen's touchBaseZ.
    static constexpr float TOUCH_OFFSET = 5;

    // --- life cycle ---
    // Binds the holder to column i of p and registers the rectangle x..x+w by 0..screen height.
    void Init(ScrollableMenu* p, int i, float x, float w);
    // Registers again with the same rectangle and depth; nothing while still registered.
    void Show();
    // Leave the input router.
    void Hide();
    void Dispose();

    // --- input ---
    // Sums the drag; once it has passed InputControlManager::MAX_START_SCROLL_DISTANCE x scale, each
    // move sets the column's scroll speed to the move's dy. Consumed.
    bool OnMove(float dx, float dy, float dt, int touchID) override;
    // Clears the summed drag (the speed stays, so the column glides on). Consumed.
    bool OnMoveStop(float dy, float dt, int touchID) override;
    // Consumed without effect: no tap passes the column.
    bool OnClick(float x, float y, int touchID) override { return true; }
    bool OnPress(float x, float y, int touchID) override { return true; }
    bool OnPressCanceled(float x, float y, int touchID) override { return true; }
    bool OnPinchZoom(float d, float dt, float scale) override { return true; }
    bool OnHold(float x, float y, int touchID) override { return true; }

    // --- state, set by Init ---
    engine::Ref<ScrollableMenu> parent;
    // Left edge and width of the column, screen pixels.
    float offsetX = 0;
    float width = 0;
    // The column index.
    int id = 0;

private:
    void RegisterInputControl();
};
