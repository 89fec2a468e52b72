/*
 * Picks the workshop's cards from the player's stars and the crafting list, then fills a
 * three-column grid with them. ChooseCards makes the selection without touching the screen, and
 * AddComponents turns its result into cards in the same order. The selected items are pointers
 * into the crafting list, so the cards work on the records themselves.
 */
#include "screens/family/MenuComponentDroneUpgrade.h"

#include <string>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/FamilyWidgets.h"
#include "screens/family/ItemDroneUpgrade.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "ui/ComponentBaseItemList.h"

namespace {

using Attr = DroneUpgradeData::Attributes;

// No item asks for this many stars; the teaser search starts here.
constexpr int kNoRequirement = 99999;

}  // namespace

MenuComponentDroneUpgrade::Cards MenuComponentDroneUpgrade::ChooseCards(
    int stars, std::vector<CraftingData>& craftingList) {
    Cards cards;
    cards.attributes = {Attr::WEAPON, Attr::POWER};
    if (stars > 1) cards.attributes.push_back(Attr::SENSOR);
    int lowest = kNoRequirement;
    for (CraftingData& cd : craftingList) {
        // A saved item the table no longer defines has nothing to show.
        if (cd.craftingType == CraftingData::CraftingType::NONE) continue;
        // The requirement at index 0 decides whether the item shows at all.
        const int required = cd.GetStarRequirement(0);
        if (stars >= required) {
            cards.items.push_back(&cd);
        } else if (required < lowest) {
            // With 3 stars and requirements 2, 8, 5, 5 the first item gets a card, the 8 becomes
            // teaser, the first 5 replaces it, and the second 5 doesn't because it isn't lower.
            lowest = required;
            cards.teaser = &cd;
        }
    }
    return cards;
}

void MenuComponentDroneUpgrade::AddComponents() {
    // Three cards share the width left after six spacers: a width of 960 with spacers of 16 gives
    // 864 / 3 = 288, and a height of 192.
    itemWidth = (width - 6 * innerSpacer) / 3;
    itemHeight = itemWidth * 2 / 3;
    PlayerData* pd = familywidgets::Record();
    CraftingManager* cm = familywidgets::Crafting();
    // Stands in for the list when there is no crafting manager, which leaves the attribute cards
    // alone.
    std::vector<CraftingData> none;
    const Cards cards = ChooseCards(pd ? pd->totalStarsCollected : 0, cm ? cm->craftingList : none);
    auto* grid = PrefabFactory::CreateWith<ComponentBaseItemList>(PrefabFactory::COMPONENT_BASE_ITEM_LIST);
    if (grid) {
        grid->Create(this, width - 2 * innerSpacer, itemWidth, itemHeight, innerSpacer, cards.Count(), scale,
                     std::vector<std::string>{""}, 0);
        itemList = grid->Object().Handle();
        itemListComponent = engine::Ref<ComponentBaseItemList>(grid);
        const float tz = ScreenTouchBaseZ();
        const float cardScale = scale * grid->GetItemScale();
        int slot = 0;
        // The slot advances after a card has been made, so a failed card leaves no gap before the
        // next one.
        auto add = [&](Attr ad, CraftingData* cd) {
            auto* card = PrefabFactory::CreateWith<ItemDroneUpgrade>(PrefabFactory::ITEM_DRONE_UPGRADE);
            if (!card) return;
            card->Create(ad, cd, itemWidth, itemHeight, tz, cardScale);
            grid->AddItem(&card->Object(), slot++);
        };
        for (Attr ad : cards.attributes) add(ad, nullptr);
        for (CraftingData* cd : cards.items) add(Attr::NONE, cd);
        if (cards.teaser) add(Attr::NONE, cards.teaser);
        AppendComponent(grid);
    }
    if (GameEventManager::instance && !registered_) {
        GameEventManager::instance->Register(this);
        registered_ = true;
    }
}

void MenuComponentDroneUpgrade::Update(float dt) {
    MenuBaseComponent::Update(dt);
    // The font colours wait until the panel has reached its target height.
    if (height != targetHeight) return;
    if (ComponentBaseItemList* grid = itemListComponent.Get()) grid->UpdateFontColor(dt);
}

void MenuComponentDroneUpgrade::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance && registered_) GameEventManager::instance->Unregister(this);
    registered_ = false;
}
