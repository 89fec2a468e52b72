// Writing the game manager's state into a slot's file, and the slot utilities.

#include "state/SaveGame.h"

#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/ServerConfig.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

// Seconds of session play at least between two ordinary autosaves.
constexpr double AUTOSAVE_MIN_INTERVAL = 3.0;
// The step of the start-up loading that reads the autosave.
constexpr int AUTOSAVE_LOAD_STEP = 13;

// The start-up loading has read the autosave (or found none). Before that the managers are a
// new game's, made only to be replaced; saving them would put a new game in front of the file
// about to be loaded.
bool StartupLoadDone(const GameManager& gm) {
    if (!gm.isLoading) return true;
    switch (gm.loadingState) {
        case GameManager::LoadingState::INTRO:
            return false;
        case GameManager::LoadingState::INITIAL:
            return gm.loadingStep >= AUTOSAVE_LOAD_STEP;
        case GameManager::LoadingState::NONE:
        case GameManager::LoadingState::LEVEL:
        case GameManager::LoadingState::WORLD:
        case GameManager::LoadingState::SAVEGAME:
        case GameManager::LoadingState::RESTART:
            return true;
    }
    return true;
}

// The player record's autosave stamps, kept to be put back when the save fails.
struct AutosaveStamps {
    double lastAutosaveUsedGameTimeHD = 0;
    int64_t lastSavegameTime = 0;
    bool requestFasterAutosaveOnCityTab = false;

    static AutosaveStamps Of(const PlayerData& pd) {
        return {pd.lastAutosaveUsedGameTimeHD, pd.lastSavegameTime, pd.requestFasterAutosaveOnCityTab};
    }
    void RestoreTo(PlayerData& pd) const {
        pd.lastAutosaveUsedGameTimeHD = lastAutosaveUsedGameTimeHD;
        pd.lastSavegameTime = lastSavegameTime;
        pd.requestFasterAutosaveOnCityTab = requestFasterAutosaveOnCityTab;
    }
};

}  // namespace

bool SaveGame::Save(int slot, bool forcePushSavegame) {
    requests.push_back({slot, forcePushSavegame, false});
    return SaveGameState(slot, forcePushSavegame,
                         forcePushSavegame ? AutosaveKind::FORCED : AutosaveKind::ORDINARY);
}

bool SaveGame::SaveOnLeave(int slot) {
    requests.push_back({slot, false, true});
    return SaveGameState(slot, false, AutosaveKind::PAUSE_OR_EXIT);
}

bool SaveGame::SaveGameState(int slot, bool forcePushSavegame, AutosaveKind kind) {
    GameManager* gm = GameManager::instance;
    if (!gm) return false;
    if (slot < 0 || slot > LAST_SLOT) {
        engine::Log::Error("Save game failed: no slot " + std::to_string(slot));
        return false;
    }
    const bool autosave = slot == AUTOSAVE;
    PlayerData* pd = gm->playerData.get();
    if (autosave) {
        if (!StartupLoadDone(*gm)) return false;
        if (kind == AutosaveKind::ORDINARY &&
            (gm->isLoading ||
             (pd && pd->sessionPlayTimeHP - pd->lastAutosaveUsedGameTimeHD < AUTOSAVE_MIN_INTERVAL)))
            return false;
    }
    // An autosave goes to the file after the newest; should that one be blocked (a folder or a
    // damaged file that cannot be set aside, a failed write), to the one after it, so that
    // the slot does not stay dead. The newest file is never the target.
    std::vector<int> targets{slot};
    if (autosave) {
        const int first = (CurrentAutosaveFile() + 2) % 6;
        targets = {first, (first + 2) % 6};
    }

    AutosaveStamps stamps;
    if (pd) stamps = AutosaveStamps::Of(*pd);
    const auto fail = [&]() {
        if (autosave && pd) stamps.RestoreTo(*pd);
        return false;
    };
    if (autosave && pd) {
        pd->lastAutosaveUsedGameTimeHD = pd->sessionPlayTimeHP;
        pd->lastSavegameTime = GameManager::Now();
        pd->requestFasterAutosaveOnCityTab = false;
    }

    // Recipes have nothing to prepare. The tutorials go first: a lesson's end may change the
    // player record.
    if (gm->tutorialManager) gm->tutorialManager->PrepareSaveGame();
    if (pd) pd->PrepareSaveGame();
    if (gm->warehouseManager) gm->warehouseManager->PrepareSaveGame();
    if (gm->weaponManager) gm->weaponManager->PrepareSaveGame();
    if (gm->foodProductionManager) gm->foodProductionManager->PrepareSaveGame();
    if (gm->levelProgressManager) gm->levelProgressManager->PrepareSaveGame();
    if (gm->hintManager) gm->hintManager->PrepareSaveGame();
    if (gm->craftingManager) gm->craftingManager->PrepareSaveGame();

    const Sections sections =
        Serialise(gm->warehouseManager.get(), gm->recipeManager.get(), pd, gm->weaponManager.get(),
                  gm->foodProductionManager.get(), gm->levelProgressManager.get(), gm->tutorialManager.get(),
                  gm->hintManager.get(), gm->craftingManager.get());
    if (pd) pd->CleanUpAfterPrepareJSON();
    if (gm->tutorialManager) gm->tutorialManager->CleanUpAfterPrepareJSON();

    // A file without one of the sections a load requires could never be loaded again, and it
    // would become the newest autosave: it is not written.
    const struct {
        const std::string* json;
        const char* name;
    } required[] = {
        {&sections.jsonWarehouse, "WarehouseManager"}, {&sections.jsonRecipe, "RecipeManager"},
        {&sections.jsonPlayerData, "PlayerData"},      {&sections.jsonWeapon, "WeaponManager"},
        {&sections.jsonFood, "FoodProductionManager"}, {&sections.jsonLevel, "LevelProgressManager"}};
    for (const auto& r : required) {
        if (r.json->empty()) {
            engine::Log::Error(std::string("Save game failed: ") + r.name + " has no data");
            return fail();
        }
    }
    if (sections.jsonTutorial.empty() || sections.jsonHints.empty() || sections.jsonCraft.empty())
        engine::Log::Info("WARNING: JSON IS LENGTH = 0!");

    const engine::Expected<std::string> text = EncodeFile(sections);
    if (!text) {
        engine::Log::Error("Save game failed: " + text.Error());
        return fail();
    }
    int target = -1;
    for (std::size_t i = 0; i < targets.size() && target < 0; ++i) {
        if (i > 0)
            engine::Log::Error("Save game failed: " + FileName(targets[i - 1]) +
                               " cannot be written; the autosave goes to " + FileName(targets[i]));
        if (autosave && !ClearAutosaveTarget(targets[i])) continue;
        // Written to a temporary file, synced and renamed over the target; the data folder logs a
        // failure itself.
        if (engine::DataFolder::WriteText(FileName(targets[i]), *text)) target = targets[i];
    }
    if (target < 0) {
        if (autosave) engine::Log::Error("Save game failed: no autosave file can be written");
        return fail();
    }

    if (autosave) {
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        const bool had = prefs.HasKey(SLOT_PREFERENCE);
        const int before = prefs.GetInt(SLOT_PREFERENCE, 0);
        prefs.SetInt(SLOT_PREFERENCE, target);
        if (!prefs.Save()) {
            // The store has logged why; the preference keeps naming the previous file.
            if (had) {
                prefs.SetInt(SLOT_PREFERENCE, before);
            } else {
                prefs.DeleteKey(SLOT_PREFERENCE);
            }
            return fail();
        }
        if (gm->firebaseDataReceived && gm->serverConfig && pd)
            gm->serverConfig->UploadSavegameIfDue(*pd, forcePushSavegame, FileName(target));
    }
    return true;
}

bool SaveGame::ClearAutosaveTarget(int file) {
    const std::string name = FileName(file);
    if (!engine::DataFolder::Exists(name)) return true;
    // The oldest autosave, which the rotation replaces, as long as it reads as a save.
    const ReadResult read = ReadSlotFile(file);
    if (read.managers) return true;
    // The data folder logs a failure.
    const std::optional<std::string> aside = engine::DataFolder::MoveAside(name);
    if (!aside) return false;
    engine::Log::Info("Unreadable save game " + name + " kept as " + *aside +
                      (read.failure.empty() ? std::string() : ": " + read.failure));
    return true;
}

bool SaveGame::LoadBackupFromFirebase() {
    GameManager* gm = GameManager::instance;
    if (!gm) return false;
    gm->Pause();
    if (gm->serverConfig) {
        gm->serverConfig->DownloadSavegame();
    } else {
        gm->OnCloudBackupFailed();
    }
    return true;
}

// --- files ---

bool SaveGame::Exists(int slot) { return engine::DataFolder::Exists(FileName(slot)); }

void SaveGame::Delete(int slot) {
    if (Exists(slot)) engine::DataFolder::Delete(FileName(slot));
}

int SaveGame::GetCloudsaveSGR() {
    const ReadResult read = ReadSlotFile(AUTOSAVE_BACKUP_FIREBASE);
    if (!read.managers) {
        if (!read.failure.empty()) engine::Log::Error(read.failure);
        return 0;
    }
    return read.managers->playerData->restarts;
}
