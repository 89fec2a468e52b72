// Loading a slot's file and installing its managers in the game manager.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "hud/HUDManager.h"
#include "state/CraftingManager.h"
#include "state/FoodProductionManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/SaveGame.h"
#include "state/SaveGameSection.h"
#include "state/WarehouseManager.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

SaveGame::Managers::Managers() = default;
SaveGame::Managers::~Managers() = default;
SaveGame::Managers::Managers(Managers&&) noexcept = default;
SaveGame::Managers& SaveGame::Managers::operator=(Managers&&) noexcept = default;

namespace {

// Exchanges the nine saved managers of the game manager with those of the set.
void Exchange(GameManager& gm, SaveGame::Managers& m) {
    std::swap(gm.warehouseManager, m.warehouseManager);
    std::swap(gm.recipeManager, m.recipeManager);
    std::swap(gm.playerData, m.playerData);
    std::swap(gm.weaponManager, m.weaponManager);
    std::swap(gm.foodProductionManager, m.foodProductionManager);
    std::swap(gm.levelProgressManager, m.levelProgressManager);
    std::swap(gm.tutorialManager, m.tutorialManager);
    std::swap(gm.hintManager, m.hintManager);
    std::swap(gm.craftingManager, m.craftingManager);
}

bool IsAutosaveFile(int file) {
    return file == SaveGame::AUTOSAVE || file == SaveGame::AUTOSAVE_SLOT_2 ||
           file == SaveGame::AUTOSAVE_SLOT_3;
}

}  // namespace

bool SaveGame::Load(int slot) {
    if (!GameManager::instance) return false;
    if (slot < 0 || slot > LAST_SLOT) {
        engine::Log::Error("Savegame loading failed, no slot " + std::to_string(slot));
        return false;
    }
    if (slot != AUTOSAVE) return LoadFile(slot);
    // The named file, then the autosave before it: from 4 the order is 4, 2, 0. Without a valid
    // preference the rotation's order says nothing, and the files' own times decide.
    const std::optional<int> named = NamedAutosaveFile();
    const std::vector<int> order =
        named ? std::vector<int>{*named, (*named + 4) % 6, (*named + 2) % 6} : ReadableAutosavesNewestFirst();
    for (const int file : order) {
        if (!LoadFile(file)) continue;
        // The next autosave follows the file loaded: after an older one it replaces the newer one
        // that failed.
        if (named != file) {
            engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
            prefs.SetInt(SLOT_PREFERENCE, file);
            prefs.Save();
        }
        return true;
    }
    return false;
}

SaveGame::ReadResult SaveGame::ReadSlotFile(int file) {
    const std::string name = FileName(file);
    ReadResult result;
    if (!engine::DataFolder::Exists(name)) return result;
    std::error_code ec;
    const auto size = std::filesystem::file_size(engine::DataFolder::FullPath(name), ec);
    if (!ec && size > MAX_FILE_SIZE) {
        result.failure = "File read failed : " + name + " holds " + std::to_string(size) + " bytes";
        return result;
    }
    // Only a regular file is read, without blocking; the data folder logs a failure itself.
    const auto lines = engine::DataFolder::ReadLines(name);
    if (!lines) return result;
    result = ReadFile(*lines);
    if (!result.managers && !result.failure.empty()) result.failure += " [" + name + "]";
    return result;
}

bool SaveGame::LoadFile(int file) {
    ReadResult read = ReadSlotFile(file);
    if (!read.managers) {
        if (!read.failure.empty()) engine::Log::Error(read.failure);
        return false;
    }
    const std::string name = FileName(file);
    std::string why;
    if (!Install(*GameManager::instance, std::move(*read.managers), why)) {
        engine::Log::Error("Error initilalising save game : " + why + " [" + name + "]");
        return false;
    }
    engine::Log::Info("Save game loaded : " + name);
    return true;
}

std::optional<int> SaveGame::NamedAutosaveFile() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (!prefs.HasKey(SLOT_PREFERENCE)) return std::nullopt;
    const int file = prefs.GetInt(SLOT_PREFERENCE, AUTOSAVE);
    return IsAutosaveFile(file) ? std::optional<int>(file) : std::nullopt;
}

int SaveGame::CurrentAutosaveFile() {
    if (const std::optional<int> named = NamedAutosaveFile()) return *named;
    const std::vector<int> newest = ReadableAutosavesNewestFirst();
    return newest.empty() ? AUTOSAVE : newest.front();
}

std::vector<int> SaveGame::ReadableAutosavesNewestFirst() {
    struct Readable {
        int file;
        int64_t lastSavegameTime;
        std::filesystem::file_time_type modified;
    };
    std::vector<Readable> readable;
    for (const int file : {AUTOSAVE, AUTOSAVE_SLOT_2, AUTOSAVE_SLOT_3}) {
        const ReadResult read = ReadSlotFile(file);
        if (!read.managers) {
            if (!read.failure.empty()) engine::Log::Error(read.failure);
            continue;
        }
        std::error_code ec;
        const auto modified =
            std::filesystem::last_write_time(engine::DataFolder::FullPath(FileName(file)), ec);
        readable.push_back({file, read.managers->playerData->lastSavegameTime,
                            ec ? std::filesystem::file_time_type::min() : modified});
    }
    std::stable_sort(readable.begin(), readable.end(), [](const Readable& a, const Readable& b) {
        if (a.lastSavegameTime != b.lastSavegameTime) return a.lastSavegameTime > b.lastSavegameTime;
        return a.modified > b.modified;
    });
    std::vector<int> files;
    for (const Readable& r : readable) files.push_back(r.file);
    return files;
}

bool SaveGame::Install(GameManager& gm, Managers loaded, std::string& why) {
    // The loaded managers go in tentatively, so that post-loading sees them where the rest of
    // the game looks (food production looks up the recipes, crafting reads the stars); `loaded`
    // keeps the running game's managers until every step has worked.
    Exchange(gm, loaded);
    Managers& previous = loaded;
    if (!gm.tutorialManager) {
        gm.tutorialManager = std::make_unique<TutorialManager>();
        gm.tutorialManager->InitTutorialManager();
    }
    if (!gm.hintManager) {
        gm.hintManager = std::make_unique<HintManager>();
        gm.hintManager->Init();
    }
    if (!gm.craftingManager) {
        gm.craftingManager = std::make_unique<CraftingManager>();
        gm.craftingManager->Init();
    }

    // Recipes before food production, which looks them up.
    const struct {
        bool ok;
        const char* name;
    } steps[] = {
        {SaveGameSection::PostLoad(*gm.weaponManager), "WeaponManager"},
        {SaveGameSection::PostLoad(*gm.warehouseManager), "WarehouseManager"},
        {SaveGameSection::PostLoad(*gm.recipeManager), "RecipeManager"},
        {SaveGameSection::PostLoad(*gm.foodProductionManager), "FoodProductionManager"},
        {SaveGameSection::PostLoad(*gm.levelProgressManager), "LevelProgressManager"},
        {SaveGameSection::PostLoad(*gm.tutorialManager), "TutorialManager"},
        {SaveGameSection::PostLoad(*gm.playerData), "PlayerData"},
        {SaveGameSection::PostLoad(*gm.hintManager), "HintManager"},
        {SaveGameSection::PostLoad(*gm.craftingManager), "CraftingManager"},
    };
    for (const auto& step : steps) {
        if (step.ok) continue;
        why = std::string(step.name) + " could not be rebuilt";
        // The running game's managers go back; the loaded ones are dropped with `loaded`.
        Exchange(gm, previous);
        return false;
    }

    if (previous.playerData) previous.playerData->Dispose();
    if (GameEventManager* bus = GameEventManager::instance) bus->Clear();
    gm.playerData->CleanUpAfterPrepareJSON();
    gm.tutorialManager->CleanUpAfterPrepareJSON();
    if (HUDManager* hud = gm.hudManager.Get()) {
        hud->playerData = gm.playerData.get();
        hud->visualCash = gm.playerData->cash;
        hud->visualCrystals = gm.playerData->crystals;
        hud->visualTotalStarsCollected = gm.playerData->totalStarsCollected;
        hud->ForceRefresh();
    }
    // Held still until the caller has finished with the load.
    gm.isPaused = 1;
    // Closes an open settings overlay and an open confirm dialog.
    if (GameEventManager* bus = GameEventManager::instance) {
        bus->SendEvent(GameEventManager::EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                       InputControlManager::CONFIG_SELECTION_Z);
        bus->SendEvent(GameEventManager::EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                       InputControlManager::CONFIRM_SELECTION_Z);
    }
    return true;
}
