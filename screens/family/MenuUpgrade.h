#pragma once

#include "ui/StaticOverlayMenu.h"
#include "worldmap/WorldMapSelectable.h"

class RecipeData;
class WeaponData;

// The upgrade pop-up of a recipe or a weapon: one panel (MenuComponentUpgrade) in a blue gradient
// box holding the upgrade card. It closes by the close protocol (exit button, a tap outside, or
// the card after a purchase).
class MenuUpgrade : public StaticOverlayMenu {
public:
    // Keeps the recipe or the weapon shown (the other is null); called before Create.
    void SetData(RecipeData* rd, WeaponData* wd) {
        recipeData = rd;
        weaponData = wd;
    }
    void SetWorldMapSelectable(WorldMapSelectable::SelectableType st) { selectableType = st; }
    // The base hook, then the card's panel in column 0.
    void InitComponents() override;
    // Nothing to refresh: the card follows the records itself.
    void UpdateComponents() {}

    // Records in the recipe and weapon tables of the game manager, or null.
    RecipeData* recipeData = nullptr;
    WeaponData* weaponData = nullptr;
    // The building whose screen it was opened from; set by the menu factory before Create.
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
    // The panel, a child of the column; empty until Create.
    engine::ObjectHandle upgradePanel;
};
