/*
 * Starts a dish cooking and checks a loaded dish, reporting the first failure and leaving error
 * untouched when there is none.
 */
#include "state/FoodProductionData.h"

#include <cmath>

#include "state/EconomyHub.h"
#include "tutorial/TutorialManager.h"

void FoodProductionData::StartProduction() {
    productionRunning = true;
    if (TutorialManager* tm = EconomyHub::Tutorials()) tm->OnFoodProductionStarted();
}

bool FoodProductionData::Validate(std::string* error) const {
    std::string why;
    if (!recipeData.Validate(&why)) {
        why = "recipeData: " + why;
    } else if (productionLevel < 0 || productionLevel >= RecipeData::MAX_LEVEL) {
        why = "productionLevel out of range";
    } else if (!std::isfinite(productionTime) || !std::isfinite(delayTimer)) {
        // A cooking time that is not a number never compares as <= 0, so the dish would never
        // finish and would block its line.
        why = "time is not a finite number";
    }
    if (!why.empty() && error) *error = why;
    return why.empty();
}
