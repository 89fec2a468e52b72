// The save file as bytes on disk: ten ASCII lines that the standard tools decode, the line
// codecs, the key setting and the member order of the player record.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Des.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Utf16.h"
#include "engine/data/Json.h"
#include "engine/platform/Log.h"
#include "state/SaveGameSection.h"
#include "state/SaveKey.h"
#include "tests/engine/codec/ToolRunner.h"
#include "tests/state/SaveGameTestSupport.h"

using engine::Log;
using save_test::SaveGameTest;
using CryptMode = SaveGame::CryptMode;

namespace {

// The command that turns one encoded line back into UTF-8 JSON with the system's tools.
std::string DecodeCommand(const std::string& file, CryptMode mode, const std::string& keyHex) {
    // The single quotes make the shell take the path literally, which holds as long as the path
    // has no single quote of its own.
    const std::string b64 = "base64 -d '" + file + "'";
    // The modes differ only in the middle stage, the cipher or gzip, with Base64 outside and
    // UTF-16LE text inside. The key doubles as the initialization vector, so keyHex is passed
    // twice. OpenSSL 3 keeps single DES in its legacy provider, and naming one provider turns off
    // the automatic loading of the default one, so both are named.
    if (mode == CryptMode::CRYPT)
        return b64 + " | openssl enc -d -des-cbc -provider legacy -provider default -K " + keyHex + " -iv " +
               keyHex + " | iconv -f UTF-16LE -t UTF-8";
    // Any mode but CRYPT ends up here, PLAIN included, so callers pass COMPRESS or CRYPT. keyHex
    // is not used on this path and may be empty.
    return b64 + " | gzip -dc | iconv -f UTF-16LE -t UTF-8";
}

// Gives openssl the form it wants for -K and -iv: two hex digits a byte, so 16 digits for the
// eight key bytes.
std::string Hex(const engine::Des::Key& key) {
    return codec_test::ToHex(engine::Bytes(key.begin(), key.end()));
}

// The first three programs only have to exist, but openssl has to run. An installed openssl can
// still lack the legacy provider, and only a real DES call on empty input shows whether it is
// there.
bool HaveTools() {
    return codec_test::HasProgram("base64") && codec_test::HasProgram("gzip") &&
           codec_test::HasProgram("iconv") &&
           codec_test::Run(
               "openssl enc -des-cbc -provider legacy -provider default -K 0011223344556677 -iv "
               "0011223344556677 </dev/null")
               .has_value();
}

using SaveFileFormatTest = SaveGameTest;

// Checks the format from outside the game's own codecs: a file is saved, then each line is decoded
// by command-line tools and compared with the JSON text the game would write.
TEST_F(SaveFileFormatTest, AWrittenFileIsTenAsciiLinesThatTheStandardToolsDecode) {
    // Missing tools say nothing about the save format, so the test is skipped instead of failing.
    if (!HaveTools()) GTEST_SKIP() << "base64, gzip, iconv or openssl with the legacy provider missing";
    // The amount is above 2^32 (4294967296), so a cut to 32 bits anywhere on the way to the file
    // would change it.
    gm->playerData->cash = 123456789012LL;
    gm->playerData->aliensKilled[AlienData::AlienKind::FLESHY_2] = 7;
    ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));

    const auto raw = engine::DataFolder::ReadText(SaveGame::FileName(2));
    ASSERT_TRUE(raw);
    // back() on an empty string is undefined, so this has to be a fatal check that comes before
    // the next line.
    ASSERT_FALSE(raw->empty());
    // The last line is closed by a line feed too, which is why the count of line feeds below
    // equals the count of lines.
    EXPECT_EQ(raw->back(), '\n');
    int lineFeeds = 0;
    for (const char c : *raw) {
        // Accepts 0x20 to 0x7e and the line feed. A carriage return (0x0d) fails, so lines end in
        // a bare line feed on every platform. Bytes from 0x80 up fail whether char is signed
        // (negative, below 0x20) or unsigned (above 0x7e).
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << static_cast<int>(c);
        if (c == '\n') ++lineFeeds;
    }
    EXPECT_EQ(lineFeeds, SaveGame::LINE_COUNT);
    const std::vector<std::string> lines = Lines(2);
    // The literal 10 pins the format itself; the check above would follow a changed LINE_COUNT. It
    // is fatal because the code below indexes the lines.
    ASSERT_EQ(lines.size(), 10u);
    // The version line is plain text, without Base64 or compression, so it can be read before
    // anything is decoded.
    EXPECT_EQ(lines[0], "4");

    // Each line, decoded by the tools, is the manager's JSON text: an object of its saved fields
    // in field order with no whitespace.
    const std::vector<std::string> expected = {SaveGameSection::Write(*gm->warehouseManager),
                                               SaveGameSection::Write(*gm->recipeManager),
                                               SaveGameSection::Write(*gm->playerData),
                                               SaveGameSection::Write(*gm->weaponManager),
                                               SaveGameSection::Write(*gm->foodProductionManager),
                                               SaveGameSection::Write(*gm->levelProgressManager),
                                               SaveGameSection::Write(*gm->tutorialManager),
                                               SaveGameSection::Write(*gm->hintManager),
                                               SaveGameSection::Write(*gm->craftingManager)};
    // Index 0 is the version line and has no section, so line i belongs to expected[i - 1]:
    // lines[3] is compared with expected[2], the player record. Messages use i + 1 to count lines
    // from one.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Only the player record is enciphered; the other eight sections are compressed.
        const CryptMode mode = i == 3 ? CryptMode::CRYPT : CryptMode::COMPRESS;
        codec_test::TempFile line("save-line", codec_test::BytesOf(lines[i]));
        // Decoding with the default key works only if the save ran without another key configured
        // in the environment or the key file.
        const auto decoded = codec_test::Run(DecodeCommand(line.Path(), mode, Hex(SaveKey::DEFAULT_KEY)));
        ASSERT_TRUE(decoded) << "line " << i + 1;
        const std::string json(decoded->begin(), decoded->end());
        // The expected texts are built after the save. They match only if a field that saving
        // updates, such as a counter, has the same value in the live manager as in the file.
        EXPECT_EQ(json, expected[i - 1]) << "line " << i + 1;
        // This would also trip on a space inside a string value, so the game saved here must not
        // hold one.
        EXPECT_EQ(json.find_first_of(" \n\t"), std::string::npos) << "line " << i + 1;
        EXPECT_TRUE(nlohmann::ordered_json::parse(json).is_object()) << "line " << i + 1;
    }

    // The values arrive as the game holds them.
    codec_test::TempFile player("save-player", codec_test::BytesOf(lines[3]));
    // The loop above compares the section writer with itself, so a wrong field value would appear
    // on both sides. Here the decoded player record is checked against numbers written out by
    // hand.
    const auto playerJson =
        codec_test::Run(DecodeCommand(player.Path(), CryptMode::CRYPT, Hex(SaveKey::DEFAULT_KEY)));
    ASSERT_TRUE(playerJson);
    const auto record = nlohmann::ordered_json::parse(std::string(playerJson->begin(), playerJson->end()));
    EXPECT_EQ(record["cash"], 123456789012LL);
    // The version is stored twice: as the text of the first line and as a number inside the player
    // record.
    EXPECT_EQ(record["saveGameVersion"], 4);
    // The kill tally is a map in memory but a list of kind and amount pairs in the file, with the
    // enum written as its number: FLESHY_2 with 7 kills becomes kind 2, amount 7.
    EXPECT_EQ(record["aliensKilledList"], nlohmann::json::parse(R"([{"aKind":2,"amount":7}])"));
    EXPECT_EQ(record["heroUpgradeData"].size(), 3u);
    codec_test::TempFile warehouse("save-warehouse", codec_test::BytesOf(lines[1]));
    const auto stock = codec_test::Run(DecodeCommand(warehouse.Path(), CryptMode::COMPRESS, ""));
    ASSERT_TRUE(stock);
    const auto stacks = nlohmann::json::parse(std::string(stock->begin(), stock->end()))["warehouseStorage"];
    // One stack of 100 FLESH_1 is what the fixture's new game starts with; the test adds no loot
    // itself.
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0]["lootType"], static_cast<int>(LootData::LootType::FLESH_1));
    EXPECT_EQ(stacks[0]["amount"], 100);
}

// Runs each text through encoding and decoding in both modes. What matters besides the round trip
// is that the encoded form fits on one line of the save file.
TEST(SaveGameCodecTest, EveryTextSurvivesBothCodecsAsOneBase64Line) {
    std::string big;
    // The digits of 0 to 19999 add up to 88890 and each object adds 6 characters, so the text is
    // 208890 characters long, or 417780 bytes as UTF-16. An encoder that wraps long Base64 output
    // would be caught here.
    for (int i = 0; i < 20000; ++i) big += "{\"n\":" + std::to_string(i) + "}";
    // The texts cover the empty string, characters of one, two and three UTF-8 bytes, and an
    // emoji, which needs a surrogate pair in UTF-16.
    const std::vector<std::string> texts = {"", "{}", "Größe 5 €", "漢字かな", "😀 beyond the basic plane",
                                            big};
    for (const CryptMode mode : {CryptMode::COMPRESS, CryptMode::CRYPT}) {
        for (const std::string& text : texts) {
            const auto line = SaveGame::Crypt(text, mode);
            ASSERT_TRUE(line) << line.Error();
            // Even the empty text gives a line: gzip adds a header and trailer, and the cipher's
            // padding fills a whole block. The loader can therefore treat an empty line as a
            // missing section.
            EXPECT_FALSE(line->empty());
            // The alphabet has no line feed, carriage return or space, so an encoded section
            // cannot disturb the splitting of the file into lines.
            EXPECT_EQ(
                line->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                std::string::npos);
            const auto back = SaveGame::Decrypt(*line, mode);
            ASSERT_TRUE(back) << back.Error();
            EXPECT_EQ(*back, text) << "mode " << static_cast<int>(mode);
        }
    }
    // PLAIN, and a mode outside the three, leave the text as it is.
    for (const CryptMode mode : {CryptMode::PLAIN, static_cast<CryptMode>(9)}) {
        // The space lies outside the Base64 alphabet, so any attempt to encode or decode this text
        // would change it or fail.
        EXPECT_EQ(*SaveGame::Crypt("a b", mode), "a b");
        EXPECT_EQ(*SaveGame::Decrypt("a b", mode), "a b");
    }
}

// The cases stop at different stages of decoding: Base64, gzip or the cipher, then UTF-16. Each
// has to come back as an error with a message.
TEST(SaveGameCodecTest, DamagedLinesAreErrorsNotCrashes) {
    const engine::Des::Key other{1, 2, 3, 4, 5, 6, 7, 8};
    // A well-formed line in all but its key: "{}" is 4 bytes in UTF-16 and is padded to one block
    // of 8. DES-CBC carries no check value, so a wrong key shows only in the padding or the text
    // that comes out.
    const auto foreign =
        engine::Base64::Encode(engine::Des::Encrypt(*engine::Utf16::Encode("{}"), other, other));
    const std::string compressed = *SaveGame::Compress("{\"a\":1}");
    // The label is printed on failure, since the damaged lines themselves say little about what is
    // being tried.
    struct Case {
        const char* what;
        std::string line;
        CryptMode mode;
    };
    // The cut gzip line is halved and rounded down to a multiple of 4 so that it stays valid
    // Base64 and fails in gzip instead: 60 characters give 30, then 28. Four Base64 characters
    // without padding hold 3 bytes, which is no whole cipher block, and "x" is a single byte, half
    // a UTF-16 unit.
    const Case cases[] = {
        {"not Base64", "{\"cash\":5}", CryptMode::COMPRESS},
        {"Base64 but no gzip", "QUJDRA==", CryptMode::COMPRESS},
        {"gzip cut short", compressed.substr(0, compressed.size() / 2 / 4 * 4), CryptMode::COMPRESS},
        {"an odd number of UTF-16 bytes",
         engine::Base64::Encode(*engine::Gzip::Compress(codec_test::BytesOf("x"))), CryptMode::COMPRESS},
        {"cipher text not a multiple of 8", "QUJD", CryptMode::CRYPT},
        {"another key's cipher text", foreign, CryptMode::CRYPT},
        {"a compressed line read as cipher text", compressed, CryptMode::CRYPT},
        {"line feed inside", "QUJD\nRA==", CryptMode::CRYPT},
    };
    for (const Case& c : cases) {
        const auto text = SaveGame::Decrypt(c.line, c.mode);
        EXPECT_FALSE(text) << c.what;
        // The message has to be filled in, because the loader's log line is how a damaged section
        // gets reported.
        EXPECT_FALSE(text.Error().empty()) << c.what;
    }
}

// --- the key setting ---

using SaveKeyTest = engine::test::TempDataFolderTest;

// Goes from the weakest source to the strongest. Each step leaves the earlier ones in place, so a
// match shows that the new source wins over them.
TEST_F(SaveKeyTest, EnvironmentThenFileThenTheBuiltInDefault) {
    // A null value removes the variable, so a key set in the shell that runs the tests does not
    // take part.
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    EXPECT_EQ(SaveKey::Get(), SaveKey::DEFAULT_KEY);
    // Spaces before the digits and the line feed after them are ignored, and upper and lower case
    // may be mixed.
    ASSERT_TRUE(engine::DataFolder::WriteText(SaveKey::FILE_NAME, "  8899AabbCCddEEff\n"));
    EXPECT_EQ(SaveKey::Get(), (engine::Des::Key{0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff}));
    // The key file still holds a different key here. Locals are destroyed in reverse order, so
    // this setting ends before the outer one does.
    engine::test::ScopedEnv env(SaveKey::ENVIRONMENT_VARIABLE, "0011223344556677");
    EXPECT_EQ(SaveKey::Get(), (engine::Des::Key{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
}

// A bad setting gives the default key and one error line that must not quote the setting, because
// a mistyped key is close to the real one.
TEST_F(SaveKeyTest, AMalformedSettingFallsBackToTheDefaultWithOneLineThatHidesIt) {
    // In order: set but empty, 14 digits (7 bytes), 18 digits (9 bytes), 16 characters ending in
    // two that are not hex, and a 0x prefix. The last two have the right length, so only a check
    // of each character rejects them.
    const char* bad[] = {"", "00112233445566", "001122334455667788", "00112233445566zz", "0x11223344556677"};
    for (const char* value : bad) {
        engine::test::ScopedEnv env(SaveKey::ENVIRONMENT_VARIABLE, value);
        Log::Capture capture;
        EXPECT_EQ(SaveKey::Get(), SaveKey::DEFAULT_KEY) << value;
        // An empty variable also logs an error, so it counts as a malformed setting and not as an
        // absent one.
        ASSERT_EQ(capture.Errors().size(), 1u) << value;
        // find("") succeeds at position 0 in any string, so the check makes sense only for a value
        // with characters in it.
        if (*value) {
            EXPECT_EQ(capture.Errors()[0].find(value), std::string::npos);
        }
    }
    // The variable has to be absent for the file to be read at all.
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    ASSERT_TRUE(engine::DataFolder::WriteText(SaveKey::FILE_NAME, "secret key!"));
    Log::Capture capture;
    EXPECT_EQ(SaveKey::Get(), SaveKey::DEFAULT_KEY);
    ASSERT_EQ(capture.Errors().size(), 1u);
    // Looks for the first word only, so a message that quotes just part of the setting is caught
    // as well.
    EXPECT_EQ(capture.Errors()[0].find("secret"), std::string::npos);
}

// Pins the built-in key byte by byte, as hex and as text. Files saved without a key setting depend
// on it, so a changed default would leave them unreadable.
TEST(SaveKeyDefaultTest, IsTheDocumentedBytes) {
    EXPECT_EQ(Hex(SaveKey::DEFAULT_KEY), "5175307262336c21");
    EXPECT_EQ(std::string(SaveKey::DEFAULT_KEY.begin(), SaveKey::DEFAULT_KEY.end()), "Qu0rb3l!");
}

// Saves and loads under one key, then loads the same file under the default key. The log is
// captured over both halves.
TEST_F(SaveFileFormatTest, AFileOnlyLoadsWithTheKeyThatWroteItAndTheKeyIsNeverLogged) {
    const char* keyHex = "a1b2c3d4e5f60718";
    // Opened before the key is set, so it covers the successful save and load as well as the
    // failing load.
    Log::Capture capture;
    {
        engine::test::ScopedEnv env(SaveKey::ENVIRONMENT_VARIABLE, keyHex);
        gm->playerData->cash = 4242;
        ASSERT_TRUE(SaveGame::Save(SaveGame::AUTOSAVE));
        // Overwrites the saved amount, so 4242 can only come back from the file.
        gm->playerData->cash = 1;
        ASSERT_TRUE(SaveGame::Load(SaveGame::AUTOSAVE));
        EXPECT_EQ(gm->playerData->cash, 4242);
    }
    gm->playerData->cash = 1;
    // With the variable gone and no key file written in this test, the key falls back to the
    // default.
    engine::test::ScopedEnv noEnv(SaveKey::ENVIRONMENT_VARIABLE, nullptr);
    // Only one autosave has been made, so no older file can step in and the load fails as a whole.
    EXPECT_FALSE(SaveGame::Load(SaveGame::AUTOSAVE));
    EXPECT_EQ(gm->playerData->cash, 1);
    // The player record is the enciphered line, so a wrong key shows there. The compressed lines
    // before it decode under any key.
    EXPECT_TRUE(capture.Contains("Unable to decrypt : PlayerData"));
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find(keyHex), std::string::npos) << line.text;
        // The upper-case form is searched too, since code that formats the key bytes again might
        // not keep the spelling of the setting.
        EXPECT_EQ(line.text.find("A1B2C3D4E5F60718"), std::string::npos) << line.text;
    }
}

// --- member order ---

TEST(PlayerDataFormatTest, TheRecordsMembersFollowTheSavedFieldOrder) {
    // Both names and order count. A field that is added, renamed or moved in the record makes the
    // comparison fail, and this list has to change along with it.
    std::vector<std::string> expected = {"cash",
                                         "crystals",
                                         "totalStarsCollected",
                                         "cashFromOfflineSimulation",
                                         "lastSavegameTime",
                                         "saveGameVersion",
                                         "saveGameTime",
                                         "saveGameCounter",
                                         "lastAutosaveUsedGameTime",
                                         "lastAutosaveUsedGameTimeHD",
                                         "requestFasterAutosaveOnCityTab",
                                         "saveGamePaused",
                                         "hardMode",
                                         "restartWithHardMode",
                                         "sessionPlayTime",
                                         "sessionPlayTimeHP",
                                         "sessionCount",
                                         "dishesSold",
                                         "lootCollectedTotal",
                                         "lootCollectedList",
                                         "aliensKilledTotal",
                                         "aliensKilledList",
                                         "missionsCompleted",
                                         "missionsPlayed",
                                         "productionBoostTime",
                                         "productionBoostMultiplier",
                                         "boosts",
                                         "dogCooldownTime",
                                         "productionUnlocked",
                                         "familyDogSelectionAvailable",
                                         "familyDogUnlocked",
                                         "shopUnlocked",
                                         "duplicateWeaponsUnlocked",
                                         "arenaModeUnlocked",
                                         "showUfo",
                                         "nextRandomCrystalDropKillCount",
                                         "nextRandomCrystalDropCountdown",
                                         "arena",
                                         "arenaStarted",
                                         "arenaCurrentStars",
                                         "arenaCurrentArea",
                                         "arenaCommanderTime",
                                         "arenaCommander",
                                         "arenaCommanderReady",
                                         "arenaTechRewardCollected",
                                         "offlineHarvestCrystalLoot",
                                         "offlineHarvestTechLoot",
                                         "heroUpgradeData",
                                         "droneUpgradeData",
                                         "specialOffers",
                                         "freeOffers",
                                         "freeOfferStart",
                                         "freeOfferCategory",
                                         "nextImprovedFreeOfferCounter",
                                         "specialOfferCooldown",
                                         "currentLevelScore",
                                         "currentCommanderMissionProgress",
                                         "currentSpecialMissionProgress",
                                         "currentSpecialMissionSolved",
                                         "currentArenaCommanderPointsLeft",
                                         "currentArenaCommanderPointsTotal",
                                         "currentMaxLevelTimer",
                                         "currentLevelTimer",
                                         "currentLevelFinishTimer",
                                         "currentLevelStarScore",
                                         "currentLevelAverageMinDamageBonus",
                                         "currentLevelAverageMaxDamageBonus",
                                         "currentLevelFastKillList",
                                         "currentPlayfieldLevel",
                                         "currentLevelArea",
                                         "currentLevelStage",
                                         "currentLevelReduced",
                                         "currentLevelDogSelected",
                                         "currentLevelDogManuallyUnselected",
                                         "currentLevelBoostSelected",
                                         "currentLevelBoostManuallyUnselected",
                                         "currentLevelHasArenaCommander",
                                         "currentLevelCommanderDefeated",
                                         "currentLevelRewardAvailable",
                                         "currentLevelCommanderAvailable",
                                         "currentLevelArena",
                                         "currentLevelCrystalsCollected",
                                         "currentLevelTechCollected",
                                         "currentLevelSpecialTechDestroyed",
                                         "currentLevelCraftingNormalCollected",
                                         "currentLevelCraftingRareCollected",
                                         "currentLevelCraftingLegendaryCollected",
                                         "currentLevelEndTrigger",
                                         "droneButtonExplained",
                                         "offlineHarvestAvailable",
                                         "restarts",
                                         "actionButtonsInvert",
                                         "actionButtonsPosition",
                                         "screenShake",
                                         "callDroneAfterVictory",
                                         "crystalsPurchased",
                                         "moneySpent",
                                         "lastPurchaseTime",
                                         "adsWatchedTotal",
                                         "adsWatchedGift",
                                         "adsWatchedProduction",
                                         "lastAdsTimeGift",
                                         "lastAdsTimeProduction",
                                         "highestDifficultyBeaten",
                                         "rated",
                                         "rateMeShowed",
                                         "lastRateMeQuestion",
                                         "quickOfferPool",
                                         "lastQuickOffer",
                                         "lastQuickOfferTimeStamp",
                                         "quickOfferArenaCount",
                                         "flagNewOffer",
                                         "flagNewWeapon",
                                         "flagNewRecipe",
                                         "flagDroneUpgradeAvailable",
                                         "saveGameSFXVolume",
                                         "saveGameMusicVolume",
                                         "tutorialBegin",
                                         "tutorialComplete",
                                         "disableNotifications",
                                         "disableNotificationFree",
                                         "disableNotificationDog",
                                         "disableNotificationProduction",
                                         "disableNotificationArena",
                                         "disableNotificationDrone",
                                         "notificationIDfree",
                                         "notificationIDfreeLong",
                                         "notificationIDfreeSuperLong",
                                         "notificationIDdog",
                                         "notificationIDproduction",
                                         "notificationIDarena",
                                         "notificationIDdrone",
                                         "startTime",
                                         "dayTracked"};
    // When the loot stacks are saved, their two members stand directly before
    // offlineHarvestCrystalLoot, so the order there is arenaTechRewardCollected, levelStorage,
    // offlineHarvestStorage, offlineHarvestCrystalLoot.
    if (PlayerData::LOOT_STACKS_SAVED) {
        const auto at = std::find(expected.begin(), expected.end(), "offlineHarvestCrystalLoot");
        expected.insert(at, {"levelStorage", "offlineHarvestStorage"});
    }
    // A newly created record is enough, because empty lists and default values are written as
    // members too.
    PlayerData pd;
    pd.Create(false);
    // ordered_json keeps members in the order of the text. The plain json type sorts them by name
    // and would hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(engine::Json::ToText(pd));
    std::vector<std::string> names;
    // Only the top level is walked; the order inside nested objects such as heroUpgradeData is not
    // looked at here.
    for (const auto& item : json.items()) names.push_back(item.key());
    EXPECT_EQ(names, expected);
}

}  // namespace
