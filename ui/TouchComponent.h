#pragma once

#include "core/InputControlElement.h"
#include "ui/BaseComponent.h"

// A widget that takes touches in one rectangle following its own object: the checkbox, slider
// and dropdown, the item grid and the full-width picture. The rectangle is registered with the
// input router at a depth the widget chooses (an offset from its screen's input depth); Hide and
// Dispose take it away, so that a hidden widget never acts, and Show registers it again with the
// same depth, size and offset.
class TouchComponent : public BaseComponent, public InputControlElement {
public:
    // Leave the input router.
    void Dispose() override { Hide(); }
    void Hide() override;
    // Register again as last registered, if ever.
    void Show() override;

protected:
    // Registers the rectangle w x h screen pixels with its lower-left corner at the widget's
    // position, at input depth z.
    void RegisterTouch(float w, float h, float z);
    // New size, and a vertical offset (screen pixels) of the rectangle from the widget's position.
    void SetTouchSize(float w, float h);
    void SetTouchOffsetY(float offsetY);

private:
    void Apply();
    bool hasTouch_ = false;
    float touchW_ = 0, touchH_ = 0, touchZ_ = 0, touchOffsetY_ = 0;
};
