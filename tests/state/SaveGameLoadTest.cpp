// Reading a save file back: a full round trip, the file versions and missing lines, and damaged,
// truncated and hostile files, which must fail without harm so that the older file loads.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Gzip.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "hud/HUDManager.h"
#include "tests/state/SaveGameTestSupport.h"

using engine::DataFolder;
using engine::Log;
using namespace save_test;
using Json = nlohmann::ordered_json;

namespace {

// Adds two helpers to the shared fixture: one turns the running game into the lines of a valid
// file, the other sets up a pair of autosaves, the newer of which a test can damage.
class SaveGameLoadTest : public SaveGameTest {
protected:
    // The scene goes first, while the game state from the base fixture still exists, because a
    // test may have put a bus and a HUD in it that are tied to that state.
    void TearDown() override {
        engine::Scene::Get().Clear();
        SaveGameTest::TearDown();
    }

    // The lines of a file saved from the running game with the given cash.
    std::vector<std::string> SavedLines(int64_t cash) {
        // This changes the running game: the cash stays at the given amount afterwards, and the
        // AUTOSAVE_RESET file is overwritten.
        gm->playerData->cash = cash;
        // EXPECT instead of ASSERT, because GoogleTest's fatal checks return without a value and
        // do not compile in a function that returns one.
        EXPECT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_RESET));
        return Lines(SaveGame::AUTOSAVE_RESET);
    }
    // Autosave file 0 holds an intact older game with cash 111, file 2 the given lines, and the
    // preference names file 2.
    void OlderAndNewest(const std::vector<std::string>& newest) {
        // File 0 is made from the running game, so gm must be intact when this is called, and its
        // cash is 111 afterwards. Tests that tell the files apart by cash depend on that number.
        WriteLines(0, SavedLines(111));
        WriteLines(2, newest);
        // The preference decides which autosave is tried first. Without it the load might not
        // begin with the file under test.
        engine::PreferenceStore::Instance().SetInt(SaveGame::SLOT_PREFERENCE, 2);
    }
};

// --- round trip ---

TEST_F(SaveGameLoadTest, ALoadedGameIsTheSavedOneAndReplacesTheRunningManagers) {
    // This reference belongs to the record that is running now. The load installs another object,
    // so the checks further down take a new reference.
    PlayerData& pd = *gm->playerData;
    // Nine billion does not fit in 32 bits, so a narrowing on either the write or the read path
    // would show.
    pd.cash = 9'000'000'000LL;
    pd.crystals = 77;
    pd.sessionPlayTimeHP = 1234.5;
    pd.aliensKilled[AlienData::AlienKind::UFO_1] = 3;
    pd.lootCollected[LootData::LootType::FISH_2] = 40;
    pd.heroUpgradeData[2].level = 6;
    pd.droneUpgradeData.attributes[1] = 4;
    pd.freeOffers.push_back(
        {FreeOffer::FreeOfferState::COLLECTABLE, FreeOffer::FreeOfferReward::BOOST, 2, 1});
    // The offer starts with its defaults and gets one field that differs, which is the one checked
    // after the load.
    pd.specialOffers.push_back({});
    pd.specialOffers.back().specialOfferFlavor = SpecialOffer::SpecialOfferFlavor::QUICK_2;
    pd.quickOfferPool = {SpecialOffer::SpecialOfferFlavor::QUICK_3};
    pd.currentLevelStarScore = {100, 200, 300};
    gm->levelProgressManager->GetLevelStage(3, 7)->starsCollected = 2;
    gm->weaponManager->weaponList[1].level = 12;
    gm->tutorialManager->tutorialQuestsSolved = {TutorialData::TutorialQuest::TUTORIAL_QUEST_SELL_FOOD};
    gm->hintManager->hintList = {HintManager::GeneralHint::ULTI_READY};
    // The new game already holds a stack of 100 FLESH_1, so a different loot type makes a second
    // stack and the order of stacks can be checked too.
    gm->warehouseManager->AddLootToWarehouse(LootStorage(LootData::LootType::EGG_2, 9));
    gm->foodProductionManager->foodProductionStorageSlots = {4, 5};
    gm->recipeManager->recipeUnlockCount = 3;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));

    // The running game moves on; the bus, the HUD and a queued event look on.
    auto* bus = engine::Scene::Get().CreateObject("bus")->AddComponent<GameEventManager>();
    auto* hud = engine::Scene::Get().CreateObject("hud")->AddComponent<HUDManager>();
    // The load reaches the HUD through gm, so it has to be registered there for the checks at the
    // end to mean anything.
    gm->hudManager = engine::Ref<HUDManager>(hud);
    // Puts a blank game in place of the one just saved. The values found after the load can then
    // come only from the file.
    NewGame(*gm);
    bus->SendEvent(GameEventManager::EventType::GAME_EVENT_START_LEVEL);
    // Kept for comparing addresses only. The load replaces the tutorial manager, so this pointer
    // must not be dereferenced afterwards.
    const TutorialManager* oldTutorials = gm->tutorialManager.get();

    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
    const PlayerData& back = *gm->playerData;
    EXPECT_EQ(back.cash, 9'000'000'000LL);
    EXPECT_EQ(back.crystals, 77);
    // Exact comparison is fine here: 1234.5 has an exact binary form and the field is a double.
    EXPECT_EQ(back.sessionPlayTimeHP, 1234.5);
    // The save counts itself before the record is written, so the file of the first save already
    // says 1.
    EXPECT_EQ(back.saveGameCounter, 1);
    // The tallies come back through their lists.
    EXPECT_EQ(back.aliensKilled, (std::map<AlienData::AlienKind, int>{{AlienData::AlienKind::UFO_1, 3}}));
    EXPECT_EQ(back.lootCollected, (std::map<LootData::LootType, int>{{LootData::LootType::FISH_2, 40}}));
    EXPECT_EQ(back.heroUpgradeData[2].level, 6);
    // Only index 1 was set; the full list shows that the untouched levels on both sides keep their
    // 0 and their place.
    EXPECT_EQ(back.droneUpgradeData.attributes, (std::vector<int>{0, 4, 0}));
    ASSERT_EQ(back.freeOffers.size(), 1u);
    EXPECT_EQ(back.freeOffers[0].freeOfferReward, FreeOffer::FreeOfferReward::BOOST);
    EXPECT_EQ(back.specialOffers.at(0).specialOfferFlavor, SpecialOffer::SpecialOfferFlavor::QUICK_2);
    EXPECT_EQ(back.quickOfferPool.size(), 1u);
    EXPECT_EQ(back.currentLevelStarScore, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(gm->levelProgressManager->GetLevelStage(3, 7)->starsCollected, 2);
    EXPECT_EQ(gm->weaponManager->weaponList[1].level, 12);
    EXPECT_EQ(gm->tutorialManager->tutorialQuestsSolved.size(), 1u);
    EXPECT_EQ(gm->hintManager->hintList.size(), 1u);
    // One stack from the new game and one added by the test. Three would mean that loading had
    // added the saved stacks to the running ones.
    ASSERT_EQ(gm->warehouseManager->warehouseStorage.size(), 2u);
    EXPECT_EQ(gm->warehouseManager->warehouseStorage[0].lootType, LootData::LootType::FLESH_1);
    EXPECT_EQ(gm->warehouseManager->warehouseStorage[0].amount, 100);
    EXPECT_EQ(gm->warehouseManager->warehouseStorage[1].amount, 9);
    EXPECT_EQ(gm->foodProductionManager->foodProductionStorageSlots[1], 5);
    EXPECT_EQ(gm->recipeManager->recipeUnlockCount, 3);

    // Installed: the HUD shows the new record at once, the game is held paused for the caller,
    // stale events are gone, the overlays are asked to close, and only the new tutorials listen.
    EXPECT_EQ(hud->playerData, gm->playerData.get());
    // The displayed amounts have to jump to the loaded values instead of counting up from the
    // previous game's.
    EXPECT_EQ(hud->visualCash, 9'000'000'000LL);
    EXPECT_EQ(hud->visualCrystals, 77);
    EXPECT_TRUE(hud->forceRefresh);
    EXPECT_EQ(gm->isPaused, 1);
    // The START_LEVEL event queued before the load is dropped, and two events queued by the load
    // itself remain; with the stale one there would be three.
    EXPECT_EQ(bus->QueuedEventCount(), 2u);
    const auto& receivers = bus->Receivers();
    // Exactly one entry for the new manager: with none the tutorials would miss events, with two
    // they would handle each event twice.
    EXPECT_EQ(std::count(receivers.begin(), receivers.end(), gm->tutorialManager.get()), 1);
    EXPECT_NE(gm->tutorialManager.get(), oldTutorials);
}

// --- versions and missing lines ---

TEST_F(SaveGameLoadTest, VersionsAndLineCounts) {
    // One hint marks the saved game. After a load, a list of size 1 means the hint line was read,
    // and size 0 that the hints started fresh.
    gm->hintManager->hintList = {HintManager::GeneralHint::GAMEPLAY};
    const std::vector<std::string> saved = SavedLines(222);
    struct Case {
        const char* what;
        // Works on a copy of the saved lines, so the cases do not affect each other.
        std::function<void(std::vector<std::string>&)> change;
        const char* logged;  // part of the error line of a file that does not load; null if it loads
        bool hintsKept;
    };
    // Builds a change that sets the version line and keeps the first lines: version("3", 7) leaves
    // indices 0 to 6 and so drops the tutorials, hints and crafting at 7 to 9. The captured
    // pointer refers to a string literal, which lives as long as the program.
    const auto version = [](const char* v, std::size_t lines) {
        return [v, lines](std::vector<std::string>& l) {
            l[0] = v;
            l.resize(lines);
        };
    };
    const char* unknown = "is not known";
    const Case cases[] = {
        {"version 4, ten lines", [](auto&) {}, nullptr, true},
        {"lines after the tenth are ignored", [](auto& l) { l.push_back("junk"); }, nullptr, true},
        {"version 4 reads the tenth line", [](auto& l) { l[9] = "no Base64 at all"; }, "CraftingManager",
         false},
        // A file of the current version is whole; a shorter one is damage, not an older file.
        {"version 4 without the crafting line", version("4", 9), "Null-Pointer", false},
        {"version 4 ending after line 7", version("4", 7), "Null-Pointer", false},
        {"version 4 with line 5 deleted", [](auto& l) { l.erase(l.begin() + 4); }, "Null-Pointer", false},
        {"version 4 with an empty line 9", [](auto& l) { l[8] = ""; }, "Something is missing...", false},
        {"version 4 with line 6 in place of line 7", [](auto& l) { l[6] = l[5]; },
         "LevelProgressManager: missing member", false},
        // Older versions may lack the later lines.
        {"version 3 ignores a tenth line",
         [](auto& l) {
             // The tenth line is present but cannot be decoded. The file still loads, which shows
             // that version 3 does not look at that line at all.
             l[0] = "3";
             l[9] = "no Base64 at all";
         },
         nullptr, true},
        {"version 3 without the crafting line", version("3", 9), nullptr, true},
        {"version 3 ending after line 7: fresh tutorials, hints, crafting", version("3", 7), nullptr, false},
        {"empty lines 8 to 10 of version 3 count as missing",
         [](auto& l) {
             // The same lines count as damage in version 4; here they are treated like lines that
             // are not there, and their managers start fresh.
             l[0] = "3";
             l[7] = l[8] = l[9] = "";
         },
         nullptr, false},
        // Only the known versions, exactly as written.
        {"version 5", version("5", 10), unknown, false},
        {"version \"4 \"", version("4 ", 10), unknown, false},
        {"version abc", version("abc", 10), unknown, false},
        {"version -1", version("-1", 10), unknown, false},
        {"version 03", version("03", 10), unknown, false},
        {"an empty version line", version("", 10), "Something is missing...", false},
        {"version 1 needs an internal build", version("1", 10), nullptr, false},
        {"version 2 needs an internal build", version("2", 10), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = saved;
        c.change(lines);
        // The older file is saved from the running game, so this reset makes sure it carries no
        // hint left over from the previous case.
        NewGame(*gm);
        OlderAndNewest(lines);
        // Preparing the older file left cash at 111 in the running game. After this reset, 111 can
        // only mean that the older file was loaded.
        NewGame(*gm);
        // Taken from the edited lines and not from the table, since a null logged text alone would
        // count these two versions as files that load.
        const bool internalOnly = lines[0] == "1" || lines[0] == "2";
        Log::Capture capture;
        // This succeeds in each case, because file 0 is intact. Which file was used shows only in
        // the cash: 222 for the newest, 111 for the older one.
        ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
        const bool newestLoads = c.logged == nullptr && !internalOnly;
        EXPECT_EQ(gm->playerData->cash, newestLoads ? 222 : 111);
        if (newestLoads) {
            EXPECT_EQ(gm->hintManager->hintList.size(), c.hintsKept ? 1u : 0u);
            EXPECT_TRUE(capture.Errors().empty());
        } else if (c.logged) {
            // One error for the refused file, and none from the older one that takes its place.
            ASSERT_EQ(capture.Errors().size(), 1u);
            EXPECT_NE(capture.Errors()[0].find(c.logged), std::string::npos) << capture.Errors()[0];
        }
        // Lines may be missing in version 3, but the managers behind them must exist after any
        // successful load.
        ASSERT_TRUE(gm->tutorialManager && gm->hintManager && gm->craftingManager);
    }
}

TEST_F(SaveGameLoadTest, AVersionOfAnInternalBuildIsRejectedSilently) {
    std::vector<std::string> lines = SavedLines(222);
    lines[0] = "1";
    // A single slot has no older file behind it, so the rejection shows as a failed load.
    WriteLines(SaveGame::AUTOSAVE_RESET, lines);
    Log::Capture capture;
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
    // Checks all lines and not just errors: a rejected version of this kind leaves nothing in the
    // log at any level.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SaveGameLoadTest, AReaderAcceptsEveryLineEnding) {
    const std::vector<std::string> lines = SavedLines(333);
    // Line feed, carriage return with line feed, and carriage return alone. A pair must count as
    // one ending; read as two, it would put an empty line after each real one and break the file.
    for (const char* ending : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& l : lines) text += l + ending;
        ASSERT_TRUE(DataFolder::WriteText(SaveGame::FileName(SaveGame::AUTOSAVE_RESET), text));
        // Clears the amount left by the previous pass, so a load that does nothing cannot look
        // like a success.
        gm->playerData->cash = 0;
        EXPECT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE_RESET)) << static_cast<int>(ending[0]);
        EXPECT_EQ(gm->playerData->cash, 333);
    }
}

TEST_F(SaveGameLoadTest, OlderRecordsAreCompletedWhenLoaded) {
    // The lines come from a current save and are relabelled as version 3, so the edits below are
    // the only other difference from a whole record.
    std::vector<std::string> lines = SavedLines(5);
    lines[0] = "3";
    Edit(lines, PLAYER, [](Json& j) {
        // A record from before the double-precision times and the drone badges.
        j.erase("sessionPlayTimeHP");
        j.erase("lastAutosaveUsedGameTimeHD");
        // 99.5 and 90.25 have exact binary forms in single precision as well, so they survive the
        // move from the older fields to the double ones and can be compared exactly.
        j["sessionPlayTime"] = 99.5;
        j["lastAutosaveUsedGameTime"] = 90.25;
        // Two levels where the drone needs three, and no badge list. The alien tech of 30 makes
        // the later reset to 0 visible.
        j["droneUpgradeData"] = Json::parse(R"({"attributes":[2,1],"alienTechAvailable":30})");
        j.erase("crystals");
        // A member the record does not know is skipped. Six levels of nesting are accepted; the
        // test of damaged files shows that very deep ones are not.
        j["aFieldOfALaterBuild"] = Json::parse(R"([[[[[[1]]]]]])");
    });
    WriteLines(SaveGame::AUTOSAVE_RESET, lines);
    NewGame(*gm);
    ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
    const PlayerData& pd = *gm->playerData;
    // With the double-precision members absent, their values are taken from the single-precision
    // fields of the same record.
    EXPECT_EQ(pd.sessionPlayTimeHP, 99.5);
    EXPECT_EQ(pd.lastAutosaveUsedGameTimeHD, 90.25);
    // Too few drone levels: the drone starts again from level 0 without alien tech.
    EXPECT_EQ(pd.droneUpgradeData.attributes, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pd.droneUpgradeData.showUpgradeBadge, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pd.droneUpgradeData.alienTechAvailable, 0);
    // An absent member keeps the field's default.
    EXPECT_EQ(pd.crystals, 0);

    // A record of the current version holds every member it writes.
    lines[0] = SaveGame::CURRENT_SAVEGAME_VERSION;
    // The record is the same one that has just loaded as version 3. Only the version line differs,
    // so the stricter rule for the current version is what refuses it.
    WriteLines(SaveGame::AUTOSAVE_RESET, lines);
    Log::Capture capture;
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
    // Three members were erased; the message names crystals, the first of them in saved field
    // order.
    EXPECT_TRUE(capture.Contains("Unable to decrypt : PlayerData: missing member crystals"));
}

// --- damaged, truncated and hostile files ---

TEST_F(SaveGameLoadTest, ADamagedNewestFileFailsWithoutHarmAndTheOlderOneLoads) {
    // Each case is tried twice: as a single slot, where the running game must stay untouched, and
    // as the newest autosave, where the older file must load instead.
    const std::vector<std::string> saved = SavedLines(222);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
        const char* logged;  // part of the one error line; null for a silent rejection
    };
    // Wraps an edit of the player record's JSON into a change of the file's lines, so a case can
    // state just the field it spoils.
    const auto player = [](std::function<void(Json&)> f) { return [f](auto& l) { Edit(l, PLAYER, f); }; };
    // The cases go from cut files and undecodable lines through wrong JSON types and deep nesting
    // to values out of range. The limits fit together: ten areas of twenty stages with up to three
    // stars each make 600 stars, so 601 is refused. Sections that parse but break a rule must fail
    // just like those that cannot be decoded.
    const Case cases[] = {
        {"cut after three lines", [](auto& l) { l.resize(3); }, "Null-Pointer"},
        {"cut inside the player line",
         [](auto& l) {
             l[3].resize(l[3].size() / 2);
             // Dropping the lines after the damaged one changes the expected error from an
             // undecodable player record to a missing line, so missing lines are noticed before
             // the player line is decoded.
             l.resize(4);
         },
         "Null-Pointer"},
        {"the player line cut short", [](auto& l) { l[3].resize(l[3].size() / 2); },
         "Unable to decrypt : PlayerData"},
        {"an empty line 5", [](auto& l) { l[4] = ""; }, "Something is missing..."},
        {"a flipped character in line 6", [](auto& l) { l[5][l[5].size() / 2] ^= 0x01; },
         "Unable to decrypt : FoodProductionManager"},
        {"bytes outside ASCII", [](auto& l) { l[1] = "\xff\xfe\x01 \x7f"; },
         "Unable to decrypt : WarehouseManager"},
        {"the player record deciphers to nothing", [](auto& l) { SetSection(l, PLAYER, ""); },
         "Something is missing..."},
        {"the player record is an array", [](auto& l) { SetSection(l, PLAYER, "[1,2]"); },
         "Unable to decrypt : PlayerData"},
        {"the player record is not JSON", [](auto& l) { SetSection(l, PLAYER, "{\"cash\":"); },
         "Unable to decrypt : PlayerData"},
        {"text for cash", player([](Json& j) { j["cash"] = "lots"; }), "Unable to decrypt : PlayerData"},
        {"a fraction for crystals", player([](Json& j) { j["crystals"] = 1.5; }),
         "Unable to decrypt : PlayerData"},
        {"crystals beyond 32 bits", player([](Json& j) { j["crystals"] = 1LL << 40; }),
         "Unable to decrypt : PlayerData"},
        {"nesting a hundred thousand deep",
         [](auto& l) { SetSection(l, PLAYER, "{\"heroUpgradeData\":" + Nested(100000) + "}"); },
         "Unable to decrypt : PlayerData: nested deeper"},
        // An unknown member followed by the record's own: this once overflowed the stack.
        {"an unknown member nesting a hundred thousand deep in the player record",
         [](auto& l) { SetSection(l, PLAYER, WithDeepMember(Section(l, PLAYER))); },
         "Unable to decrypt : PlayerData: nested deeper"},
        {"an unknown member nesting a hundred thousand deep in the weapons",
         [](auto& l) { SetSection(l, WEAPONS, WithDeepMember(Section(l, WEAPONS))); },
         "Unable to decrypt : WeaponManager: nested deeper"},
        {"an unknown member nesting a hundred thousand deep in the crafting line",
         [](auto& l) { SetSection(l, 9, WithDeepMember(Section(l, 9))); },
         "Unable to decrypt : CraftingManager: nested deeper"},
        {"two heroes", player([](Json& j) { j["heroUpgradeData"].erase(2); }),
         "heroUpgradeData has 2 entries"},
        {"five attributes", player([](Json& j) { j["heroUpgradeData"][1]["attributes"].push_back(100); }),
         "attributes"},
        {"heroes out of order",
         player([](Json& j) { std::swap(j["heroUpgradeData"][0], j["heroUpgradeData"][1]); }),
         "is not hero 0"},
        {"601 stars", player([](Json& j) { j["totalStarsCollected"] = 601; }), "totalStarsCollected"},
        {"negative stars", player([](Json& j) { j["totalStarsCollected"] = -20; }), "totalStarsCollected"},
        {"area 10", player([](Json& j) { j["currentLevelArea"] = 10; }), "currentLevelArea"},
        {"stage 21", player([](Json& j) { j["currentLevelStage"] = 21; }), "currentLevelStage"},
        {"two star scores", player([](Json& j) { j["currentLevelStarScore"].erase(0); }),
         "currentLevelStarScore"},
        {"alien kind 77",
         player([](Json& j) { j["aliensKilledList"] = Json::parse(R"([{"aKind":77,"amount":1}])"); }),
         "aliensKilledList"},
        {"loot type 999",
         player([](Json& j) { j["lootCollectedList"] = Json::parse(R"([{"lType":999,"amount":1}])"); }),
         "lootCollectedList"},
        {"four free gifts", player([](Json& j) { j["freeOffers"] = Json::parse(R"([{},{},{},{}])"); }),
         "freeOffers"},
        {"gift reward 9",
         player([](Json& j) { j["freeOffers"] = Json::parse(R"([{"freeOfferReward":9}])"); }),
         "freeOfferReward"},
        {"offer flavour 42",
         player([](Json& j) { j["specialOffers"] = Json::parse(R"([{"specialOfferFlavor":42}])"); }),
         "specialOfferFlavor"},
        {"quick offer -1", player([](Json& j) { j["quickOfferPool"] = Json::parse("[4,-1]"); }),
         "quickOfferPool"},
        {"four drone levels", player([](Json& j) { j["droneUpgradeData"]["attributes"].push_back(0); }),
         "droneUpgradeData"},
        {"a negative drone level", player([](Json& j) { j["droneUpgradeData"]["attributes"][0] = -3; }),
         "droneUpgradeData"},
        {"gift category 3", player([](Json& j) { j["freeOfferCategory"] = 3; }), "freeOfferCategory"},
        {"nine areas", [](auto& l) { Edit(l, LEVELS, [](Json& j) { j["areas"].erase(9); }); },
         "areas holds 9 areas"},
        {"a stage missing",
         [](auto& l) { Edit(l, LEVELS, [](Json& j) { j["areas"][4]["stages"].erase(19); }); },
         "holds 19 stages"},
        {"four stars on a stage",
         [](auto& l) { Edit(l, LEVELS, [](Json& j) { j["areas"][0]["stages"][0]["starsCollected"] = 4; }); },
         "starsCollected"},
        {"a weapon of hero 5",
         [](auto& l) { Edit(l, WEAPONS, [](Json& j) { j["weaponList"][0]["user"] = 5; }); },
         "weaponList.user"},
        {"a weapon of tier 0",
         [](auto& l) { Edit(l, WEAPONS, [](Json& j) { j["weaponList"][2]["weaponTier"] = 0; }); },
         "weaponTier"},
        {"tutorial quest 99",
         [](auto& l) { Edit(l, TUTORIAL, [](Json& j) { j["tutorialQuestsSolved"] = Json::parse("[99]"); }); },
         "tutorialQuestsSolved"},
        {"loading tip 4", [](auto& l) { Edit(l, HINTS, [](Json& j) { j["lastGenericHint"] = 4; }); },
         "lastGenericHint"},
        {"three production lines",
         [](auto& l) { Edit(l, FOOD, [](Json& j) { j["foodProductionStorageSlots"].push_back(2); }); },
         "Savegame data rejected : FoodProductionManager"},
        {"a warehouse stack of loot type 5",
         [](auto& l) { Edit(l, WAREHOUSE, [](Json& j) { j["warehouseStorage"][0]["lootType"] = 5; }); },
         "Savegame data rejected : WarehouseManager"},
        {"a gzip bomb",
         [](auto& l) {
             // The size is over the limit by an even number of bytes, so with an even limit it
             // makes whole UTF-16 units. Each pair of 0x20 bytes is a valid character, which
             // leaves the size as the reason for refusal. Repeated bytes compress so well that the
             // line itself stays short.
             const engine::Bytes huge(SaveGame::MAX_SECTION_SIZE + 2, 0x20);
             // The bytes are compressed directly, without going through a section's text, because
             // the test needs exact control over the unpacked size.
             l[HINTS] = engine::Base64::Encode(*engine::Gzip::Compress(huge));
         },
         "Unable to decrypt : HintManager"},
        {"version 2", [](auto& l) { l[0] = "2"; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = saved;
        c.change(lines);

        // As a single slot: the load fails and the running game stays as it was.
        WriteLines(SaveGame::AUTOSAVE_RESET, lines);
        // Gives the running game known values after the lines were made, so that a partly applied
        // file would stand out.
        NewGame(*gm);
        gm->playerData->cash = 5;
        gm->isPaused = 0;
        // The addresses are compared as well as the cash: a failed load must not swap in a new
        // manager, even one with equal content. With damage in a late line such as crafting, this
        // holds only if all sections are read and checked before any is installed.
        const PlayerData* running = gm->playerData.get();
        const WeaponManager* weapons = gm->weaponManager.get();
        {
            Log::Capture capture;
            EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
            EXPECT_EQ(gm->playerData.get(), running);
            EXPECT_EQ(gm->weaponManager.get(), weapons);
            EXPECT_EQ(gm->playerData->cash, 5);
            // A successful load leaves the game paused; a failed one must not, or the game would
            // stay stopped with nobody to release it.
            EXPECT_EQ(gm->isPaused, 0);
            if (c.logged) {
                // Loading stops at the first problem, so one damaged file gives one error and not
                // a series of them.
                ASSERT_EQ(capture.Errors().size(), 1u);
                EXPECT_NE(capture.Errors()[0].find(c.logged), std::string::npos) << capture.Errors()[0];
            } else {
                EXPECT_TRUE(capture.Lines().empty());
            }
        }

        // As the newest autosave: the older one loads in its place.
        OlderAndNewest(lines);
        ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
        EXPECT_EQ(gm->playerData->cash, 111);
        // The preference has moved from 2 to 0, which shows that the older file was the one loaded
        // and is now the current autosave.
        EXPECT_EQ(Preference(), 0);
    }
}

// Complements the table of chosen damage with cuts at evenly spread positions, and with a file
// above the size limit.
TEST_F(SaveGameLoadTest, FilesCutAtAnyByteOrGrownHugeNeverLoad) {
    const std::vector<std::string> lines = SavedLines(222);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Cut at a few dozen places through the file (short of its last line feed, which a reader
    // does not need): a file of the current version is whole, so none loads.
    for (std::size_t cut = 0; cut + 1 < text.size(); cut += text.size() / 37 + 1) {
        ASSERT_TRUE(DataFolder::WriteText(SaveGame::FileName(SaveGame::AUTOSAVE_RESET), text.substr(0, cut)));
        EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_RESET)) << cut;
    }
    Log::Capture capture;
    // One byte over the limit is enough. The expected message is about reading the file, so it is
    // turned away before any line is looked at.
    ASSERT_TRUE(DataFolder::WriteText(SaveGame::FileName(SaveGame::AUTOSAVE_RESET),
                                      std::string(SaveGame::MAX_FILE_SIZE + 1, 'A')));
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_RESET));
    EXPECT_TRUE(capture.Contains("File read failed"));
}

TEST_F(SaveGameLoadTest, TheCloudCopysRestartCount) {
    // No cloud copy has been written yet, and a missing file counts as zero restarts.
    EXPECT_EQ(SaveGame::GetCloudsaveSGR(), 0);
    gm->playerData->restarts = 4;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE_BACKUP_FIREBASE));
    EXPECT_EQ(SaveGame::GetCloudsaveSGR(), 4);
    // A known version but no player record to read the count from, so the answer is 0 again and
    // not an error.
    WriteLines(SaveGame::AUTOSAVE_BACKUP_FIREBASE, {"4", "x"});
    EXPECT_EQ(SaveGame::GetCloudsaveSGR(), 0);
    // A downloaded copy is outside input like any file.
    std::vector<std::string> lines = SavedLines(1);
    // The rest of the record stays valid, restarts included, so the added deep member is the only
    // reason to refuse it.
    SetSection(lines, PLAYER, WithDeepMember(Section(lines, PLAYER)));
    WriteLines(SaveGame::AUTOSAVE_BACKUP_FIREBASE, lines);
    Log::Capture capture;
    // Returns 0 for an unreadable copy just as for a missing one, so a caller cannot tell the two
    // apart by this number.
    EXPECT_EQ(SaveGame::GetCloudsaveSGR(), 0);
    // The full load applies the same nesting limit as the short look at the restart count, so a
    // copy refused by one is refused by the other.
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE_BACKUP_FIREBASE));
    EXPECT_TRUE(capture.Contains("nested deeper"));
}

}  // namespace
