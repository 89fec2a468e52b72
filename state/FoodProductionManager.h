#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "state/FoodProductionData.h"

class RecipeManager;

// The queues of the two production buildings (line 0: PRODUCTION_1, line 1: PRODUCTION_2).
// Dishes cook one after another in queue order, wait for a customer when done, and leave the
// queue once sold. Time away is settled by StartOfflineSimulation. Line arguments are 0 or 1;
// any other line is treated as an empty line with no slots.
//
// The forms that take a ProductionBoost are the rules; the plain forms pass the player's boost.
class FoodProductionManager {
public:
    // The queue of one line.
    struct FoodProductionListWrapper {
        // The dishes in queue order.
        std::vector<FoodProductionData> foodProductionList;

        QUORBEL_JSON_FIELDS(foodProductionList)
    };

    // Number of production lines.
    static constexpr int LINE_COUNT = 2;
    // Seconds a finished dish stays before it may leave the queue.
    static constexpr float FINISH_DELAY = 0.5f;
    // Largest queue capacity of a line (the player record's MAX_PRODUCTION_CAPACITY).
    static constexpr int MAX_STORAGE_SLOTS = 40;

    // --- life cycle ---
    // A new game: two empty queues with capacities 2 and 3.
    void Init();
    // The per-line totals and offline values become zeros.
    void InitDataStructure();

    // --- per frame ---
    // Cooks both queues by dt seconds (not clamped), removes sold dishes whose delay has run out,
    // starts the next waiting dish, refreshes the totals and shows the offline takings over the
    // line's building once the map may show them. Runs whenever no loading state runs.
    void Update(float dt);
    void Update(float dt, ProductionBoost boost);

    // --- queue ---
    // Appends a dish of rd at rd's level to line listID's queue; checks nothing (the screen has
    // checked the ingredients and the free slot).
    void AddFoodProduction(const RecipeData& rd, int listID);
    // Sells the first ready dish of line pID: its price goes to the player's cash, and outside
    // missions a cash sound plays. Returns the price, or 0 when no dish is ready.
    int SellNextFood(int pID);
    // Some dish of the line is done and not sold.
    bool IsFoodReadyForSale(int pID) const;
    // Dishes of the line that are not sold (waiting, cooking or ready).
    int GetFoodCount(int pID) const;
    // Dishes of the line that are done and not sold.
    int GetFoodReadyCount(int pID) const;
    // After rd's level was raised: its dishes take the new level's price and time (a cooking dish
    // keeps the share of its time that remains).
    void UpdateRecipe(const RecipeData& rd);
    // The queue of line bID is shorter than its capacity (sold dishes still count).
    bool IsProductionSlotAvailable(int bID) const;
    // Capacity minus queue length.
    int GetProductionSlotsAvailable(int bID) const;
    // Remaining real seconds and sale value of the unfinished dishes, as of the last Update.
    float GetTotalProductionTime(int listID) const;
    int64_t GetTotalProductionValue(int listID) const;
    // Crystals to finish the line at once: unboosted seconds left / 300, rounded up.
    int GetTotalProductionCrystalCosts(int listID) const;
    int GetTotalProductionCrystalCosts(int listID, float multiplier) const;
    // The same from the queue as it stands now, not as of the last Update: what finishing costs at
    // the moment it is paid (0 right after the line was finished).
    int GetFinishCrystalCostsNow(int listID) const;
    // Every dish of the line gets time 0; they finish one per frame in the following Updates.
    void FinishTotalFoodProduction(int listID);

    // --- time away ---
    // Cooks and sells what ds seconds allow on each line, each line with the whole ds and its
    // own copy of the boost time; sold dishes leave the queues at once. Stores each line's
    // takings in offlineSimulationValue and returns their sum; the cash itself is booked by the
    // caller.
    int64_t StartOfflineSimulation(float ds);
    int64_t StartOfflineSimulation(float ds, ProductionBoost boost);

    // --- saving ---
    // Nothing to prepare.
    void PrepareSaveGame() {}
    // Zeroes the totals and restores each dish's recipe definition from the recipe table, which
    // must have run its own PostLoadGame first. The plain form uses the game's recipe manager.
    void PostLoadGame();
    void PostLoadGame(const RecipeManager* rm);
    // Checks loaded data: exactly two lines and two capacities, capacities 0..40, every dish
    // valid. False with the reason in error (if given); writes no log line. The save-file
    // loader fails its attempt on false.
    bool Validate(std::string* error = nullptr) const;

    // The queues of line 0 and line 1; saved.
    std::vector<FoodProductionListWrapper> foodProductionListList =
        std::vector<FoodProductionListWrapper>(LINE_COUNT);
    // Queue capacity per line; {2, 3} for a new game, one more per bought slot up to 40; saved.
    std::vector<int> foodProductionStorageSlots{2, 3};
    // Per line: remaining real seconds of the unfinished dishes, refreshed by every Update.
    std::array<float, 2> totalProductionTime{};
    // Per line: sale value in cash of the unfinished dishes, refreshed by every Update.
    std::array<int64_t, 2> totalProductionValue{};
    // Per line: cash of the last offline simulation, waiting to be shown on the map.
    std::array<int64_t, 2> offlineSimulationValue{};

    QUORBEL_JSON_FIELDS(foodProductionListList, foodProductionStorageSlots)

private:
    // The queue of a line, or null for a line that does not exist.
    std::vector<FoodProductionData>* Line(int line);
    const std::vector<FoodProductionData>* Line(int line) const;
    // The capacity of a line, 0 for a line that does not exist.
    int Slots(int line) const;
    void UpdateLine(int line, float dt, float multiplier);
    // Hands the line's offline takings to its map building once the map may show them, then
    // clears them.
    void ShowOfflineSales(int line);
    int64_t SimulateLine(int line, float ds, ProductionBoost boost);
    // The player's boost now.
    static ProductionBoost CurrentBoost();
    // Bookkeeping of every sale: the tutorials and the player's dish tally.
    static void OnDishSold();
};
