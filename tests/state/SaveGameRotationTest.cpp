// Which file an autosave writes and a load reads: the rotation over files 0, 2 and 4, the
// fall-back to older files, the 3-second guard and its exceptions, and what a failed save leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "state/ServerConfig.h"
#include "tests/state/SaveGameTestSupport.h"

using engine::DataFolder;
using engine::Log;
using engine::PreferenceStore;
using save_test::SaveGameTest;
using LoadingState = GameManager::LoadingState;

namespace {

// Runs saves and loads against files in a data folder and judges them by what can be seen
// afterwards: the returned bool, the preference that names the current autosave file, the cash
// value that marks a file, and the log. The helpers set up a known set of files and a known
// preference, then a test plays some seconds so that the guard lets an ordinary autosave through.
// Preference and player data carry over from one save or load to the next within a test, so the
// order of steps matters. The last test needs no files and checks the upload rule by itself.
class SaveGameRotationTest : public SaveGameTest {
protected:
    // Writes a valid autosave file whose player record holds `cash`.
    void WriteAutosave(int file, int64_t cash) {
        gm->playerData->cash = cash;
        // Saves through the reset slot and renames the result, because a plain AUTOSAVE would pick
        // its own file and move the preference. A failed ASSERT here leaves this helper but not
        // the calling test.
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
        ASSERT_TRUE(
            DataFolder::Rename(SaveGame::FileName(SaveGame::AUTOSAVE_RESET), SaveGame::FileName(file)));
    }
    // Replaces a file by one that cannot be read.
    static void Damage(int file) { WriteLines(file, {"4", "x", "x", "x", "x", "x", "x"}); }
    // Sets the value and writes it out at once, so the shared store and the file on disk agree
    // before a load starts.
    static void SetPreference(int file) {
        PreferenceStore::Instance().SetInt(SaveGame::SLOT_PREFERENCE, file);
        PreferenceStore::Instance().Save();
    }
    // The preference as the file on disk holds it.
    static int PreferenceOnDisk() {
        // A second store object filled from disk, so a value that was set in the shared instance
        // but not written out does not pass. The result is -1 when the key is absent.
        PreferenceStore disk;
        disk.Load();
        return disk.GetInt(SaveGame::SLOT_PREFERENCE, -1);
    }
};

TEST_F(SaveGameRotationTest, AutosavesGoToFilesTwoFourZeroInTurnAndThePreferenceFollows) {
    // With no preference yet the first autosave goes to file 2. Five saves cover the whole turn
    // and the step from 0 back to 2.
    for (const int expected : {2, 4, 0, 2, 4}) {
        // Five seconds is past the 3-second guard; without them the second save of the loop would
        // be held back.
        PlaySeconds(5);
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
        EXPECT_EQ(Preference(), expected);
        EXPECT_EQ(PreferenceOnDisk(), expected);
        EXPECT_TRUE(SaveGame::Exists(expected));
    }
    EXPECT_FALSE(SaveGame::Exists(1));
    EXPECT_FALSE(SaveGame::Exists(3));
    EXPECT_EQ(gm->playerData->saveGameCounter, 5);
}

TEST_F(SaveGameRotationTest, LoadTriesTheNamedFileThenTheTwoOlderOnes) {
    struct Case {
        int preference;
        int order[3];
    };
    // Each order walks back through the rotation 2, 4, 0. If 4 is the newest, 2 was written before
    // it and 0 before that.
    const Case cases[] = {{4, {4, 2, 0}}, {2, {2, 0, 4}}, {0, {0, 4, 2}}};
    for (const Case& c : cases) {
        // The cash value tells which file was loaded: 1002 can come from file 2 alone. All three
        // are written again for each case, since the case before left them damaged.
        for (const int file : {0, 2, 4}) WriteAutosave(file, 1000 + file);
        SetPreference(c.preference);
        // With the first n files of the order unreadable, the next one loads.
        for (int n = 0; n < 3; ++n) {
            // The damage adds up. For preference 4, the round n = 2 has files 4 and 2 unreadable,
            // so file 0 must load and give 1000.
            if (n > 0) Damage(c.order[n - 1]);
            // The load of the round before moved the preference to the file it found, so it is put
            // back; otherwise the search would start further down the order.
            SetPreference(c.preference);
            gm->playerData->cash = 0;
            ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE)) << c.preference << " " << n;
            EXPECT_EQ(gm->playerData->cash, 1000 + c.order[n]) << c.preference << " " << n;
            EXPECT_EQ(Preference(), c.order[n]);
        }
        // Now all three files are unreadable, and the load has to report failure.
        Damage(c.order[2]);
        SetPreference(c.preference);
        EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE));
    }
}

TEST_F(SaveGameRotationTest, WithNoFileAtAllLoadingFailsAndLogsNothing) {
    Log::Capture capture;
    // Kept as a raw pointer to show that a failed load leaves the very same player data object in
    // place, not an equal copy.
    PlayerData* running = gm->playerData.get();
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(gm->playerData.get(), running);
    EXPECT_TRUE(Entries(root).empty());
}

TEST_F(SaveGameRotationTest, AnOlderFileLoadedMovesThePreferenceBackAndTheNextAutosaveReplacesTheFailedOne) {
    WriteAutosave(2, 222);
    Damage(4);
    // The damaged text is kept to prove later that the .bad file holds exactly what was in file 4.
    const auto damaged = DataFolder::ReadText(SaveGame::FileName(4));
    SetPreference(4);
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
    EXPECT_EQ(gm->playerData->cash, 222);
    EXPECT_EQ(Preference(), 2);
    EXPECT_EQ(PreferenceOnDisk(), 2);

    // The failed newest file is put aside, then the autosave takes its place.
    Log::Capture capture;
    PlaySeconds(5);
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    EXPECT_EQ(Preference(), 4);
    EXPECT_EQ(DataFolder::ReadText(SaveGame::FileName(4) + ".bad"), damaged);
    EXPECT_TRUE(capture.Contains("savedGames4.gd kept as savedGames4.gd.bad"));
    // Cleared so that 222 can come only from the file just written, not from memory.
    gm->playerData->cash = 0;
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
    EXPECT_EQ(gm->playerData->cash, 222);
}

TEST_F(SaveGameRotationTest, ANewGameMovesUnreadableAutosavesAsideBeforeReplacingThem) {
    for (const int file : {0, 2, 4}) Damage(file);
    // With the preference at 4 the next file in turn is 0, hence the order 0, 2, 4 below. The
    // failed load does not change that.
    SetPreference(4);
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE));
    NewGame(*gm);
    for (const int expected : {0, 2, 4}) {
        // A new capture for each round, so the message about one file cannot stand in for that of
        // the next.
        Log::Capture capture;
        PlaySeconds(5);
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
        EXPECT_EQ(Preference(), expected);
        EXPECT_TRUE(DataFolder::Exists(SaveGame::FileName(expected) + ".bad")) << expected;
        EXPECT_TRUE(capture.Contains("kept as " + SaveGame::FileName(expected) + ".bad"));
    }
    // Once moved aside, a file is replaced like any other.
    Log::Capture capture;
    // The fourth save comes round to file 0 again, which now holds a good autosave.
    PlaySeconds(5);
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    EXPECT_FALSE(capture.Contains("kept as"));
}

// --- the 3-second guard ---

enum class Call : int { ORDINARY = 0, FORCED = 1, ON_LEAVE = 2 };

// Maps a table row to one of the three ways to ask for an autosave, so that one loop can test them
// all.
bool SaveBy(Call call) {
    switch (call) {
        case Call::ORDINARY:
            return SaveGame::Save(SaveGame::AUTOSAVE);
        case Call::FORCED:
            return SaveGame::Save(SaveGame::AUTOSAVE, true);
        case Call::ON_LEAVE:
            return SaveGame::SaveOnLeave(SaveGame::AUTOSAVE);
    }
    // Reached by none of the three enumerators; it gives the function a value on every path.
    return false;
}

TEST_F(SaveGameRotationTest, TheThreeSecondGuardHoldsBackOnlyOrdinaryAutosaves) {
    struct Case {
        const char* what;
        Call call;
        double secondsSinceLast;
        bool loading;
        LoadingState state;
        int step;
        bool written;
    };
    // The limit is inclusive: 3.0 s is written and 2.9 s is not. A loading mission holds back an
    // ordinary save even after 60 s, but not a forced one or one on leave. In the INITIAL state
    // the step decides: 27 is written, while 8 and 12 are refused, even when forced.
    const Case cases[] = {
        {"ordinary, 3 s later", Call::ORDINARY, 3.0, false, LoadingState::NONE, 0, true},
        {"ordinary, 2.9 s later", Call::ORDINARY, 2.9, false, LoadingState::NONE, 0, false},
        {"ordinary while a mission loads", Call::ORDINARY, 60, true, LoadingState::LEVEL, 5, false},
        {"forced, at once", Call::FORCED, 0, false, LoadingState::NONE, 0, true},
        {"forced while a mission loads", Call::FORCED, 0, true, LoadingState::LEVEL, 5, true},
        {"pause or exit, at once", Call::ON_LEAVE, 0, false, LoadingState::NONE, 0, true},
        {"pause or exit while a mission loads", Call::ON_LEAVE, 0, true, LoadingState::LEVEL, 5, true},
        {"pause or exit on the legal screen", Call::ON_LEAVE, 0, true, LoadingState::INITIAL, 27, true},
        {"pause or exit before the start-up load", Call::ON_LEAVE, 60, true, LoadingState::INITIAL, 12,
         false},
        {"pause or exit during the intro", Call::ON_LEAVE, 60, true, LoadingState::INTRO, -20, false},
        {"forced before the start-up load", Call::FORCED, 60, true, LoadingState::INITIAL, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySeconds(5);
        // Clears the loading flag of the row before, which would hold back the ordinary save that
        // sets the starting point.
        gm->isLoading = false;
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
        const int before = Preference();
        const int64_t stamped = gm->playerData->lastSavegameTime;
        // Moves the clock so that a new time stamp differs from the old one even in rows with 0 s
        // of play. This second does not count for the guard, as the 2.9 s row is still held back.
        engine::Clock::Advance(engine::Clock::TICKS_PER_SECOND);
        PlaySeconds(c.secondsSinceLast);
        gm->isLoading = c.loading;
        gm->loadingState = c.state;
        gm->loadingStep = c.step;
        EXPECT_EQ(SaveBy(c.call), c.written);
        // A save that is held back must leave both the preference and the stamp alone; one that is
        // written must change both.
        EXPECT_EQ(Preference() != before, c.written);
        EXPECT_EQ(gm->playerData->lastSavegameTime != stamped, c.written);
    }
}

TEST_F(SaveGameRotationTest, TheResetSlotIsAlwaysWrittenAndNeverMovesThePreference) {
    // A loading state is set on purpose, to show that these slots are written regardless of it.
    gm->isLoading = true;
    gm->loadingState = LoadingState::RESTART;
    for (const int slot : {SaveGame::AUTOSAVE_RESET, SaveGame::AUTOSAVE_RESET_HARD}) {
        const int64_t stamped = gm->playerData->lastSavegameTime;
        EXPECT_TRUE(SaveGame::Save(slot));
        EXPECT_TRUE(SaveGame::Exists(slot));
        EXPECT_EQ(Preference(), -1);
        EXPECT_EQ(gm->playerData->lastSavegameTime, stamped);
    }
}

TEST_F(SaveGameRotationTest, ASaveThatCallsArriveByIsNoted) {
    SaveGame::Save(SaveGame::AUTOSAVE);
    SaveGame::Save(SaveGame::AUTOSAVE_RESET, true);
    SaveGame::SaveOnLeave(SaveGame::AUTOSAVE);
    // The fields are the slot, the forced flag and the on-leave flag. The whole list is compared,
    // so it has to be empty when the test starts, and the order of the calls counts.
    const std::vector<SaveGame::SaveRequest> expected = {{SaveGame::AUTOSAVE, false, false},
                                                         {SaveGame::AUTOSAVE_RESET, true, false},
                                                         {SaveGame::AUTOSAVE, false, true}};
    EXPECT_EQ(SaveGame::requests, expected);
}

// --- failed saves ---

TEST_F(SaveGameRotationTest, WithoutARequiredSectionNothingIsWrittenAndOneErrorIsLogged) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*drop)(GameManager&);
    };
    const Case cases[] = {
        {"WarehouseManager", [](GameManager& g) { g.warehouseManager.reset(); }},
        {"RecipeManager", [](GameManager& g) { g.recipeManager.reset(); }},
        {"PlayerData", [](GameManager& g) { g.playerData.reset(); }},
        {"WeaponManager", [](GameManager& g) { g.weaponManager.reset(); }},
        {"FoodProductionManager", [](GameManager& g) { g.foodProductionManager.reset(); }},
        {"LevelProgressManager", [](GameManager& g) { g.levelProgressManager.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the section that the row before dropped, so that just one is missing in each
        // row.
        NewGame(*gm);
        PlaySeconds(10);
        c.drop(*gm);
        // In the PlayerData row there is no object to read from; the 0 is then not used, as the
        // check at the end is skipped too.
        const double lastHD = gm->playerData ? gm->playerData->lastAutosaveUsedGameTimeHD : 0;
        Log::Capture capture;
        // Forced, so that the guard cannot be the reason for the failure.
        EXPECT_FALSE(SaveGame::Save(SaveGame::AUTOSAVE, true));
        EXPECT_FALSE(SaveGame::Exists(2));
        EXPECT_EQ(Preference(), -1);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find(c.name), std::string::npos);
        // The guard's stamp stays, so the next autosave is not held back by a save that failed.
        if (gm->playerData) {
            EXPECT_EQ(gm->playerData->lastAutosaveUsedGameTimeHD, lastHD);
        }
    }
}

TEST_F(SaveGameRotationTest, MissingOptionalSectionsAreWrittenEmptyWithAWarning) {
    gm->hintManager.reset();
    Log::Capture capture;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    EXPECT_TRUE(capture.Contains("WARNING: JSON IS LENGTH = 0!"));
    EXPECT_TRUE(capture.Errors().empty());
    // The empty hint section reads back as a fresh hint manager.
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
    ASSERT_TRUE(gm->hintManager);
    EXPECT_EQ(gm->hintManager->lastGenericHint, -1);
}

TEST_F(SaveGameRotationTest, WhenNoAutosaveFileCanBeWrittenThePreviousFileAndThePreferenceStay) {
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
    ASSERT_EQ(Preference(), 2);
    // A plain file where the data folder should be: nothing can be written into it.
    const std::string away = base + "/away";
    // The folder is moved, not deleted, so that file 2 and the preferences can be examined after
    // the failure.
    std::filesystem::rename(root, away);
    ASSERT_TRUE(std::ofstream(root).good());
    const int64_t stamped = gm->playerData->lastSavegameTime;
    // Without a later clock time and enough play, an unchanged stamp would prove nothing: the new
    // stamp could equal the old one, or the guard could have stopped the save.
    engine::Clock::Advance(engine::Clock::TICKS_PER_SECOND);
    PlaySeconds(5);
    Log::Capture capture;
    EXPECT_FALSE(SaveGame::Save(SaveGame::AUTOSAVE));
    EXPECT_EQ(Preference(), 2);
    EXPECT_EQ(gm->playerData->lastSavegameTime, stamped);
    // Both files tried, each failure said, and the end of it.
    EXPECT_TRUE(capture.Contains("savedGames4.gd cannot be written; the autosave goes to savedGames0.gd"));
    EXPECT_TRUE(capture.Contains("Save game failed: no autosave file can be written"));
    std::filesystem::remove(root);
    std::filesystem::rename(away, root);
    // No temporary file is left beside the saves.
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"preferences.json", "savedGames2.gd"}));
    gm->playerData->cash = 0;
    EXPECT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
}

// --- the upload rule the autosave hands to the cloud backup ---

TEST(ServerConfigUploadTest, UploadsWhenForcedOrWhenThePlayerIsAheadOfAnOldBackup) {
    // One day in the ticks that the backup time and `now` are counted in.
    const int64_t day = 86400 * PlayerData::TICKS_TO_SECOND;
    struct Case {
        const char* what;
        bool force;
        int stars, restarts;
        double sessionSeconds;
        FirebaseUserData backup;
        int64_t now;
        bool due;
    };
    const FirebaseUserData none;
    // The numbers in a backup are its stars, its time and its restarts. The limits are strict: 31
    // s of play is enough and 30 s is not, and a backup made at 10 is still too recent at day +
    // 10. Restarts weigh more than stars: 3 against 2 uploads with 5 stars against 9, while 1
    // against 2 does not, even with 50. Force passes over all of these conditions.
    const Case cases[] = {
        {"a first backup", false, 1, 0, 31, none, day + 1, true},
        {"no stars", false, 0, 0, 31, none, day + 1, false},
        {"no stars, forced", true, 0, 0, 0, none, 0, true},
        {"30 s of play", false, 1, 0, 30, none, day + 1, false},
        {"backup less than a day old", false, 5, 0, 60, {"", "", 1, 10, 0}, day + 10, false},
        {"backup less than a day old, forced", true, 5, 0, 60, {"", "", 1, 10, 0}, day + 10, true},
        {"fewer stars than the backup", false, 5, 0, 60, {"", "", 9, 0, 0}, day + 1, false},
        {"restarted more often than the backup", false, 5, 3, 60, {"", "", 9, 0, 2}, day + 1, true},
        {"restarted less often than the backup", false, 50, 1, 60, {"", "", 9, 0, 2}, day + 1, false},
    };
    for (const Case& c : cases) {
        // Fresh player data for each row, so only the three values set here differ from the
        // defaults.
        PlayerData pd;
        pd.totalStarsCollected = c.stars;
        pd.restarts = c.restarts;
        pd.currentSessionPlayTimeHP = c.sessionSeconds;
        EXPECT_EQ(ServerConfig::IsUploadDue(pd, c.backup, c.force, c.now), c.due) << c.what;
    }
}

}  // namespace
