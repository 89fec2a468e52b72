/*
 * Runs two production queues, both live and for time away. AddFoodProduction appends a dish,
 * UpdateLine starts, cooks and finishes it, SellNextFood marks it sold, and a later UpdateLine
 * erases it once its delay has run out. SimulateLine instead cooks, sells and erases in one call
 * and leaves the takings in offlineSimulationValue for ShowOfflineSales. The per-line totals are
 * rebuilt by each Update, so getters built on them lag behind queue changes made in between.
 * PostLoadGame must run before the offline simulation, because it zeroes the stored takings.
 */
#include "state/FoodProductionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/GameManager.h"
#include "engine/platform/Log.h"
#include "state/EconomyHub.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "tutorial/TutorialManager.h"

using EventType = GameEventManager::EventType;

void FoodProductionManager::Init() {
    foodProductionListList.assign(LINE_COUNT, FoodProductionListWrapper{});
    foodProductionStorageSlots = {2, 3};
    InitDataStructure();
}

void FoodProductionManager::InitDataStructure() {
    totalProductionTime = {};
    totalProductionValue = {};
    offlineSimulationValue = {};
}

// Checks the real list size as well as LINE_COUNT, since loaded data can hold fewer lines until
// Validate has rejected it.
std::vector<FoodProductionData>* FoodProductionManager::Line(int line) {
    if (line < 0 || line >= LINE_COUNT || line >= static_cast<int>(foodProductionListList.size()))
        return nullptr;
    return &foodProductionListList[static_cast<size_t>(line)].foodProductionList;
}

// Shares the range check of the other overload, which changes nothing itself; the result becomes
// const again on return.
const std::vector<FoodProductionData>* FoodProductionManager::Line(int line) const {
    return const_cast<FoodProductionManager*>(this)->Line(line);
}

int FoodProductionManager::Slots(int line) const {
    if (line < 0 || line >= static_cast<int>(foodProductionStorageSlots.size())) return 0;
    return foodProductionStorageSlots[static_cast<size_t>(line)];
}

// Without a player the default boost applies: factor 1 and no time left, so dishes cook at plain
// speed.
ProductionBoost FoodProductionManager::CurrentBoost() {
    const PlayerData* pd = EconomyHub::Player();
    if (!pd) return {};
    return {pd->GetProductionBoostMultiplier(), pd->GetProductionBoostTime()};
}

// Leaves the cash out, because the two callers book it differently: SellNextFood pays at once,
// while SimulateLine only returns a sum.
void FoodProductionManager::OnDishSold() {
    if (PlayerData* pd = EconomyHub::Player()) pd->dishesSold += 1;
    if (TutorialManager* tm = EconomyHub::Tutorials()) tm->OnFoodSold();
}

// --- per frame ---

void FoodProductionManager::Update(float dt) { Update(dt, CurrentBoost()); }

void FoodProductionManager::Update(float dt, ProductionBoost boost) {
    for (int line = 0; line < LINE_COUNT; ++line) UpdateLine(line, dt, boost.multiplier);
}

// One pass in queue order removes, cooks and finishes dishes and remembers the first waiting one.
// That one is started only after the loop, because a dish cooking further down the queue must
// still be able to hold it back.
void FoodProductionManager::UpdateLine(int line, float dt, float multiplier) {
    const auto index = static_cast<size_t>(line);
    // Zeroed before the null check, so a line without a queue reports 0 and not its old totals.
    totalProductionTime[index] = 0;
    totalProductionValue[index] = 0;
    std::vector<FoodProductionData>* list = Line(line);
    if (!list) return;
    // The index stays right despite the erasing: dishes ahead of it are erased before it is set,
    // and later erasures lie behind it.
    std::optional<size_t> next;
    bool cooking = false;
    for (size_t i = 0; i < list->size();) {
        FoodProductionData& dish = (*list)[i];
        if (dish.delayTimer > 0) {
            // A dish in its delay does nothing else this frame, sold or not.
            dish.delayTimer -= dt;
            ++i;
            continue;
        }
        if (dish.productionSold) {
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            EconomyHub::SendEvent(EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_REMOVED, {},
                                  FINISH_DELAY);
            continue;  // the dish that moved into place is handled next
        }
        // Counted before this frame's cooking is taken off. A dish with 10 unboosted seconds left
        // adds 5 at multiplier 2.
        if (!dish.productionDone) {
            totalProductionTime[index] += dish.GetProductionTime(multiplier);
            totalProductionValue[index] += dish.recipeData.GetLevelBasedPrice(dish.productionLevel);
        }
        if (dish.productionRunning) {
            dish.ReduceProductionTime(dt, multiplier);
            if (dish.GetProductionTime(multiplier) <= 0) {
                dish.productionRunning = false;
                dish.productionDone = true;
                // Cooking past zero is dropped, not passed on to the next dish: 0.5 seconds left
                // at multiplier 2 and dt 0.3 gives -0.1, which becomes 0.
                dish.productionTime = 0;
                dish.delayTimer = FINISH_DELAY;
                if (TutorialManager* tm = EconomyHub::Tutorials()) tm->OnFoodProductionFinished();
                EconomyHub::PlaySFXOutsideMissions(SoundManager::SFX::DISH_FINISHED);
            } else {
                cooking = true;
            }
        }
        if (!dish.productionRunning && !dish.productionDone && !next) next = i;
        ++i;
    }
    // Only one dish per line cooks; a dish that finished this frame hands over at once.
    if (next && !cooking) (*list)[*next].StartProduction();
    ShowOfflineSales(line);
}

void FoodProductionManager::ShowOfflineSales(int line) {
    int64_t& value = offlineSimulationValue[static_cast<size_t>(line)];
    if (value <= 0) return;
    // The takings wait until the map is free to show them over the line's building.
    WorldMapSelectable* building =
        EconomyHub::OfflineSalesBuilding(line == 0 ? WorldMapSelectable::SelectableType::PRODUCTION_1
                                                   : WorldMapSelectable::SelectableType::PRODUCTION_2);
    if (!building) return;
    // A label shows at most the largest int rather than a wrapped, negative amount.
    building->ShowSales(static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int>::max())));
    // Clearing keeps the next Update from showing the same takings again; the early returns above
    // leave them in place for another try.
    value = 0;
}

// --- queue ---

void FoodProductionManager::AddFoodProduction(const RecipeData& rd, int listID) {
    std::vector<FoodProductionData>* list = Line(listID);
    if (!list) {
        engine::Log::Error("AddFoodProduction: no production line " + std::to_string(listID));
        return;
    }
    // All three state flags start false, which UpdateLine reads as waiting, so the dish needs no
    // separate start call.
    FoodProductionData dish;
    dish.recipeData = rd;
    dish.productionLevel = rd.level;
    dish.productionTime = static_cast<float>(rd.GetLevelBasedDuration());
    list->push_back(std::move(dish));
    EconomyHub::SendEvent(EventType::GAME_EVENT_INVENTORY_ITEM_FOOD_PRODUCTION_ADDED);
}

// Only marks the dish, which keeps its slot until UpdateLine erases it. A dish can be sold while
// its finish delay still runs, and the productionSold test keeps it from being sold twice.
int FoodProductionManager::SellNextFood(int pID) {
    std::vector<FoodProductionData>* list = Line(pID);
    if (!list) return 0;
    for (FoodProductionData& dish : *list) {
        if (!dish.productionDone || dish.productionSold) continue;
        dish.productionSold = true;
        const int price = dish.recipeData.GetLevelBasedPrice(dish.productionLevel);
        if (PlayerData* pd = EconomyHub::Player()) pd->AddCash(price);
        OnDishSold();
        if (SoundManager* sm = EconomyHub::SoundOutsideMissions()) sm->PlaySFXCashGain();
        return price;
    }
    return 0;
}

bool FoodProductionManager::IsFoodReadyForSale(int pID) const { return GetFoodReadyCount(pID) > 0; }

int FoodProductionManager::GetFoodCount(int pID) const {
    const std::vector<FoodProductionData>* list = Line(pID);
    if (!list) return 0;
    int count = 0;
    for (const FoodProductionData& dish : *list)
        if (!dish.productionSold) ++count;
    return count;
}

int FoodProductionManager::GetFoodReadyCount(int pID) const {
    const std::vector<FoodProductionData>* list = Line(pID);
    if (!list) return 0;
    int count = 0;
    for (const FoodProductionData& dish : *list)
        if (dish.productionDone && !dish.productionSold) ++count;
    return count;
}

void FoodProductionManager::UpdateRecipe(const RecipeData& rd) {
    // Line is dereferenced unchecked below, so both lines must exist.
    if (foodProductionListList.size() < static_cast<size_t>(LINE_COUNT)) return;
    for (int line = 0; line < LINE_COUNT; ++line) {
        for (FoodProductionData& dish : *Line(line)) {
            if (dish.recipeData.uniqueID != rd.uniqueID) continue;
            if (dish.productionRunning) {
                // Level 0 has no lower level to compare with, so the remaining time is then left
                // alone.
                if (rd.level > 0) {
                    // The share of the time that remains stays the same.
                    const auto now = static_cast<float>(rd.GetLevelBasedDuration(rd.level));
                    const auto before = static_cast<float>(rd.GetLevelBasedDuration(rd.level - 1));
                    // If the duration drops from 200 to 150 seconds, a dish with 100 seconds left
                    // gets 100 * 150 / 200 = 75. The test avoids dividing by zero.
                    if (before > 0) dish.productionTime = dish.productionTime * now / before;
                }
            } else {
                dish.productionTime = static_cast<float>(rd.GetLevelBasedDuration());
            }
            dish.recipeData = rd;
            dish.productionLevel = rd.level;
        }
    }
}

bool FoodProductionManager::IsProductionSlotAvailable(int bID) const {
    return GetProductionSlotsAvailable(bID) > 0;
}

// Goes negative when the queue is longer than its capacity: 3 dishes on 2 slots give -1, which
// IsProductionSlotAvailable treats as no free slot.
int FoodProductionManager::GetProductionSlotsAvailable(int bID) const {
    const std::vector<FoodProductionData>* list = Line(bID);
    return Slots(bID) - (list ? static_cast<int>(list->size()) : 0);
}

float FoodProductionManager::GetTotalProductionTime(int listID) const {
    return listID >= 0 && listID < LINE_COUNT ? totalProductionTime[static_cast<size_t>(listID)] : 0;
}

int64_t FoodProductionManager::GetTotalProductionValue(int listID) const {
    return listID >= 0 && listID < LINE_COUNT ? totalProductionValue[static_cast<size_t>(listID)] : 0;
}

int FoodProductionManager::GetTotalProductionCrystalCosts(int listID) const {
    return GetTotalProductionCrystalCosts(listID, CurrentBoost().multiplier);
}

// The multiplier must be the one the last Update used, since it undoes the division made there.
// 600 unboosted seconds at multiplier 2 are stored as 300 and multiplied back to 600, which costs
// 2 crystals.
int FoodProductionManager::GetTotalProductionCrystalCosts(int listID, float multiplier) const {
    // Priced by unboosted time: a boost does not make finishing cheaper.
    const float unboosted = GetTotalProductionTime(listID) * FoodProductionData::UsableMultiplier(multiplier);
    return static_cast<int>(std::ceil(unboosted / GameManager::PRODUCTION_TIME_CRYSTAL_VALUE));
}

// Needs no multiplier, because productionTime is already in unboosted seconds. Dishes with 250 and
// 100 seconds left make 350, which rounds up to 2 crystals; a negative time counts as 0 so that it
// cannot lower the price.
int FoodProductionManager::GetFinishCrystalCostsNow(int listID) const {
    const std::vector<FoodProductionData>* list = Line(listID);
    if (!list) return 0;
    float unboosted = 0;
    for (const FoodProductionData& dish : *list)
        if (!dish.productionDone) unboosted += std::max(dish.productionTime, 0.0f);
    return static_cast<int>(std::ceil(unboosted / GameManager::PRODUCTION_TIME_CRYSTAL_VALUE));
}

// Touches only the time, so each dish still passes through UpdateLine with its tutorial call,
// sound and delay. The cooking dish finishes in the next Update, which also starts the next
// waiting one. The price has to be read before this call, as GetFinishCrystalCostsNow gives 0
// afterwards.
void FoodProductionManager::FinishTotalFoodProduction(int listID) {
    if (std::vector<FoodProductionData>* list = Line(listID))
        for (FoodProductionData& dish : *list) dish.productionTime = 0;
}

// --- time away ---

int64_t FoodProductionManager::StartOfflineSimulation(float ds) {
    return StartOfflineSimulation(ds, CurrentBoost());
}

int64_t FoodProductionManager::StartOfflineSimulation(float ds, ProductionBoost boost) {
    // SimulateLine dereferences its line unchecked, so a list that is too short ends here.
    if (foodProductionListList.size() < static_cast<size_t>(LINE_COUNT)) return 0;
    int64_t sum = 0;
    for (int line = 0; line < LINE_COUNT; ++line) sum += SimulateLine(line, ds, boost);
    return sum;
}

// Walks the queue, spending the time away dish by dish. With multiplier 2, 100 boost seconds, 500
// seconds away and two dishes of 300 unboosted seconds, the first takes 150 and leaves boostLeft
// at -50 and left at 350. The second then takes its full 300, leaving 50.
int64_t FoodProductionManager::SimulateLine(int line, float ds, ProductionBoost boost) {
    std::vector<FoodProductionData>& list = *Line(line);
    float boostLeft = boost.timeLeft;
    const float mult = boost.multiplier;
    int64_t total = 0;
    float left = ds;
    for (size_t i = 0; i < list.size() && left > 0;) {
        FoodProductionData& dish = list[i];
        float t = dish.GetProductionTime(mult);
        // The dish during which the boost copy runs out is still wholly boosted.
        if (boostLeft < 0) t = FoodProductionData::UsableMultiplier(mult) * t;
        bool sell = false;
        if (left >= t) {
            dish.productionTime = 0;
            dish.productionDone = true;
            // Falling below zero is what marks the boost as spent for the following dishes.
            // Without a boost this happens too, but at multiplier 1 both times are equal.
            boostLeft -= t;
            left -= t;
            sell = true;
        } else {
            dish.ReduceProductionTime(left, mult);
            left = 0;
            sell = dish.productionDone || dish.GetProductionTime(mult) <= 0;
        }
        // A dish sold before the time away was paid for then, so it is not counted again and stays
        // for UpdateLine to remove.
        if (!sell || dish.productionSold) {
            ++i;
            continue;
        }
        OnDishSold();
        total += dish.recipeData.GetLevelBasedPrice(dish.productionLevel);
        // The next dish moves into index i, so i is not advanced; the price had to be added before
        // the dish is gone.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Replaces the line's earlier value and serves only the display on the map.
    offlineSimulationValue[static_cast<size_t>(line)] = total;
    return total;
}

// --- saving ---

void FoodProductionManager::PostLoadGame() { PostLoadGame(EconomyHub::Recipes()); }

// A dish whose recipe ID is not in the table keeps its recipe data as loaded. Without a recipe
// manager only the totals are reset.
void FoodProductionManager::PostLoadGame(const RecipeManager* rm) {
    InitDataStructure();
    if (!rm) return;
    for (FoodProductionListWrapper& wrapper : foodProductionListList)
        for (FoodProductionData& dish : wrapper.foodProductionList)
            if (const RecipeData* def = rm->GetRecipeByID(dish.recipeData.uniqueID))
                dish.recipeData.TakeDefinitionFrom(*def);
}

bool FoodProductionManager::Validate(std::string* error) const {
    std::string why;
    if (foodProductionListList.size() != static_cast<size_t>(LINE_COUNT)) {
        why = "foodProductionListList must hold 2 lines";
    } else if (foodProductionStorageSlots.size() != static_cast<size_t>(LINE_COUNT)) {
        why = "foodProductionStorageSlots must hold 2 capacities";
    } else {
        for (size_t line = 0; line < foodProductionStorageSlots.size() && why.empty(); ++line) {
            const int slots = foodProductionStorageSlots[line];
            // Both ends are allowed: 0 means a line with no room, and 40 is the last valid
            // capacity.
            if (slots < 0 || slots > MAX_STORAGE_SLOTS)
                why = "foodProductionStorageSlots[" + std::to_string(line) + "] out of range";
        }
        // The loops stop once why is filled, so the first bad dish is reported with its place, as
        // in foodProductionListList[1].foodProductionList[0]: productionLevel out of range.
        for (size_t line = 0; line < foodProductionListList.size() && why.empty(); ++line) {
            const auto& list = foodProductionListList[line].foodProductionList;
            for (size_t i = 0; i < list.size() && why.empty(); ++i) {
                std::string dishWhy;
                if (!list[i].Validate(&dishWhy))
                    why = "foodProductionListList[" + std::to_string(line) + "].foodProductionList[" +
                          std::to_string(i) + "]: " + dishWhy;
            }
        }
    }
    if (!why.empty() && error) *error = why;
    return why.empty();
}
