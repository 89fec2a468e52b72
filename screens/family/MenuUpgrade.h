#pragma once

#include "ui/StaticOverlayMenu.h"
#include "worldmap/WorldMapSelectable.h"

class RecipeData;
class WeaponData;

// The upgrade pop-up of a recipe or a weapon. It holds no panels yet: an empty overlay that closes
// by the close protocol (exit button, a tap outside).
class MenuUpgrade : public StaticOverlayMenu {
public:
    // Keeps the recipe or the weapon shown (the other is null); called before Create.
    void SetData(RecipeData* rd, WeaponData* wd) {
        recipeData = rd;
        weaponData = wd;
    }

    // Records in the recipe and weapon tables of the game manager, or null.
    RecipeData* recipeData = nullptr;
    WeaponData* weaponData = nullptr;
    // The building whose screen it was opened from; set by the menu factory before Create.
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
};
