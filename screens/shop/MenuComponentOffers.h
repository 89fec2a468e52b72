#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;

// The shop's box of weapons or recipes for crystals: a header and the ordinary weapon or recipe
// cards in their for-sale look. The purchase runs through the upgrade popup and its confirm; the
// box only takes a bought item's card out of its grid.
//
// The shop sets the selectable type and ShowWeapons or ShowRecipes before CreateWithBox.
class MenuComponentOffers : public MenuBaseComponent, public GameEventReceiver {
public:
    void ShowWeapons() { showWeapons = true; }
    void ShowRecipes() { showRecipes = true; }

    // The grid of what is on sale and the header above it.
    void Update(float dt) override;
    void AddComponents() override;
    // Height and positions corrected at once.
    void UpdateComponents() override;
    // A tap beside a card's buttons does nothing.
    void OnObjectClicked(engine::SceneObject* o) override {}
    // The base disposal, then off the bus.
    void Dispose() override;
    // A confirmed purchase takes the item's cards out.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    ComponentBaseItemList* Grid() const;

    engine::ObjectHandle itemList, headerText;
    // Card size, reference pixels.
    float itemWidth = 0;
    float itemHeight = 0;
    // The header text.
    std::string description;
    bool showWeapons = false;
    bool showRecipes = false;

private:
    float ITEM_SIZE = 240;
    float ITEM_HEIGHT_RECIPES = 252;
    float ITEM_HEIGHT_WEAPONS = 260;
};
