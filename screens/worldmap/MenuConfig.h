#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/StaticOverlayMenu.h"

// The settings overlay, opened from the HUD's options button: one panel (MenuComponentConfig)
// whose content depends on where it opens, on the world map or inside a mission. It closes by the
// close protocol (exit button, a tap outside, the back key, and the close requests that follow
// its abandon, sign-in and upload buttons).
class MenuConfig : public StaticOverlayMenu {
public:
    // The one panel, told where it opens, in a blue box in column 0.
    void InitComponents() override;
    void SetIsPlayfield(bool p) { isPlayfield = p; }

    // Opened inside a mission rather than on the world map; set by the menu factory before Create.
    bool isPlayfield = false;
    // The panel's object.
    engine::ObjectHandle configPanel;
};
