#pragma once

// The new game the first loading makes, for tests and fuzz targets that hold a game manager
// outside any scene. Free of GoogleTest, so that the fuzz targets can use it too.

#include <memory>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace save_test {

// The new game of the first loading's steps 1 to 8 and of the game manager's start-up.
inline void MakeNewGame(GameManager& g) {
    g.playerData = std::make_unique<PlayerData>();
    g.playerData->Create(false);
    g.hintManager = std::make_unique<HintManager>();
    g.hintManager->Init();
    g.recipeManager = std::make_unique<RecipeManager>();
    g.recipeManager->Init();
    g.foodProductionManager = std::make_unique<FoodProductionManager>();
    g.foodProductionManager->Init();
    g.warehouseManager = std::make_unique<WarehouseManager>();
    g.warehouseManager->Init();
    g.warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::FLESH_1, 100));
    g.levelDataManager = std::make_unique<LevelDataManager>();
    g.levelDataManager->Init();
    g.levelProgressManager = std::make_unique<LevelProgressManager>();
    g.levelProgressManager->Init();
    g.weaponManager = std::make_unique<WeaponManager>();
    g.weaponManager->Init();
    g.craftingManager = std::make_unique<CraftingManager>();
    g.craftingManager->Init();
    g.tutorialManager = std::make_unique<TutorialManager>();
    g.tutorialManager->InitTutorialManager();
}

}  // namespace save_test
