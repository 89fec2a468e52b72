// The player record's rules: a new game, prices and price tables, the per-frame timers, heroes,
// progress, the save hooks and the checks a loaded record must pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/units/WeaponData.h"
#include "engine/data/Json.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "state/SaveDataCheck.h"

using Currency = PlayerData::Currency;
using FrameInput = PlayerData::FrameInput;
using HeroID = HeroData::HeroID;

namespace {

// FrameInput::now and arenaCommanderTime count clock ticks while the shown countdown counts
// seconds, so a test multiplies by this to move the clock by a number of seconds.
constexpr int64_t SECOND = PlayerData::TICKS_TO_SECOND;

// The generator is seeded before Create, so the record's random draws are the same for each test
// that starts here, whatever ran before it.
PlayerData NewRecord() {
    engine::Random::Seed(7);
    PlayerData pd;
    pd.Create(false);
    return pd;
}

// --- a new game ---

TEST(PlayerDataTest, ANewGameHasItsStartingBalancesHeroesAndDrone) {
    const PlayerData pd = NewRecord();
    EXPECT_EQ(pd.cash, 0);
    EXPECT_EQ(pd.crystals, 100);
    EXPECT_EQ(pd.boosts, 5);
    EXPECT_EQ(pd.arenaStarted, -1);
    EXPECT_TRUE(pd.freeOffers.empty());
    EXPECT_TRUE(pd.callDroneAfterVictory);
    EXPECT_TRUE(pd.disableNotificationDog);
    EXPECT_TRUE(pd.disableNotificationProduction);
    EXPECT_FALSE(pd.disableNotificationFree);
    EXPECT_EQ(pd.dayTracked, 0);
    ASSERT_EQ(pd.heroUpgradeData.size(), 3u);
    // The order of the hero records is fixed, and the tests below rely on it: index 1 is DAD and
    // index 2 is MOM.
    const HeroID order[] = {HeroID::DAUGHTER, HeroID::DAD, HeroID::MOM};
    for (int i = 0; i < 3; ++i) {
        const HeroUpgradeData& h = pd.heroUpgradeData[static_cast<std::size_t>(i)];
        EXPECT_EQ(h.heroID, order[i]);
        EXPECT_EQ(h.attributes, (std::vector<int>{100, 100, 100, 100}));
        // Starting weapons follow the index: 1, 2 and 3 for the three heroes.
        EXPECT_EQ(h.weaponSelectedID, i + 1);
        EXPECT_EQ(h.levelXpMax, 1000);
    }
    EXPECT_EQ(pd.droneUpgradeData.attributes, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pd.droneUpgradeData.showUpgradeBadge.size(), 3u);
    // The seconds may reach 300, while the kill count below must stay under 300. With a fixed seed
    // this checks one draw, not the whole range.
    EXPECT_GE(pd.nextRandomCrystalDropCountdown, 60.0f);
    EXPECT_LE(pd.nextRandomCrystalDropCountdown, 300.0f);
    EXPECT_GE(pd.nextRandomCrystalDropKillCount, 75);
    EXPECT_LT(pd.nextRandomCrystalDropKillCount, 300);
    PlayerData reset;
    reset.Create(true);
    EXPECT_EQ(reset.dayTracked, 999);
    // A record fresh from Create has to satisfy the same rules as a loaded one, so a stricter rule
    // in CheckLoaded must still accept the starting values.
    SaveDataCheck check;
    EXPECT_TRUE(pd.CheckLoaded(check)) << check.Failure();
}

TEST(PlayerDataTest, ANewRecordStartsWithTheMissionFieldsOfAResetLevel) {
    for (const bool byReset : {false, true}) {
        engine::Random::Seed(7);
        PlayerData pd;
        pd.Create(byReset);
        EXPECT_FLOAT_EQ(pd.currentLevelTimer, 180) << byReset;
        EXPECT_FLOAT_EQ(pd.currentMaxLevelTimer, 180) << byReset;
        EXPECT_EQ(pd.currentLevelStarScore, (std::vector<int>{4000, 6000, 8000})) << byReset;
        EXPECT_FLOAT_EQ(pd.currentLevelAverageMinDamageBonus, 0) << byReset;
        EXPECT_FLOAT_EQ(pd.currentLevelAverageMaxDamageBonus, 0.2f) << byReset;
        EXPECT_FALSE(pd.currentLevelReduced) << byReset;
        // Nothing else that is saved differs from the same record after the reset.
        PlayerData reset = pd;
        // The reset runs on a copy, so pd keeps what Create gave it and the two can be compared.
        reset.ResetLevel(false);
        // Comparing the JSON texts covers the saved fields in one step. A mission field that
        // Create and ResetLevel set differently shows up here even if it has no line above.
        EXPECT_EQ(engine::Json::ToText(pd), engine::Json::ToText(reset)) << byReset;
    }
}

// --- prices ---

TEST(PlayerDataTest, CashCaseValueByStarsWithTheIndexClamped) {
    // The value changes in steps of 20 stars: 0 and 19 both give 10000, 20 and 39 both give 13000.
    // Below zero the first value applies, and from 599 on the value stays at 3000000.
    const struct {
        int stars;
        int64_t value;
    } cases[] = {{0, 10000},     {19, 10000},    {20, 13000},  {39, 13000},    {300, 460000},
                 {599, 3000000}, {600, 3000000}, {-40, 10000}, {5000, 3000000}};
    for (const auto& c : cases) {
        PlayerData pd;
        pd.totalStarsCollected = c.stars;
        EXPECT_EQ(pd.GetCashCaseValue(), c.value) << c.stars;
    }
}

TEST(PlayerDataTest, ExpansionPricesFollowBothTablesAndClampTheSlot) {
    // In these rows the warehouse price is the production price of five slots earlier: production
    // slot 3 costs 100 and so does warehouse slot 8, production slot 16 costs 100000 and so does
    // warehouse slot 21. Slots below 0 are priced as slot 0.
    const struct {
        int slot;
        // The prices need 64 bits, since 6500000000 is beyond the range of a 32-bit integer.
        int64_t production, warehouse;
    } cases[] = {
        {-3, 0, 0},
        {0, 0, 0},
        {2, 0, 0},
        {3, 100, 0},
        {7, 1250, 0},
        {8, 2000, 100},
        {10, 6000, 400},
        {11, 10000, 750},
        {15, 65000, 6000},
        {16, 100000, 10000},
        {20, 650000, 65000},
        {21, 1000000, 100000},
        {40, 6500000000, 650000000},
        {50, 6500000000, 65000000000},
        {1000, 6500000000, 65000000000},  // priced as the largest building
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerData::GetProductionExpansionGoldCost(c.slot), c.production) << c.slot;
        EXPECT_EQ(PlayerData::GetWarehouseExpansionGoldCost(c.slot), c.warehouse) << c.slot;
    }
}

TEST(PlayerDataTest, ProductionBoostsStackUpToFactorFour) {
    PlayerData pd = NewRecord();
    EXPECT_EQ(pd.GetProductionBoostMultiplier(), 1);
    EXPECT_EQ(pd.GetProductionBoostTime(), 0);
    EXPECT_EQ(pd.GetNextProductionBoostMultiplier(), 2);
    // The factor rises by one with each boost, from 1 to 2, 3 and 4. The fourth call must leave it
    // at 4.
    const float factors[] = {2, 3, 4, 4};
    for (int i = 0; i < 4; ++i) {
        pd.AddProductionBoostTime();
        EXPECT_EQ(pd.productionBoostMultiplier, factors[i]);
    }
    // Four boosts in a row leave two hours, in seconds.
    EXPECT_EQ(pd.GetProductionBoostTime(), 7200);
    EXPECT_EQ(pd.GetProductionBoostMultiplier(), 4);
    // Running out drops the factor back to 1.
    pd.AdvanceFrame(7200.5f, {});
    // The frame was half a second longer than the time left, so the time has to stop at 0 instead
    // of going to -0.5.
    EXPECT_EQ(pd.productionBoostTime, 0);
    EXPECT_EQ(pd.productionBoostMultiplier, 1);
    EXPECT_EQ(pd.GetProductionBoostMultiplier(), 1);
}

TEST(PlayerDataTest, WhichCurrenciesAPriceCanBePaidIn) {
    PlayerData pd;
    // The three balances differ, and each is tried at its exact amount and at one more. Reading
    // the wrong balance would show: a price of 6 crystals would pass against the 50 cash.
    pd.cash = 50;
    pd.crystals = 5;
    pd.droneUpgradeData.alienTechAvailable = 2;
    const struct {
        Currency c;
        int64_t price;
        bool affordable;
    } cases[] = {
        {Currency::GOLD, 50, true},
        {Currency::GOLD, 51, false},
        {Currency::DIAMONDS, 5, true},
        {Currency::DIAMONDS, 6, false},
        {Currency::ALIEN_TECH, 2, true},
        {Currency::ALIEN_TECH, 3, false},
        {Currency::NONE, 999, true},
        {Currency::CONDITIONAL_CITY_LEVEL, 999, true},
        {Currency::CONDITIONAL_ALWAYS_DISABLED, 0, false},
        {Currency::CONDITIONAL_ALWAYS_ENABLED, 999, true},
        {Currency::KNUDDEL, 999, true},
        {Currency::SEASON_CURRENCY, 999, true},
    };
    // The currencies without a balance here accept 999, except CONDITIONAL_ALWAYS_DISABLED, which
    // refuses even a price of 0.
    for (const auto& c : cases)
        EXPECT_EQ(pd.CanAfford(c.c, c.price), c.affordable) << static_cast<int>(c.c) << " " << c.price;
}

// --- per-frame timers ---

// A mission at its end: the drone's blast is on.
FrameInput Blast(bool positive, bool abandoned) {
    FrameInput in;
    in.showPlayfield = true;
    in.droneBlast = true;
    in.droneBlastPositiveResult = positive;
    // The two flags tell three endings apart: positive is a win, abandoned is a cancelled mission,
    // and neither is a loss.
    in.cancelMission = abandoned;
    return in;
}

TEST(PlayerDataTimerTest, TheMissionEndsOnceTheBlastHasRunItsTime) {
    // The limit is the time in seconds that the finish timer must pass. It depends on the ending,
    // and the first stage of the first area adds one second: a win takes 4.5 there becoming 5.5,
    // an abandoned mission 3.0 becoming 4.0.
    const struct {
        const char* what;
        bool positive, abandoned;
        int area, stage;
        float limit;
    } cases[] = {
        {"won", true, false, 3, 4, 4.5f},
        {"won on the first stage", true, false, 0, 0, 5.5f},
        {"abandoned", false, true, 3, 4, 3.0f},
        {"lost", false, false, 3, 4, 3.5f},
        {"abandoned on the first stage", false, true, 0, 0, 4.0f},
    };
    for (const auto& c : cases) {
        PlayerData pd = NewRecord();
        pd.currentLevelArea = c.area;
        pd.currentLevelStage = c.stage;
        int finishes = 0;
        float finishedAt = -1;
        // 600 frames of 0.05 s make 30 s, far beyond the longest limit of 5.5 s, so a second
        // finishLevel would be counted.
        for (int frame = 0; frame < 600; ++frame) {
            if (pd.AdvanceFrame(0.05f, Blast(c.positive, c.abandoned)).finishLevel) {
                ++finishes;
                finishedAt = pd.currentLevelFinishTimer;
            }
        }
        EXPECT_EQ(finishes, 1) << c.what;
        EXPECT_GT(finishedAt, c.limit) << c.what;
        // The finish must come in the first frame past the limit, so at most one frame of 0.05 s
        // late. The extra 0.001 allows for rounding in the summed float.
        EXPECT_LE(finishedAt, c.limit + 0.051f) << c.what;
        EXPECT_TRUE(pd.currentLevelEndTrigger);
    }
}

TEST(PlayerDataTimerTest, TheMissionTimerAndTheCrystalCountdown) {
    // Each row says how far the two countdowns should fall in one second of frames. Under time
    // freeze the mission timer runs at a tenth of its speed and the crystal countdown stands
    // still.
    const struct {
        const char* what;
        std::function<void(FrameInput&)> set;
        float timerRun, crystalRun;
    } cases[] = {
        {"running", [](FrameInput&) {}, 1.0f, 1.0f},
        {"time freeze", [](FrameInput& in) { in.timeFreeze = true; }, 0.1f, 0.0f},
        {"combat tutorial", [](FrameInput& in) { in.combatTutorialRunning = true; }, 0.0f, 0.0f},
        {"a tutorial", [](FrameInput& in) { in.tutorialRunning = true; }, 0.0f, 0.0f},
        {"drone flying in", [](FrameInput& in) { in.droneTransportEnterMode = true; }, 0.0f, 0.0f},
        {"world map", [](FrameInput& in) { in.showPlayfield = false, in.showWorldMap = true; }, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        PlayerData pd = NewRecord();
        pd.currentMaxLevelTimer = pd.currentLevelTimer = 180;
        pd.nextRandomCrystalDropCountdown = 100;
        FrameInput in;
        // The playfield is switched on before the row's own change is applied, because the world
        // map row has to switch it off again.
        in.showPlayfield = true;
        c.set(in);
        // 20 frames of 0.05 s add up to the one second that the table expects.
        for (int i = 0; i < 20; ++i) pd.AdvanceFrame(0.05f, in);
        EXPECT_NEAR(180 - pd.currentLevelTimer, c.timerRun, 1e-4) << c.what;
        EXPECT_NEAR(100 - pd.nextRandomCrystalDropCountdown, c.crystalRun, 1e-4) << c.what;
        // Session time goes on in each row, even where both countdowns stand still.
        EXPECT_NEAR(pd.sessionPlayTimeHP, 1.0, 1e-6) << c.what;
        EXPECT_NEAR(pd.currentSessionPlayTimeHP, 1.0, 1e-6) << c.what;
    }
}

TEST(PlayerDataTimerTest, TheLevelMusicStartsOnceWhenTheTimerFirstRuns) {
    for (const bool reduced : {false, true}) {
        PlayerData pd = NewRecord();
        // A timer equal to its maximum has not run yet, which is the state from which the music
        // may start.
        pd.currentMaxLevelTimer = pd.currentLevelTimer = 120;
        pd.currentLevelReduced = reduced;
        FrameInput in;
        in.showPlayfield = true;
        // While the drone flies in the timer is held, so the music has to wait for the first frame
        // without it.
        in.droneTransportEnterMode = true;
        EXPECT_FALSE(pd.AdvanceFrame(0.05f, in).startLevelMusic);
        in.droneTransportEnterMode = false;
        const auto first = pd.AdvanceFrame(0.05f, in);
        EXPECT_TRUE(first.startLevelMusic);
        // A reduced level enters the music at 61.85 instead of at its beginning.
        EXPECT_EQ(first.levelMusicPosition, reduced ? 61.85f : 0.0f);
        EXPECT_FALSE(pd.AdvanceFrame(0.05f, in).startLevelMusic);
    }
}

TEST(PlayerDataTimerTest, TheShownArenaCountdownRunsDownQuicklyAfterAJump) {
    PlayerData pd = NewRecord();
    pd.arenaModeUnlocked = true;
    FrameInput in;
    in.showWorldMap = true;
    in.now = 1000 * 86400 * SECOND;
    // The first frame on the world map with the arena unlocked brings the commander and stamps the
    // current time, so the countdown begins at a full day of 86400 s.
    pd.AdvanceFrame(0.016f, in);
    EXPECT_TRUE(pd.arenaCommander);
    EXPECT_EQ(pd.arenaCommanderTime, in.now);
    EXPECT_EQ(pd.visualArenaCommanderCountdown, 86400);
    EXPECT_FALSE(pd.arenaCommanderReady);

    // The true countdown falls by 10,000 seconds at once.
    in.now += 10000 * SECOND;
    const int truth = 86400 - 10000;
    int shown = pd.visualArenaCommanderCountdown;
    // The clock stands still inside this loop, so the true value stays 76400 and the shown number
    // alone moves. It ends because a frame takes off at least 1.
    while (shown > truth) {
        pd.AdvanceFrame(0.016f, in);
        const int step = shown - pd.visualArenaCommanderCountdown;
        const int gap = shown - truth;
        // The step shrinks with the gap. A gap of 10000 moves 44, a gap of 730 moves 1 + 42 = 43,
        // and below 17 the division gives 0, so the number falls by 1 per frame and lands exactly
        // on the true value.
        EXPECT_EQ(step, std::min(gap, gap >= 731 ? 44 : 1 + gap / 17)) << "gap " << gap;
        shown = pd.visualArenaCommanderCountdown;
    }
    EXPECT_EQ(shown, truth);
    // Away from the world map the shown number holds; a rise is taken at once.
    in.showWorldMap = false;
    // The true countdown is now 76300, yet the shown one must stay at 76400.
    in.now += 100 * SECOND;
    pd.AdvanceFrame(0.016f, in);
    EXPECT_EQ(pd.visualArenaCommanderCountdown, truth);
    // Restarting the cool-down puts the true value back to 86400, above the shown 76400, which
    // makes this the rising case.
    pd.arenaCommanderTime = in.now;
    pd.AdvanceFrame(0.016f, in);
    EXPECT_EQ(pd.visualArenaCommanderCountdown, 86400);
    // Ready once the whole cool-down has passed.
    in.now += 86400 * SECOND + 1;
    pd.AdvanceFrame(0.016f, in);
    EXPECT_TRUE(pd.arenaCommanderReady);
    // Once the commander is ready the number stands at the full 86400, not at 0.
    EXPECT_EQ(pd.visualArenaCommanderCountdown, 86400);
}

TEST(PlayerDataTimerTest, TheOtherTimersOfAFrame) {
    PlayerData pd = NewRecord();
    pd.ResetDogCooldown();
    EXPECT_EQ(pd.dogCooldownTime, 1200);
    pd.specialOfferCooldown = 10;
    pd.mayShowArenaInstruction = true;
    pd.currentLevelTimer = 50;
    // Entries are readings of the mission timer, which counts down, so larger numbers are older
    // kills. With the timer at 50 the limit is 50 + 120 = 170: 175 and 171 have to go, 169 and 100
    // stay.
    pd.currentLevelFastKillList = {175, 171, 169, 100};
    const auto out = pd.AdvanceFrame(1, {});
    EXPECT_EQ(pd.dogCooldownTime, 1199);
    EXPECT_EQ(pd.specialOfferCooldown, 9);
    // The request repeats until the dialog has been shown.
    EXPECT_TRUE(out.showArenaInstruction);
    EXPECT_TRUE(pd.AdvanceFrame(1, {}).showArenaInstruction);
    // Kills more than 120 s of mission time ago leave the list, one per frame.
    EXPECT_EQ(pd.currentLevelFastKillList, (std::vector<float>{169, 100}));
    // A third frame removes nothing, as 169 is 119 s old. It also brings the offer cool-down from
    // 10 to 7.
    pd.AdvanceFrame(1, {});
    EXPECT_EQ(pd.currentLevelFastKillList, (std::vector<float>{169, 100}));
    EXPECT_EQ(pd.specialOfferCooldown, 7);
    // No cool-down while an offer runs; the dog's never goes below 0.
    pd.specialOffersRunning = 1;
    // The dog's cool-down has 1197 s left, so a frame of 5000 s would take it far below zero
    // without a lower bound.
    pd.AdvanceFrame(5000, {});
    EXPECT_EQ(pd.specialOfferCooldown, 7);
    EXPECT_EQ(pd.dogCooldownTime, 0);
}

// --- heroes and progress ---

TEST(PlayerDataTest, HeroRecordsByIdAndIndexAndTheWeaponSwitch) {
    PlayerData pd = NewRecord();
    pd.heroUpgradeData[0].improvementsAvailable = 2;
    pd.heroUpgradeData[2].improvementsAvailable = 3;
    EXPECT_EQ(pd.GetTotalImprovementPointsAvailable(), 5);
    // The lookup gives a pointer to the record inside the vector, not to a copy, so changes
    // through it reach the player's data. An unknown id or an index outside 0 to 2 gives null.
    EXPECT_EQ(pd.GetHeroUpgradeData(HeroID::MOM), &pd.heroUpgradeData[2]);
    EXPECT_EQ(pd.GetHeroUpgradeData(HeroID::NONE), nullptr);
    EXPECT_EQ(pd.GetHeroUpgradeData(1), &pd.heroUpgradeData[1]);
    EXPECT_EQ(pd.GetHeroUpgradeData(3), nullptr);
    EXPECT_EQ(pd.GetHeroUpgradeData(-1), nullptr);
    WeaponData wd;
    wd.uniqueID = 17;
    wd.user = HeroID::DAD;
    // The weapon's user picks the hero, and the result is that hero's index. With no matching hero
    // it is -1.
    EXPECT_EQ(pd.SwitchWeapon(wd), 1);
    EXPECT_EQ(pd.heroUpgradeData[1].weaponSelectedID, 17);
    wd.user = HeroID::NONE;
    EXPECT_EQ(pd.SwitchWeapon(wd), -1);
}

TEST(PlayerDataTest, TheHighestBeatenDifficultyWalksEachAreaUpToItsFirstStageWithoutStars) {
    LevelDataManager ldm;
    ldm.Init();
    LevelProgressManager lpm;
    lpm.Init();
    EXPECT_EQ(PlayerData::GetHighestDifficultyBeaten(lpm, ldm), 0);
    // Stages 0 to 3 of the first area get stars, so the walk stops at stage 4 and stage 3 gives
    // the result.
    for (int s = 0; s < 4; ++s) lpm.GetLevelStage(0, s)->starsCollected = 1;
    EXPECT_EQ(PlayerData::GetHighestDifficultyBeaten(lpm, ldm), ldm.GetBaseDifficulty(0, 3));
    // Stars beyond a gap do not count.
    lpm.GetLevelStage(2, 0)->starsCollected = 3;
    // Stage 5 lies behind the empty stage 1, so area 2 counts up to stage 0. Area 1 has no stars
    // at all, and that must not keep the walk from reaching area 2.
    lpm.GetLevelStage(2, 5)->starsCollected = 3;
    EXPECT_EQ(PlayerData::GetHighestDifficultyBeaten(lpm, ldm), ldm.GetBaseDifficulty(2, 0));
    // With all 20 stages starred no gap ends the walk, so it has to stop by itself after stage 19.
    for (int s = 0; s < 20; ++s) lpm.GetLevelStage(9, s)->starsCollected = 2;
    EXPECT_EQ(PlayerData::GetHighestDifficultyBeaten(lpm, ldm), ldm.GetBaseDifficulty(9, 19));
}

// --- save hooks ---

TEST(PlayerDataTest, TalliesSurviveASaveAlthoughTheirMapsAreNotWritten) {
    PlayerData pd = NewRecord();
    pd.aliensKilled = {{AlienData::AlienKind::FLESHY_1, 12}, {AlienData::AlienKind::COMMANDER_1, 1}};
    pd.lootCollected = {{LootData::LootType::EGG_3, 5}};
    // This call has to come before writing: it puts the tallies into a form that is saved, and
    // PostLoadGame rebuilds the maps from it after reading. It also sets the version and counts
    // the save.
    pd.PrepareSaveGame();
    EXPECT_EQ(pd.saveGameVersion, 4);
    EXPECT_EQ(pd.saveGameCounter, 1);
    const std::string text = engine::Json::ToText(pd);
    // The quotation marks are part of the search, so a longer key that merely contains this name
    // does not match.
    EXPECT_EQ(text.find("\"aliensKilled\""), std::string::npos);
    PlayerData back;
    ASSERT_TRUE(engine::Json::FromText(text, back));
    back.PostLoadGame();
    EXPECT_EQ(back.aliensKilled, pd.aliensKilled);
    EXPECT_EQ(back.lootCollected, pd.lootCollected);
    // Fields that are not saved start over.
    pd.currentSessionPlayTimeHP = 44;
    pd.visualArenaCommanderCountdown = 5;
    pd.hideArena = true;
    PlayerData again;
    ASSERT_TRUE(engine::Json::FromText(engine::Json::ToText(pd), again));
    EXPECT_EQ(again.currentSessionPlayTimeHP, 0);
    EXPECT_EQ(again.visualArenaCommanderCountdown, 0);
    EXPECT_FALSE(again.hideArena);
}

TEST(PlayerDataTest, ALoadedRecordKeepsItsLengthsIndicesAndMembers) {
    // Each row makes one change to an otherwise valid record, so a refusal can be put down to that
    // change. A new rule in CheckLoaded should get its own row.
    const struct {
        const char* what;
        std::function<void(PlayerData&)> damage;
    } cases[] = {
        {"no heroes", [](PlayerData& p) { p.heroUpgradeData.clear(); }},
        {"four heroes", [](PlayerData& p) { p.heroUpgradeData.push_back(p.heroUpgradeData[0]); }},
        {"three attributes", [](PlayerData& p) { p.heroUpgradeData[1].attributes.pop_back(); }},
        {"a hero at the wrong index", [](PlayerData& p) { p.heroUpgradeData[2].heroID = HeroID::DAD; }},
        {"a negative hero level", [](PlayerData& p) { p.heroUpgradeData[0].level = -1; }},
        {"four drone badges", [](PlayerData& p) { p.droneUpgradeData.showUpgradeBadge.push_back(true); }},
        {"four star scores", [](PlayerData& p) { p.currentLevelStarScore.push_back(1); }},
        {"arena area 10", [](PlayerData& p) { p.arenaCurrentArea = 10; }},
        {"a negative stage", [](PlayerData& p) { p.currentLevelStage = -1; }},
        {"a loot stack of no loot type",
         [](PlayerData& p) {
             // 14 can be stored in the enumeration's type but names no member, as a number read
             // from a save file may. The amount of 1 is ordinary, so the type is what gets
             // refused.
             p.levelStorage.push_back(LootStorage(static_cast<LootData::LootType>(14), 1));
         }},
        {"a negative harvest stack",
         [](PlayerData& p) {
             p.offlineHarvestStorage.push_back(LootStorage(LootData::LootType::FISH_1, -5));
         }},
        {"gift position 3", [](PlayerData& p) { p.freeOffers.push_back({}), p.freeOffers.back().id = 3; }},
        {"gift state 4",
         [](PlayerData& p) {
             p.freeOffers.push_back({}),
                 p.freeOffers.back().freeOfferState = static_cast<FreeOffer::FreeOfferState>(4);
         }},
        {"offer reason 7",
         [](PlayerData& p) {
             p.specialOffers.push_back({}),
                 p.specialOffers.back().specialOfferReason = static_cast<SpecialOffer::SpecialOfferReason>(7);
         }},
        {"last quick offer 8",
         [](PlayerData& p) { p.lastQuickOffer = static_cast<SpecialOffer::SpecialOfferFlavor>(8); }},
    };
    for (const auto& c : cases) {
        PlayerData pd = NewRecord();
        c.damage(pd);
        SaveDataCheck check;
        EXPECT_FALSE(pd.CheckLoaded(check)) << c.what;
        // A refusal also has to leave a text that says what was wrong.
        EXPECT_FALSE(check.Failure().empty()) << c.what;
    }
    // Short drone arrays are repaired after loading rather than refused.
    PlayerData pd = NewRecord();
    // One attribute and no badges are both too short. Only excess is refused, as in the row with
    // four badges, so the check passes here and PostLoadGame then brings both arrays to three
    // entries.
    pd.droneUpgradeData.attributes = {3};
    pd.droneUpgradeData.showUpgradeBadge.clear();
    SaveDataCheck check;
    EXPECT_TRUE(pd.CheckLoaded(check)) << check.Failure();
    pd.PostLoadGame();
    EXPECT_EQ(pd.droneUpgradeData.attributes.size(), 3u);
    EXPECT_EQ(pd.droneUpgradeData.showUpgradeBadge.size(), 3u);
}

TEST(SaveDataCheckTest, EnumerationMembersIncludeTheRangeMarkersAndNothingElse) {
    EXPECT_TRUE(SaveDataCheck::IsMember(LootData::LootType::COMMANDER_REWARD_RECIPE));
    EXPECT_TRUE(SaveDataCheck::IsMember(LootData::LootType::REGULAR_LOOT_END));
    EXPECT_FALSE(SaveDataCheck::IsMember(static_cast<LootData::LootType>(14)));
    EXPECT_TRUE(SaveDataCheck::IsMember(AlienData::AlienKind::SPECIAL_MISSION_CONTAINER));
    // The values of AlienKind have gaps, so a test against the lowest and highest member would
    // wrongly accept 3.
    EXPECT_FALSE(SaveDataCheck::IsMember(static_cast<AlienData::AlienKind>(3)));
    EXPECT_TRUE(SaveDataCheck::IsMember(HeroID::NONE));
    EXPECT_FALSE(SaveDataCheck::IsMember(static_cast<HeroID>(3)));
    EXPECT_TRUE(SaveDataCheck::IsMember(TutorialData::TutorialQuest::TUTORIAL_MAX_QUEST));
    EXPECT_FALSE(SaveDataCheck::IsMember(static_cast<HintManager::GraphicalHint>(-1)));
    int members = 0;
    // Each member found adds 1. A new alien kind changes the total, so the 57 below has to be
    // updated along with it.
    for (int v = -10; v < 1000; ++v) members += SaveDataCheck::IsMember(static_cast<AlienData::AlienKind>(v));
    EXPECT_EQ(members, 57);
}

}  // namespace
