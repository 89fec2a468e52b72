/*
 * Lists the weapons or recipes on sale and takes a card out once its item's purchase is confirmed.
 * The two show flags must be set before AddComponents, which uses them to choose the list, the
 * card height and the header text. The lists are read once, while the box is built; afterwards the
 * cards in the grid are what the confirm event is matched against.
 */
#include "screens/shop/MenuComponentOffers.h"

#include <vector>

#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "screens/worldmap/ItemInventoryRecipe.h"
#include "state/PlayerData.h"
#include "state/RecipeData.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentInventoryHeader.h"

namespace {

using EventType = GameEventManager::EventType;

}  // namespace

ComponentBaseItemList* MenuComponentOffers::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

void MenuComponentOffers::Update(float dt) {
    MenuBaseComponent::Update(dt);
    // The font colours are left alone while the box is still changing its height. The comparison
    // is exact, so a height merely close to the target does not count.
    if (height == targetHeight)
        if (ComponentBaseItemList* grid = Grid()) grid->UpdateFontColor(dt);
}

void MenuComponentOffers::AddComponents() {
    GameManager* gm = GameManager::instance;
    const PlayerData* pd = gm ? gm->GetPlayerData() : nullptr;
    itemWidth = ShopRules::CardWidth(width, innerSpacer);
    std::vector<RecipeData*> recipes;
    std::vector<WeaponData*> weapons;
    // The card height keeps the ratio of the ITEM constants: a card 120 wide becomes 120 * 252 /
    // 240 = 126 high for recipes and 130 for weapons. With both flags set, the weapon height and
    // header text win. Without a player record or the needed manager the lists stay empty, and the
    // box is built with an empty grid.
    if (showRecipes) {
        if (pd && gm->GetRecipeManager()) recipes = ShopRules::RecipesOnSale(*gm->GetRecipeManager(), *pd);
        itemHeight = itemWidth * ITEM_HEIGHT_RECIPES / ITEM_SIZE;
    }
    if (showWeapons) {
        if (pd && gm->GetWeaponManager()) weapons = ShopRules::WeaponsOnSale(*gm->GetWeaponManager(), *pd);
        itemHeight = itemWidth * ITEM_HEIGHT_WEAPONS / ITEM_SIZE;
    }
    const int cells = static_cast<int>(weapons.size() + recipes.size());
    ComponentBaseItemList* grid = ShopCardParts::AppendGrid(*this, itemWidth, itemHeight, cells, itemList);
    description = GameTexts::GetText(showWeapons ? "OFFER_WEAPONS" : "OFFER_RECIPES");
    if (auto* header =
            PrefabFactory::CreateWith<ComponentInventoryHeader>(PrefabFactory::COMPONENT_INVENTORY_HEADER)) {
        header->Create(this, description, GameManager::GetDefaultH1Size(), innerSpacer,
                       width - 2 * innerSpacer, selectableType);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    const float tz = ScreenTouchBaseZ();
    // The cards get the box's scale multiplied by the grid's own item scale; 1 takes its place
    // when there is no grid.
    const float ts = scale * (grid ? grid->GetItemScale() : 1);
    int slot = 0;
    for (WeaponData* wd : weapons) {
        if (auto* card =
                PrefabFactory::CreateWith<ItemInventoryWeapon>(PrefabFactory::ITEM_INVENTORY_WEAPON)) {
            card->Create(wd, itemWidth, itemHeight, tz, ts);
            if (grid) grid->AddItem(&card->Object(), slot);
        }
        // Advances even when the card could not be made, so a slot matches the item's place in the
        // list. Recipes continue the count: after 4 weapons the first recipe goes to slot 4.
        ++slot;
    }
    for (RecipeData* rd : recipes) {
        if (auto* card =
                PrefabFactory::CreateWith<ItemInventoryRecipe>(PrefabFactory::ITEM_INVENTORY_RECIPE)) {
            card->Create(*rd, itemWidth, itemHeight, tz, ts);
            if (grid) grid->AddItem(&card->Object(), slot);
        }
        ++slot;
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
    // Comes after the cards and the header are in, so the height correction works on the finished
    // content.
    UpdateComponents();
}

void MenuComponentOffers::UpdateComponents() {
    ForceHeightCorrection();
    UpdateBasePositions();
}

void MenuComponentOffers::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuComponentOffers::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM) return;
    const auto* po = ge.eventObject.As<GameEventManager::ExtendedPurchaseObject>();
    ComponentBaseItemList* grid = Grid();
    if (po && grid) {
        const RecipeData* recipe = po->purchaseObject.As<RecipeData>();
        const WeaponData* weapon = po->purchaseObject.As<WeaponData>();
        // Recipes match by uniqueID, weapons by address, so a weapon's card is found only when the
        // event carries the very WeaponData object the card holds. Empty slots and cards of the
        // other kind do not match.
        auto bought = [&](engine::SceneObject* o) {
            if (!o) return false;
            if (recipe)
                if (const auto* card = o->GetComponent<ItemInventoryRecipe>())
                    return card->recipeID == recipe->uniqueID;
            if (weapon)
                if (const auto* card = o->GetComponent<ItemInventoryWeapon>())
                    return card->weaponData == weapon;
            return false;
        };
        // i stays put after a removal, so the same slot is examined again, and the size is read
        // anew each round. With 5 slots and a match at slot 2, the loop looks at slot 2 once more
        // with 4 slots left.
        for (int i = 0; i < static_cast<int>(grid->itemList.size());) {
            if (bought(grid->GetItem(i))) {
                grid->RemoveItem(i, true, 0);
                grid->RemoveLastSlot();
            } else {
                ++i;
            }
        }
    }
    UpdateHeight();
}
