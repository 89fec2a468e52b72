#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/SaveGame.h"
#include "state/WarehouseManager.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace save_test {

// A game manager outside any scene, holding the saved managers as the first loading makes them,
// in a fresh data folder with empty preferences and a fixed clock.
class SaveGameTest : public engine::test::TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 3, 1, 12));
        GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
        SaveGame::unreadableAutosaves.clear();
        SaveGame::requests.clear();
        gm = std::make_unique<GameManager>();
        GameManager::instance = gm.get();
        NewGame(*gm);
        // Played for a while: the first autosave passes the 3-second guard.
        gm->playerData->sessionPlayTimeHP = 10;
    }
    void TearDown() override {
        GameManager::instance = nullptr;
        gm.reset();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Clock::Reset();
        TempDataFolderTest::TearDown();
    }

    // The new game of the first loading's steps 1 to 8 and of the game manager's start-up.
    static void NewGame(GameManager& g) {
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

    // Advances the session play time so that the 3-second guard lets the next autosave through.
    void PlaySeconds(double s) { gm->playerData->sessionPlayTimeHP += s; }

    // A save file's lines; empty when it cannot be read.
    static std::vector<std::string> Lines(int slot) {
        auto lines = engine::DataFolder::ReadLines(SaveGame::FileName(slot));
        return lines ? *lines : std::vector<std::string>{};
    }
    // Writes lines as a slot's file, each ended by a line feed.
    static void WriteLines(int slot, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        ASSERT_TRUE(engine::DataFolder::WriteText(SaveGame::FileName(slot), text));
    }
    static int Preference() {
        return engine::PreferenceStore::Instance().GetInt(SaveGame::SLOT_PREFERENCE, -1);
    }

    std::unique_ptr<GameManager> gm;
};

}  // namespace save_test
