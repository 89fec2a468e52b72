#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Json.h"
#include "state/RecipeData.h"
#include "state/RecordSerial.h"

// The production boost in force: a speed factor and the boost seconds left. The player record
// owns the boost; production takes it as an argument.
struct ProductionBoost {
    // Cooking speed factor: 2 to 4 while boost time is left, else 1.
    float multiplier = 1;
    // Boost seconds left while the multiplier is above 1, else 0.
    float timeLeft = 0;
};

// One dish in a production queue: waiting, cooking (productionRunning), ready (productionDone)
// and sold (productionSold), after which the queue removes it. All fields are saved.
class FoodProductionData {
public:
    // A multiplier that is not above 0 (or not a number) counts as 1, so that a damaged boost
    // never divides by zero.
    static float UsableMultiplier(float multiplier) { return multiplier > 0 ? multiplier : 1.0f; }
    // Remaining real seconds at the boost multiplier: productionTime / multiplier.
    float GetProductionTime(float multiplier) const { return productionTime / UsableMultiplier(multiplier); }
    // Cooks for f real seconds: productionTime -= multiplier * f.
    void ReduceProductionTime(float f, float multiplier) {
        productionTime -= UsableMultiplier(multiplier) * f;
    }
    // Sets the remaining unboosted seconds.
    void SetProductionTime(float f) { productionTime = f; }
    // The dish starts cooking; the tutorials hear of it.
    void StartProduction();

    // Checks a loaded dish: its recipe state, productionLevel 0..19 (it indexes the price table)
    // and finite times. False with the reason in error (if given); writes no log line.
    bool Validate(std::string* error = nullptr) const;

    // The recipe; saved with the recipe's saved fields, the definition is restored on loading.
    RecipeData recipeData;
    // The dish is cooking now.
    bool productionRunning = false;
    // The dish is finished and waits for a customer.
    bool productionDone = false;
    // The dish is sold and waits to be removed from the queue.
    bool productionSold = false;
    // Recipe level when the dish was queued (or the recipe last upgraded); sets the sale price.
    int productionLevel = 0;
    // Remaining cooking time in unboosted seconds.
    float productionTime = 0;
    // Seconds before a just-finished dish can leave the queue (0.5 after finishing).
    float delayTimer = 0;
    // Tells this dish apart from every other of the run (not saved); copies keep it.
    uint64_t serial = NextRecordSerial();

    QUORBEL_JSON_FIELDS(recipeData, productionRunning, productionDone, productionSold, productionLevel,
                        productionTime, delayTimer)
};
