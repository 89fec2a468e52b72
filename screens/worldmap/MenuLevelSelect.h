#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/StaticOverlayMenu.h"

// The level select of one world-map area, where every mission starts: an overlay flush against
// the right edge of the screen, with the world map visible beside it. Its panel
// (MenuComponentLevelSelect) holds the screen's widget. It closes by the close protocol (exit
// button, a tap outside after a second); when a mission starts it stays until the loading screen
// covers the view and the game manager disposes it with the world map.
class MenuLevelSelect : public StaticOverlayMenu {
public:
    // The area shown (0..9); set by the menu factory before Create.
    void SetLevelZone(int lz) { levelZone = lz; }
    // The panel for the area, in the hero-list box (no centre: the list draws its own).
    void InitComponents() override;

    int levelZone = 0;
    engine::ObjectHandle levelSelectPanel;
};
