#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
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
#include "tests/state/NewGameSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace save_test {

// Line indices of the sections (line number minus one).
constexpr int WAREHOUSE = 1, PLAYER = 3, WEAPONS = 4, FOOD = 5, LEVELS = 6, TUTORIAL = 7, HINTS = 8;

// One section of a file's lines as JSON.
inline nlohmann::ordered_json Section(const std::vector<std::string>& lines, int index) {
    const auto mode = index == PLAYER ? SaveGame::CryptMode::CRYPT : SaveGame::CryptMode::COMPRESS;
    return nlohmann::ordered_json::parse(*SaveGame::Decrypt(lines[static_cast<std::size_t>(index)], mode));
}

// Replaces one section by the JSON text, encoded as its line is.
inline void SetSection(std::vector<std::string>& lines, int index, const std::string& json) {
    const auto mode = index == PLAYER ? SaveGame::CryptMode::CRYPT : SaveGame::CryptMode::COMPRESS;
    lines[static_cast<std::size_t>(index)] = *SaveGame::Crypt(json, mode);
}

// Changes one section's JSON in place.
inline void Edit(std::vector<std::string>& lines, int index,
                 const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json j = Section(lines, index);
    change(j);
    SetSection(lines, index, j.dump());
}

// depth arrays, one inside the other.
inline std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The section's text with an unknown member nesting a hundred thousand arrays deep in front of
// its own members.
inline std::string WithDeepMember(const nlohmann::ordered_json& section) {
    return "{\"x\":" + Nested(100000) + "," + section.dump().substr(1);
}

// A game manager outside any scene, holding the saved managers as the first loading makes them,
// in a fresh data folder with empty preferences and a fixed clock.
class SaveGameTest : public engine::test::TempDataFolderTest {
protected:
    void SetUp() override {
        TempDataFolderTest::SetUp();
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 3, 1, 12));
        GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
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
    static void NewGame(GameManager& g) { MakeNewGame(g); }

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
