#pragma once

#include "ui/ScrollableMenu.h"

// The weapons building's screen, a full-screen menu: the workshop picture in the left column, and
// in the right column one panel per hero (daughter, dad, mom) with the hero's portrait and a card
// for every weapon of the hero the player owns. Every card opens the upgrade pop-up; the screen
// itself changes no game state.
class MenuWeapons : public ScrollableMenu {
public:
    static inline const char* PICTURE = "Menu/menu_art_weapons_dad_640";
    static inline const char* PICTURE_BACKGROUND = "Menu/menu_art_weapons_bg_texture_96";

    void InitComponents() override;
};
