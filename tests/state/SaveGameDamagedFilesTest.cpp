// A damaged file never crashes or holds the game and never costs the player a newer save:
// pipes and folders in place of files, unreadable files set aside before anything replaces
// them, lost or damaged preferences, and slots that cannot be written. Also the committed
// corpus of damaged files, which fuzzing starts from.
//
// The corpus in data/damaged_saves is made from the cases below; after a change to the save
// format, refresh it with
//     QUORBEL_WRITE_DAMAGED_SAVES=1 build/release/tests/state_tests --gtest_filter='DamagedSaveCorpus*'
// and the played game's seeds of the save fuzz targets (fuzz/corpus) with
//     QUORBEL_WRITE_FUZZ_SEEDS=1 build/release/tests/state_tests --gtest_filter='FuzzCorpus*'

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "state/SaveKey.h"
#include "tests/state/SaveGameTestSupport.h"

namespace fs = std::filesystem;
using engine::DataFolder;
using engine::Log;
using engine::PreferenceStore;
using namespace save_test;
using Json = nlohmann::ordered_json;
using TextLines = std::vector<std::string>;

namespace {

class SaveGameDamagedFilesTest : public SaveGameTest {
protected:
    void SetUp() override {
        SaveGameTest::SetUp();
        fs::create_directories(root);
    }
    // A valid autosave file whose player record holds cash and the save time (0: none).
    void WriteAutosave(int file, int64_t cash, int64_t savedAt) {
        gm->playerData->cash = cash;
        gm->playerData->lastSavegameTime = savedAt;
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
        ASSERT_TRUE(
            DataFolder::Rename(SaveGame::FileName(SaveGame::AUTOSAVE_RESET), SaveGame::FileName(file)));
    }
    static void SetPreference(int file) {
        PreferenceStore::Instance().SetInt(SaveGame::SLOT_PREFERENCE, file);
        ASSERT_TRUE(PreferenceStore::Instance().Save());
    }
    static int PreferenceOnDisk() {
        PreferenceStore disk;
        disk.Load();
        return disk.GetInt(SaveGame::SLOT_PREFERENCE, -1);
    }
    static std::string Text(const std::string& name) { return DataFolder::ReadText(name).value_or("(none)"); }
    std::string Path(const std::string& name) const { return root + "/" + name; }
    // Empties the data folder and the preferences.
    void Clean() {
        fs::remove_all(root);
        fs::create_directories(root);
        PreferenceStore::Instance().DeleteAll();
    }
    // Loads the autosave as a start does; the cash of the player record it gives, -1 if none.
    int64_t LoadAutosave() {
        gm->playerData->cash = -1;
        return SaveGame::Load(SaveGame::AUTOSAVE) ? gm->playerData->cash : -1;
    }
    // An autosave, let through the 3-second guard.
    bool Autosave() {
        PlaySeconds(5);
        return SaveGame::Save(SaveGame::AUTOSAVE);
    }
};

const int64_t EARLIER = engine::Clock::TicksOf(2025, 2, 1) - engine::Clock::UNIX_EPOCH_TICKS;
const int64_t LATER = engine::Clock::TicksOf(2025, 2, 2) - engine::Clock::UNIX_EPOCH_TICKS;

// --- things that are not save files ---

TEST_F(SaveGameDamagedFilesTest, APipeFolderOrDeviceInPlaceOfTheNewestAutosaveIsPassedOverAndSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inner"); }},
        {"an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        WriteAutosave(2, 222, EARLIER);
        c.make(Path("savedGames4.gd"));
        SetPreference(4);
        {
            Log::Capture capture;
            EXPECT_EQ(LoadAutosave(), 222);
            EXPECT_TRUE(capture.Contains("savedGames4.gd"));
        }
        EXPECT_EQ(PreferenceOnDisk(), 2);
        // The next autosave goes where the blocking entry was, which is kept aside as it is.
        ASSERT_TRUE(Autosave());
        EXPECT_EQ(PreferenceOnDisk(), 4);
        EXPECT_TRUE(fs::is_regular_file(Path("savedGames4.gd")));
        EXPECT_TRUE(fs::exists(fs::symlink_status(Path("savedGames4.gd.bad"))));
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(Path("savedGames4.gd.bad"))));
        EXPECT_EQ(LoadAutosave(), 222);
    }
}

TEST_F(SaveGameDamagedFilesTest, APipeAsTheKeyFileFallsBackToTheDefaultKeyAtOnce) {
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    ASSERT_EQ(::mkfifo(Path(SaveKey::FILE_NAME).c_str(), 0600), 0);
    Log::Capture capture;
    EXPECT_EQ(SaveKey::Get(), SaveKey::DEFAULT_KEY);
    EXPECT_TRUE(capture.Contains("not a regular file"));
    gm->playerData->cash = 77;
    ASSERT_TRUE(Autosave());
    EXPECT_EQ(LoadAutosave(), 77);
}

// --- setting aside ---

TEST_F(SaveGameDamagedFilesTest, AnAutosaveSetsAsideATargetThatDoesNotReadAsASaveWhicheverStartFoundIt) {
    WriteAutosave(0, 100, EARLIER);
    WriteLines(2, {"4", "x", "x", "x", "x", "x", "x", "x", "x", "x"});
    const std::string damaged = Text("savedGames2.gd");
    SetPreference(0);
    // This start has not read file 2: the writer looks for itself.
    Log::Capture capture;
    ASSERT_TRUE(Autosave());
    EXPECT_EQ(Text("savedGames2.gd.bad"), damaged);
    EXPECT_TRUE(capture.Contains("Unreadable save game savedGames2.gd kept as savedGames2.gd.bad"));
    EXPECT_EQ(LoadAutosave(), 100);
    // An older autosave that reads is the rotation's to replace: no copy.
    capture.Clear();
    ASSERT_TRUE(Autosave());  // file 4, new
    ASSERT_TRUE(Autosave());  // file 0, the oldest
    EXPECT_EQ(Entries(root), (TextLines{"preferences.json", "savedGames0.gd", "savedGames2.gd",
                                        "savedGames2.gd.bad", "savedGames4.gd"}));
    EXPECT_FALSE(capture.Contains("kept as"));
}

TEST_F(SaveGameDamagedFilesTest, EarlierSetAsideCopiesAreNeverReplaced) {
    WriteAutosave(0, 100, EARLIER);
    for (const char* text : {"first damage", "second damage", "third damage"}) {
        ASSERT_TRUE(DataFolder::WriteText("savedGames2.gd", text));
        SetPreference(0);
        ASSERT_TRUE(Autosave());
        EXPECT_EQ(PreferenceOnDisk(), 2);
    }
    EXPECT_EQ(Text("savedGames2.gd.bad"), "first damage");
    EXPECT_EQ(Text("savedGames2.gd.bad1"), "second damage");
    EXPECT_EQ(Text("savedGames2.gd.bad2"), "third damage");
}

// --- lost or damaged preferences ---

TEST_F(SaveGameDamagedFilesTest,
       WithoutAValidPreferenceTheNewestReadableAutosaveLoadsAndTheRotationFollowsIt) {
    struct Case {
        const char* what;
        const char* preferences;  // the file's text; null for no file
        bool setAside;
    };
    const Case cases[] = {
        {"no preferences", nullptr, false},
        {"damaged preferences", "{\"current_savegame_slot\": ", true},
        {"preferences that are not an object", "[2]", true},
        {"slot 3", "{\"current_savegame_slot\": 3}", false},
        {"slot -1", "{\"current_savegame_slot\": -1}", false},
        {"slot 6", "{\"current_savegame_slot\": 6}", false},
        {"another key only", "{\"use_auth\": 1}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        // File 0 is older by its save time, though written last.
        WriteAutosave(2, 222, LATER);
        WriteAutosave(0, 111, EARLIER);
        if (c.preferences) {
            ASSERT_TRUE(DataFolder::WriteText(PreferenceStore::FILE_NAME, c.preferences));
        }
        PreferenceStore::Instance().Load();
        EXPECT_EQ(fs::exists(Path("preferences.json.bad")), c.setAside);
        const std::string older = Text("savedGames0.gd");
        const std::string newer = Text("savedGames2.gd");

        EXPECT_EQ(SaveGame::CurrentAutosaveFile(), 2);
        EXPECT_EQ(LoadAutosave(), 222);
        EXPECT_EQ(PreferenceOnDisk(), 2);
        ASSERT_TRUE(Autosave());
        EXPECT_EQ(PreferenceOnDisk(), 4);
        EXPECT_EQ(Text("savedGames0.gd"), older);
        EXPECT_EQ(Text("savedGames2.gd"), newer);
    }
}

TEST_F(SaveGameDamagedFilesTest, TheNewestReadableIsFoundBySaveTimeThenByModificationTime) {
    struct Case {
        const char* what;
        int64_t time0, time2, time4;  // save times; -1 for a damaged file
        int modifiedLast;             // the file touched last
        int64_t loaded;               // cash of the file that loads: 1000 + its number
    };
    const Case cases[] = {
        {"by save time", EARLIER, LATER, EARLIER - 1, 0, 1002},
        {"equal save times: by modification time", LATER, LATER, EARLIER, 0, 1000},
        {"no save times: by modification time", 0, 0, 0, 2, 1002},
        {"a save time beats none", 0, EARLIER, 0, 4, 1002},
        {"the newest is damaged: the next one", -1, EARLIER, LATER, 0, 1004},
        {"all damaged: a new game", -1, -1, -1, 0, -1},
    };
    const auto now = fs::file_time_type::clock::now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        const int64_t times[] = {c.time0, c.time2, c.time4};
        for (int i = 0; i < 3; ++i) {
            if (times[i] < 0) {
                WriteLines(2 * i, {"4", "damaged"});
            } else {
                WriteAutosave(2 * i, 1000 + 2 * i, times[i]);
            }
            fs::last_write_time(Path(SaveGame::FileName(2 * i)), now - std::chrono::hours(3 - i));
        }
        fs::last_write_time(Path(SaveGame::FileName(c.modifiedLast)), now + std::chrono::hours(1));
        EXPECT_EQ(LoadAutosave(), c.loaded);
    }
}

// --- slots that cannot be written ---

TEST_F(SaveGameDamagedFilesTest, ABlockedTargetIsSetAsideOrPassedOverAndNoAutosaveIsSkippedSilently) {
    WriteAutosave(0, 100, EARLIER);
    SetPreference(0);
    // A folder in the way is set aside.
    fs::create_directories(Path("savedGames2.gd/inner"));
    ASSERT_TRUE(Autosave());
    EXPECT_EQ(PreferenceOnDisk(), 2);
    EXPECT_TRUE(fs::is_regular_file(Path("savedGames2.gd")));
    EXPECT_TRUE(fs::exists(Path("savedGames2.gd.bad/inner")));

    // One that cannot be (every set-aside name is taken): the autosave goes to the next file.
    fs::remove(Path("savedGames2.gd"));
    fs::create_directories(Path("savedGames2.gd/inner"));
    for (int n = 1; n < DataFolder::MOVE_ASIDE_NAMES; ++n)
        std::ofstream(Path("savedGames2.gd.bad" + std::to_string(n)));
    SetPreference(0);
    {
        Log::Capture capture;
        ASSERT_TRUE(Autosave());
        EXPECT_TRUE(capture.Contains("File set-aside failed"));
        EXPECT_TRUE(
            capture.Contains("savedGames2.gd cannot be written; the autosave goes to savedGames4.gd"));
    }
    EXPECT_EQ(PreferenceOnDisk(), 4);
    gm->playerData->cash = 444;
    ASSERT_TRUE(Autosave());  // file 0
    EXPECT_EQ(PreferenceOnDisk(), 0);
    ASSERT_TRUE(Autosave());  // file 2 is still blocked: file 4 again
    EXPECT_EQ(PreferenceOnDisk(), 4);
    // The next start loads what was written.
    NewGame(*gm);
    PreferenceStore::Instance().Load();
    EXPECT_EQ(LoadAutosave(), 444);
    EXPECT_TRUE(fs::is_directory(Path("savedGames2.gd")));
}

// --- the corpus of damaged files ---

struct CorpusCase {
    const char* file;
    std::function<void(TextLines&)> damage;
    const char* logged;  // part of the one error line; null for a file that loads
};

const std::vector<CorpusCase>& SaveCorpus() {
    const auto deep = [](int index) {
        return [index](TextLines& l) { SetSection(l, index, WithDeepMember(Section(l, index))); };
    };
    const auto version = [](const char* v) { return [v](TextLines& l) { l[0] = v; }; };
    static const std::vector<CorpusCase> cases = {
        {"valid_v4.gd", [](TextLines&) {}, nullptr},
        {"valid_v3_nine_lines.gd",
         [](TextLines& l) {
             l[0] = "3";
             l.resize(9);
         },
         nullptr},
        {"valid_v3_seven_lines.gd",
         [](TextLines& l) {
             l[0] = "3";
             l.resize(7);
         },
         nullptr},
        {"deep_nesting_weapons.gd", deep(WEAPONS), "WeaponManager: nested deeper"},
        {"deep_nesting_tutorials.gd", deep(TUTORIAL), "TutorialManager: nested deeper"},
        {"v4_cut_after_line_7.gd", [](TextLines& l) { l.resize(7); }, "Null-Pointer"},
        {"v4_cut_after_line_9.gd", [](TextLines& l) { l.resize(9); }, "Null-Pointer"},
        {"v4_line_5_deleted.gd", [](TextLines& l) { l.erase(l.begin() + 4); }, "Null-Pointer"},
        {"v4_line_7_holds_line_6.gd", [](TextLines& l) { l[6] = l[5]; },
         "LevelProgressManager: missing member"},
        {"v4_empty_line_9.gd", [](TextLines& l) { l[8].clear(); }, "Something is missing..."},
        {"v4_player_without_cash.gd", [](TextLines& l) { Edit(l, PLAYER, [](Json& j) { j.erase("cash"); }); },
         "PlayerData: missing member cash"},
        {"version_4_space.gd", version("4 "), "is not known"},
        {"version_5.gd", version("5"), "is not known"},
        {"version_abc.gd", version("abc"), "is not known"},
        {"version_minus_1.gd", version("-1"), "is not known"},
    };
    return cases;
}

const std::string CORPUS = std::string(QUORBEL_TEST_DATA_DIR) + "/damaged_saves";

class DamagedSaveCorpusTest : public SaveGameDamagedFilesTest {};

TEST_F(DamagedSaveCorpusTest, EachDamagedFileFailsAloneAndTheOlderAutosaveLoads) {
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    gm->playerData->cash = 222;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
    const TextLines saved = Lines(SaveGame::AUTOSAVE_RESET);
    if (std::getenv("QUORBEL_WRITE_DAMAGED_SAVES")) {
        for (const CorpusCase& c : SaveCorpus()) {
            TextLines lines = saved;
            c.damage(lines);
            std::ofstream out(CORPUS + "/" + c.file, std::ios::binary);
            for (const std::string& l : lines) out << l << '\n';
        }
    }
    std::set<std::string> listed;
    for (const CorpusCase& c : SaveCorpus()) {
        SCOPED_TRACE(c.file);
        listed.insert(c.file);
        std::ifstream in(CORPUS + "/" + c.file, std::ios::binary);
        ASSERT_TRUE(in) << "missing from the corpus";
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Clean();
        WriteAutosave(0, 111, EARLIER);
        ASSERT_TRUE(DataFolder::WriteText("savedGames2.gd", text));
        SetPreference(2);
        Log::Capture capture;
        EXPECT_EQ(LoadAutosave(), c.logged ? 111 : 222);
        if (c.logged) {
            ASSERT_EQ(capture.Errors().size(), 1u);
            EXPECT_NE(capture.Errors()[0].find(c.logged), std::string::npos) << capture.Errors()[0];
            // The next autosave keeps the damaged file.
            ASSERT_TRUE(Autosave());
            EXPECT_EQ(Text("savedGames2.gd.bad"), text);
        } else {
            EXPECT_TRUE(capture.Errors().empty());
        }
    }
    for (const auto& entry : fs::directory_iterator(CORPUS))
        if (entry.path().extension() == ".gd") {
            EXPECT_TRUE(listed.contains(entry.path().filename())) << entry.path();
        }
}

TEST_F(DamagedSaveCorpusTest, DamagedPreferencesLeadToTheNewestReadableAutosave) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(CORPUS + "/preferences")) {
        SCOPED_TRACE(entry.path().filename());
        ++files;
        Clean();
        WriteAutosave(2, 222, LATER);
        WriteAutosave(0, 111, EARLIER);
        fs::copy_file(entry.path(), Path(PreferenceStore::FILE_NAME));
        PreferenceStore::Instance().Load();
        EXPECT_EQ(LoadAutosave(), 222);
        EXPECT_EQ(PreferenceOnDisk(), 2);
    }
    EXPECT_GE(files, 4u);
}

// --- the fuzz corpus ---

// Where the fuzz targets' seeds and the inputs behind their findings are kept.
const fs::path FUZZ_CORPUS = (fs::path(QUORBEL_TEST_DATA_DIR) / "../../../fuzz/corpus").lexically_normal();

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The nine saved managers' JSON texts.
std::vector<std::string> SavedState(const GameManager& g) {
    const SaveGame::Sections s = SaveGame::Serialise(
        g.warehouseManager.get(), g.recipeManager.get(), g.playerData.get(), g.weaponManager.get(),
        g.foodProductionManager.get(), g.levelProgressManager.get(), g.tutorialManager.get(),
        g.hintManager.get(), g.craftingManager.get());
    return {s.jsonWarehouse, s.jsonRecipe,   s.jsonPlayerData, s.jsonWeapon, s.jsonFood,
            s.jsonLevel,     s.jsonTutorial, s.jsonHints,      s.jsonCraft};
}

class FuzzCorpusTest : public SaveGameDamagedFilesTest {
protected:
    // The file as the newest autosave, beside an older one: it loads alone, or it fails alone
    // without changing the game, the older autosave loads in its place and the next autosave
    // keeps it byte for byte.
    void ExpectCostsNothing(const std::string& text) {
        Clean();
        WriteAutosave(0, 111, EARLIER);
        const std::string older = Text("savedGames0.gd");
        ASSERT_TRUE(DataFolder::WriteText("savedGames2.gd", text));
        SetPreference(2);
        const std::vector<std::string> before = SavedState(*gm);
        if (SaveGame::Load(SaveGame::AUTOSAVE_SLOT_2)) return;
        EXPECT_EQ(SavedState(*gm), before);
        EXPECT_EQ(LoadAutosave(), 111);
        ASSERT_TRUE(Autosave());
        EXPECT_EQ(Text("savedGames2.gd.bad"), text);
        EXPECT_EQ(Text("savedGames0.gd"), older);
        EXPECT_EQ(LoadAutosave(), 111);
    }
};

// A game played a while: stock of several kinds, dishes cooking, loot and kills counted, offers,
// hints and tutorial progress, stars in the first stage. Saved, it makes the richest seeds.
void PlayAWhile(GameManager& g, int64_t now) {
    g.warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::FISH_2, 40));
    g.warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::VEGGY_1, 25));
    const RecipeData& meatballs = *g.recipeManager->GetRecipeByID(1);
    g.foodProductionManager->AddFoodProduction(meatballs, 0);
    g.foodProductionManager->AddFoodProduction(meatballs, 1);
    PlayerData& pd = *g.playerData;
    pd.AddLootCollected(LootData::LootType::FLESH_1, 30);
    pd.AddAliensKilled(AlienData::AlienKind::FLESHY_1, 12);
    pd.shopUnlocked = true;
    pd.specialOfferCooldown = -1;  // the cool-down since the last offer is over
    pd.CheckForNewSpecialOffers(now);
    pd.CreateFreeOffers(now);
    g.hintManager->TriggerHint(HintManager::GeneralHint::HP_LOW);
    g.hintManager->SolveHint(HintManager::GraphicalHint::VEGGIES);
    g.tutorialManager->tutorialQuestsSolved.push_back(
        TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD);
    g.tutorialManager->AddTutorialCondition(TutorialData::TutorialCondition::CONDITION_SHOP_UNLOCKED);
    g.levelProgressManager->areas[0].stages[0].starsCollected = 3;
    g.levelProgressManager->areas[0].starsCollected = 3;
    pd.totalStarsCollected = 3;
}

TEST_F(FuzzCorpusTest, APlayedGameLoadsAgainAndSeedsTheSaveTargets) {
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    PlayAWhile(*gm, GameManager::Now());
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
    const TextLines lines = Lines(SaveGame::AUTOSAVE_RESET);
    NewGame(*gm);
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
    const GameManager& g = *gm;
    EXPECT_EQ(g.warehouseManager->GetWarehouseLootCount(LootData::LootType::FISH_2), 40);
    EXPECT_EQ(g.foodProductionManager->GetFoodCount(1), 1);
    EXPECT_EQ(g.playerData->aliensKilledTotal, 12);
    EXPECT_EQ(g.playerData->specialOffers.size(), 1u);
    EXPECT_FALSE(g.playerData->freeOffers.empty());
    EXPECT_EQ(g.hintManager->graphicalHints.size(), 1u);
    EXPECT_EQ(g.tutorialManager->tutorialConditions.size(), 1u);
    EXPECT_EQ(g.levelProgressManager->areas[0].stages[0].starsCollected, 3);

    if (!std::getenv("QUORBEL_WRITE_FUZZ_SEEDS")) return;
    std::ofstream(FUZZ_CORPUS / "SaveFileFuzz/played.gd", std::ios::binary)
        << Text(SaveGame::FileName(SaveGame::AUTOSAVE_RESET));
    const char* names[] = {"warehouse", "recipes",   "player", "weapons", "food",
                           "levels",    "tutorials", "hints",  "crafting"};
    for (int line = 1; line < SaveGame::LINE_COUNT; ++line) {
        // The first byte picks the line: '2' for line 2 up to ':' for line 10.
        const auto mode = line == PLAYER ? SaveGame::CryptMode::CRYPT : SaveGame::CryptMode::COMPRESS;
        const std::string name = std::to_string(line + 1) + "_played_" + names[line - 1] + ".json";
        std::ofstream(FUZZ_CORPUS / "SaveSectionFuzz" / name, std::ios::binary)
            << static_cast<char>('2' + line - 1)
            << *SaveGame::Decrypt(lines[static_cast<std::size_t>(line)], mode);
    }
}

TEST_F(FuzzCorpusTest, NoSaveFileOfTheFuzzCorpusCostsAnotherFile) {
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS / "SaveFileFuzz")) {
        SCOPED_TRACE(entry.path().filename());
        ++files;
        ExpectCostsNothing(FileText(entry.path()));
    }
    EXPECT_GE(files, 5u);
}

TEST_F(FuzzCorpusTest, NoSaveSectionOfTheFuzzCorpusCostsAnotherFile) {
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    gm->playerData->cash = 222;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
    const TextLines valid = Lines(SaveGame::AUTOSAVE_RESET);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS / "SaveSectionFuzz")) {
        SCOPED_TRACE(entry.path().filename());
        ++files;
        // The first byte picks the line as the fuzz target's does, the rest is the section.
        const std::string input = FileText(entry.path());
        if (input.empty()) continue;
        const int line = 1 + static_cast<uint8_t>(input[0] - '2') % 9;
        TextLines lines = valid;
        const auto encoded = SaveGame::Crypt(
            input.substr(1), line == PLAYER ? SaveGame::CryptMode::CRYPT : SaveGame::CryptMode::COMPRESS);
        if (!encoded) continue;
        lines[static_cast<std::size_t>(line)] = *encoded;
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        ExpectCostsNothing(text);
    }
    EXPECT_GE(files, 9u);
}

}  // namespace
