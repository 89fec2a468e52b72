#pragma once

#include "ui/StaticOverlayMenu.h"

// The settings overlay, opened from the HUD's options button. It holds no panels yet: an empty
// overlay that closes by the close protocol (exit button, a tap outside, the back key).
class MenuConfig : public StaticOverlayMenu {
public:
    // Opened inside a mission rather than on the world map; set by the menu factory before Create.
    bool isPlayfield = false;
};
