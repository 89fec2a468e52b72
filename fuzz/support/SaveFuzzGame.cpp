/*
 * Holds one game in memory, feeds it save files and judges each load by whether the game's manager
 * objects were replaced. The constructor prepares folder, preferences, clock and components, makes
 * a new game, derives two saves from it and ends by loading the older one. Check and CheckDownload
 * then compare the current managers with the addresses in known. After a load that succeeded, both
 * go through RestoreOlderAutosave, which loads the older save and records the addresses anew for
 * the next input.
 */
#include "fuzz/support/SaveFuzzGame.h"

#include <cstdlib>
#include <optional>

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/services/CloudService.h"
#include "state/ServerConfig.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "state/SaveGame.h"
#include "state/SaveKey.h"
#include "tests/state/NewGameSupport.h"

namespace fuzz {

namespace {

using engine::DataFolder;

// The amounts must differ: RestoreOlderAutosave recognises the older save by its 111, so a load
// that brought in the newer save's 222 fails there.
constexpr int64_t OLDER_CASH = 111;
constexpr int64_t NEWER_CASH = 222;

const std::string OLDER = SaveGame::FileName(SaveGame::AUTOSAVE);
const std::string TESTED = SaveGame::FileName(SaveGame::AUTOSAVE_SLOT_2);

// A save of the game manager's state with this cash, as the file's text.
std::string SaveWithCash(GameManager& gm, int64_t cash, int64_t savedAt) {
    // Cash and time stay changed in the live game after the call; the constructor's closing load
    // replaces that state.
    gm.playerData->cash = cash;
    gm.playerData->lastSavegameTime = savedAt;
    const std::string scratch = SaveGame::FileName(SaveGame::AUTOSAVE_RESET);
    Expect(SaveGame::Save(SaveGame::AUTOSAVE_RESET), "the new game cannot be saved");
    const std::optional<std::string> text = DataFolder::ReadText(scratch);
    // The deletion is part of the check: it runs only once the text was read, and it keeps the
    // go-between file from staying in the folder.
    Expect(text.has_value() && DataFolder::Delete(scratch), "the new game's save cannot be read back");
    return *text;
}

}  // namespace

SaveFuzzGame& SaveFuzzGame::Get() {
    static SaveFuzzGame game;
    return game;
}

SaveFuzzGame::SaveFuzzGame() {
    QuietLog();
    // Seeds are enciphered with the built-in key.
    unsetenv(SaveKey::ENVIRONMENT_VARIABLE);
    DataFolder::SetRoot(MakeScratchFolder("save"));
    engine::PreferenceStore::Instance().DeleteAll();
    // Noon on 1 March 2025, later than both save times below, so neither save lies in the future.
    engine::Clock::SetFixed(engine::Clock::TicksOf(2025, 3, 1, 12));
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;

    // The main loop's load of a downloaded backup opens the loading screen or a notice.
    engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Screen::SetSize(1280, 720);

    gm = std::make_unique<GameManager>();
    // A borrowed pointer; gm keeps the ownership. It is set before the new game is made.
    GameManager::instance = gm.get();
    save_test::MakeNewGame(*gm);
    gm->serverConfig = std::make_unique<ServerConfig>();
    const int64_t earlier = engine::Clock::TicksOf(2025, 2, 1) - engine::Clock::UNIX_EPOCH_TICKS;
    const int64_t later = engine::Clock::TicksOf(2025, 2, 2) - engine::Clock::UNIX_EPOCH_TICKS;
    // The newer text is kept only as lines and never written to a slot here; the older one becomes
    // file 0.
    validLines = engine::SplitLines(SaveWithCash(*gm, NEWER_CASH, later));
    Expect(DataFolder::WriteText(OLDER, SaveWithCash(*gm, OLDER_CASH, earlier)),
           "the older autosave cannot be written");
    // Has to come last: it fills known for the first time, and the managers made above are not the
    // ones the load leaves behind.
    RestoreOlderAutosave();
}

// Plain addresses in a fixed order, so comparing two lists tests identity and not content: one
// replaced manager makes them unequal. A manager missing from this list would be replaced
// unnoticed.
std::vector<const void*> SaveFuzzGame::Managers() const {
    const GameManager& g = *gm;
    return {g.warehouseManager.get(), g.recipeManager.get(),         g.playerData.get(),
            g.weaponManager.get(),    g.foodProductionManager.get(), g.levelProgressManager.get(),
            g.tutorialManager.get(),  g.hintManager.get(),           g.craftingManager.get()};
}

void SaveFuzzGame::RestoreOlderAutosave() {
    // Named by the preference, file 0 is the first the autosave's loading tries.
    engine::PreferenceStore::Instance().SetInt(SaveGame::SLOT_PREFERENCE, SaveGame::AUTOSAVE);
    Expect(SaveGame::Load(SaveGame::AUTOSAVE) && gm->playerData->cash == OLDER_CASH,
           "the older autosave does not load");
    // Loading installs new objects, so addresses recorded before it would make the next failed
    // input look like a replacement.
    known = Managers();
}

bool SaveFuzzGame::Check(std::string_view file) {
    Expect(DataFolder::WriteText(TESTED, file), "the file cannot be written");
    if (SaveGame::Load(SaveGame::AUTOSAVE_SLOT_2)) {
        RestoreOlderAutosave();
        return true;
    }
    // Reached only after a failed load, when known still describes the running game.
    Expect(Managers() == known, "a file that failed to load replaced part of the game");
    // If the lines cannot be read there is nothing to parse, and the check passes.
    const std::optional<std::vector<std::string>> lines = DataFolder::ReadLines(TESTED);
    Expect(!lines || !SaveGame::ReadFile(*lines).managers,
           "a file that failed to load reads as a save: the next autosave would replace it");
    return false;
}

bool SaveFuzzGame::CheckDownload(std::string_view bytes) {
    // Starts the count at 0, whatever the previous input left, and takes one pause, as a download
    // does; the pending load has to bring it back to 0.
    gm->isPaused = 0;
    gm->Pause();
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    Expect(gm->serverConfig->OnSavegameDownloaded({}, data) && gm->triggerLoadSaveGame,
           "a downloaded backup was not handed to the main loop");
    gm->RunPendingSaveGameLoad();
    Expect(!gm->triggerLoadSaveGame, "the backup's load is still pending");
    Expect(gm->isPaused == 0, "the game stays held paused after the backup's load");
    // A backup that failed to load is reported and has replaced nothing; one that loaded is not.
    const bool failed = gm->backupFailureNoticePending;
    // Just two of the four combinations pass: reported failed with the same managers, or not
    // reported with other ones. Both flags are read before the reset below clears the notice.
    const bool loaded = Managers() != known;
    Expect(failed != loaded, failed ? "a backup that failed to load replaced part of the game"
                                    : "a backup that was reported loaded left the game as it was");
    // The next input starts from the same game: no loading state, no screens, the older autosave.
    gm->isLoading = false;
    gm->loadingState = GameManager::LoadingState::NONE;
    gm->loadingScreen = {};
    gm->backupFailureNoticePending = false;
    engine::Scene::Get().Clear();
    // After a failure the managers are still those in known, so the reload is needed only after a
    // success.
    if (loaded) RestoreOlderAutosave();
    return loaded;
}

}  // namespace fuzz
