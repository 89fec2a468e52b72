#pragma once

// A returning player's data folder for the end-to-end runs: a new game saved after the tutorial
// has taught selling (area 1 is open). Run in a child process: it sets the engine's singletons up
// for itself.

#include <string>

#include "core/GameManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "state/SaveGame.h"
#include "tests/state/SaveGameTestSupport.h"
#include "tutorial/TutorialManager.h"

namespace e2e {

inline int MakeSoldFirstDishesSave(const std::string& dataDir) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore::Instance().Load();
    engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 3, 1, 11));
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    gm.tutorialManager->tutorialQuestsSolved.push_back(TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD);
    // Ten seconds played: past the guard that holds back an autosave right after the last one.
    gm.playerData->sessionPlayTimeHP += 10;
    const bool saved = SaveGame::Save(SaveGame::AUTOSAVE);
    GameManager::instance = nullptr;
    return saved ? 0 : 1;
}

}  // namespace e2e
