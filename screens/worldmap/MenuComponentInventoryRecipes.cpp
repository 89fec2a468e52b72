/*
 * Builds the grid of recipe cards, ranks the recipes by earnings, and starts cooking when a start
 * event arrives on the bus. AddComponents sizes the cards, makes the grid, fills it through
 * UpdateInventoryList and only then registers for events. A recipe carried by an event is first
 * matched against the recipe table, then handled. StartFoodProduction checks the stock and the
 * queue before it changes either, and afterwards has the cards refresh from the new stock.
 */
#include "screens/worldmap/MenuComponentInventoryRecipes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "screens/worldmap/ItemInventoryRecipe.h"
#include "state/FoodProductionManager.h"
#include "state/RecipeData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentBaseItemList.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Support = InventoryPanelSupport;

// The managers are fetched anew on each use, and each helper gives null when there is no game
// manager, so callers check before going on.
GameManager* GM() { return GameManager::instance; }
RecipeManager* Recipes() { return GM() ? GM()->GetRecipeManager() : nullptr; }
WarehouseManager* Warehouse() { return GM() ? GM()->GetWarehouseManager() : nullptr; }

// Null also stands for a grid place that holds no card; UpdateInventoryList finds its free places
// that way.
ItemInventoryRecipe* CardOf(engine::SceneObject* o) {
    return o ? o->GetComponent<ItemInventoryRecipe>() : nullptr;
}

}  // namespace

ComponentBaseItemList* MenuComponentInventoryRecipes::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

// This sizes the grid when it is built, while the cards themselves go by each record's collected
// flag.
int MenuComponentInventoryRecipes::GetItemCount() const {
    const RecipeManager* rm = Recipes();
    return rm ? rm->recipeUnlockCount : 0;
}

// A price of 300 over 100 seconds gives 3 per second, times 1 - 0.002 * 10 = 0.98, so 2.94; not
// cookable, it drops to about -99997. The division is in whole numbers: a price of 50 over 100
// seconds counts as 0.
float MenuComponentInventoryRecipes::GetSortOrder(const RecipeData& rd, bool cookable) {
    const int p = rd.GetLevelBasedPrice();
    const int d = rd.GetLevelBasedDuration();
    // Cash per second in whole numbers; a recipe without a cooking time counts as one of a second
    // rather than dividing by zero.
    const int perSecond = d > 0 ? p / d : p;
    // The max keeps a negative duration out of the square root. The factor falls slowly, from 1 at
    // no duration to 0 at 250000 seconds.
    const float v =
        (1 - 0.002f * std::sqrt(static_cast<float>(std::max(d, 0)))) * static_cast<float>(perSecond);
    return cookable ? v : v - NOT_COOKABLE_PENALTY;
}

float MenuComponentInventoryRecipes::GetSortOrder(const RecipeData& rd) const {
    // Without a warehouse manager the recipe ranks as not cookable.
    const WarehouseManager* wm = Warehouse();
    return GetSortOrder(rd, wm && wm->CheckWarehouseForRecipe(rd));
}

void MenuComponentInventoryRecipes::AddComponents() {
    // Three cards share the width left after six spacers: a width of 780 with spacers of 10 gives
    // 240 each. The height keeps the 240 to 252 proportion of the reference card.
    itemWidth = (width - 6 * innerSpacer) / 3;
    itemHeight = ITEM_HEIGHT * itemWidth / ITEM_SIZE;
    Support::AppendGrid(*this, itemWidth, itemHeight, GetItemCount(), {""}, itemList);
    Support::AppendSpacer(*this, TOP_SPACER_HEIGHT, topSpacer);
    // Needs the grid and the card size from the lines above; without a grid it returns at once.
    UpdateInventoryList(true, 0);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Works in three steps: drop cards whose recipe ID is unknown to the manager, rank the whole
// table, then add a card for each collected recipe that has none. Cards that stay are not moved,
// so calling it again does not reorder them.
void MenuComponentInventoryRecipes::UpdateInventoryList(bool sorted, float updateDelay) {
    ComponentBaseItemList* grid = Grid();
    RecipeManager* rm = Recipes();
    if (!grid || !rm) return;
    // The index moves on only when nothing was removed; after a removal the same position is
    // looked at again.
    for (int i = 0; i < static_cast<int>(grid->itemList.size());) {
        const ItemInventoryRecipe* card = CardOf(grid->GetItem(i));
        if (card && !rm->GetRecipeByID(card->recipeID))
            grid->RemoveItem(i, true, updateDelay);
        else
            ++i;
    }
    // Each recipe goes before the first one that ranks lower, so equal ranks keep table order.
    std::vector<std::pair<const RecipeData*, float>> order;
    // The entries point into the manager's own list, so they hold only while that list is
    // unchanged and must not outlive this call. Unsorted, each record gets the value 0 and goes to
    // the end.
    for (const RecipeData& rd : rm->recipeList) {
        const float v = sorted ? GetSortOrder(rd) : 0;
        auto at = sorted
                      ? std::find_if(order.begin(), order.end(), [v](const auto& e) { return e.second < v; })
                      : order.end();
        order.insert(at, {&rd, v});
    }
    const float ts = scale * grid->GetItemScale();
    for (const auto& [rd, v] : order) {
        if (!rd->collected) continue;
        bool shown = false;
        // The first place without a card; since recipes come in rank order, the better ones take
        // the earlier free places.
        int freeCell = -1;
        for (int i = 0; i < static_cast<int>(grid->itemList.size()) && !shown; ++i) {
            const ItemInventoryRecipe* card = CardOf(grid->GetItem(i));
            if (card && card->recipeID == rd->uniqueID) shown = true;
            if (!card && freeCell < 0) freeCell = i;
        }
        if (shown) continue;
        auto* card = PrefabFactory::CreateWith<ItemInventoryRecipe>(PrefabFactory::ITEM_INVENTORY_RECIPE);
        if (!card) continue;
        card->Create(*rd, itemWidth, itemHeight, ScreenTouchBaseZ(), ts);
        if (freeCell >= 0)
            grid->AddItem(&card->Object(), freeCell);
        else
            grid->InsertItem(&card->Object(), 0);
    }
}

// Only the cards' own display is refreshed. A recipe that has just run short of ingredients keeps
// its place in the grid.
void MenuComponentInventoryRecipes::UpdateRecipeIngredientsList() {
    ComponentBaseItemList* grid = Grid();
    if (!grid) return;
    for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i)
        if (ItemInventoryRecipe* card = CardOf(grid->GetItem(i))) card->UpdateElements();
}

void MenuComponentInventoryRecipes::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// The carried pointer is only compared with the addresses in the table, not read through, so a
// record that is gone yields null.
RecipeData* MenuComponentInventoryRecipes::LiveRecipe(const GameEventManager::EventObject& o) {
    const RecipeData* sent = o.As<RecipeData>();
    RecipeManager* rm = Recipes();
    if (!sent || !rm) return nullptr;
    for (RecipeData& rd : rm->recipeList)
        if (&rd == sent) return &rd;
    return nullptr;
}

void MenuComponentInventoryRecipes::OnEventReceived(const GameEventManager::GameEvent& ge) {
    switch (ge.eventType) {
        case EventType::GAME_EVENT_START_FOOD_PRODUCTION:
            if (const RecipeData* rd = LiveRecipe(ge.eventObject)) StartFoodProduction(*rd);
            break;
        case EventType::GAME_EVENT_SHOW_FOOD_PRODUCTION_INGREDIENTS:
            if (const RecipeData* rd = LiveRecipe(ge.eventObject)) {
                HUDManager* hud = GM() ? GM()->GetHUDManager() : nullptr;
                const WarehouseManager* wm = Warehouse();
                if (hud && wm)
                    for (const RecipeData::Ingredient& i : rd->ingredientList) {
                        // The count before and the count after are the same, because showing the
                        // ingredients takes nothing from the stock.
                        const int n = wm->GetWarehouseLootCount(i.lootType);
                        hud->AddLootConsumption(i.lootType, n, n);
                    }
            }
            break;
        case EventType::GAME_EVENT_UPDATE_RECIPES:
            UpdateRecipeIngredientsList();
            break;
        default:
            break;
    }
}

// Missing ingredients are reported ahead of a full queue: when both apply, only the ingredients
// tooltip appears, and without the sound.
void MenuComponentInventoryRecipes::StartFoodProduction(const RecipeData& rd) {
    GameManager* gm = GM();
    WarehouseManager* wm = Warehouse();
    FoodProductionManager* fm = gm ? gm->GetFoodProductionManager() : nullptr;
    if (!wm || !fm) return;
    const bool room = fm->IsProductionSlotAvailable(foodProductionBuildingID);
    if (!wm->CheckWarehouseForRecipe(rd)) {
        ShowTooltipOnCards(rd.uniqueID, GameTexts::GetText("NOT_ENOUGH_INGREDIENTS"));
        return;
    }
    SoundManager* sm = gm->GetSoundManager();
    if (!room) {
        ShowTooltipOnCards(rd.uniqueID, GameTexts::GetText("PRODUCTION_FULL"));
        if (sm) sm->PlaySFX(SoundManager::SFX::DISABLED_KLICK);
        return;
    }
    // Has to run before RemoveFromWarehouse, as it reads the stock before cooking: with 12 in
    // store and 5 needed, the HUD gets 12 and 7.
    if (HUDManager* hud = gm->GetHUDManager())
        for (int i = 0; i < static_cast<int>(rd.ingredientList.size()); ++i) {
            const int n = wm->GetWarehouseLootCount(rd.ingredientList[static_cast<size_t>(i)].lootType);
            hud->AddLootConsumption(rd.ingredientList[static_cast<size_t>(i)].lootType, n,
                                    n - rd.GetLevelBasedIngredientAmount(i));
        }
    // Both checks have passed by now and nothing returns between these two calls, so a queued dish
    // is followed by its ingredients leaving the store.
    fm->AddFoodProduction(rd, foodProductionBuildingID);
    wm->RemoveFromWarehouse(rd);
    // Tested after the removal, which may have freed a slot: with 20 slots, 20 entries lift the
    // tutorial condition, while 21 leave it in place.
    if (wm->warehouseStorageSlots >= static_cast<int>(wm->warehouseStorage.size()))
        if (TutorialManager* tm = gm->GetTutorialManager())
            tm->RemoveTutorialCondition(TutorialData::TutorialCondition::CONDITION_WAREHOUSE_FULL);
    if (sm) sm->PlaySFX(SoundManager::SFX::DISH_CREATED);
    // Other recipes may use the same ingredients, so all cards are refreshed, not just the one
    // cooked.
    UpdateRecipeIngredientsList();
}

// The offsets are reference pixels and so take the panel's scale: at scale 0.5 a card 240 wide
// puts the tooltip 60 to the right of the card's position and 48 up.
void MenuComponentInventoryRecipes::ShowTooltipOnCards(int recipeID, const std::string& title) const {
    ComponentBaseItemList* grid = Grid();
    if (!grid) return;
    for (int i = 0; i < static_cast<int>(grid->itemList.size()); ++i) {
        engine::SceneObject* o = grid->GetItem(i);
        const ItemInventoryRecipe* card = CardOf(o);
        if (!card || card->recipeID != recipeID) continue;
        const engine::Vec3 p = o->WorldPosition();
        Support::ShowTooltip(title, "", p.x + itemWidth * 0.5f * scale, p.y + TOOLTIP_RAISE * scale,
                             TOOLTIP_SECONDS);
    }
}
