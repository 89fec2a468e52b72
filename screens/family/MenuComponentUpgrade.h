#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class RecipeData;
class WeaponData;

// The one panel of the upgrade pop-up: it holds the upgrade card (ComponentUpgrade) for its
// recipe or weapon, with the panel's context (the building the pop-up was opened from).
class MenuComponentUpgrade : public MenuBaseComponent {
public:
    void SetData(RecipeData* rd, WeaponData* wd) {
        recipeData = rd;
        weaponData = wd;
    }
    // The card, panel width less two inner spacers wide.
    void AddComponents() override;

    // The card's object.
    engine::ObjectHandle upgradeComponent;
    RecipeData* recipeData = nullptr;
    WeaponData* weaponData = nullptr;
};
