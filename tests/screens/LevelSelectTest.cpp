// The level select: the rows of an area (with and without the unlock-border row and the arena
// row), the focus and the locked stages, the START of a stage, what a tap on each row tells, and
// the boost and dog switches with their offers.

#include "screens/worldmap/ComponentLevelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/playfield/LevelDataManager.h"
#include "core/GameTexts.h"
#include "core/InputControlManager.h"
#include "screens/worldmap/LevelSelectRules.h"
#include "screens/worldmap/MenuComponentLevelSelect.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/worldmap/MenuLevelSelect.h"
#include "state/LevelProgressManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using Rules = LevelSelectRules;
using Kind = Rules::Row::Kind;
using Currency = PlayerData::Currency;

// Checks the level select in two layers: first the rules as plain functions on tables of numbers,
// then the opened screen with its widget. The rules count the open stages, stack the rows from the
// bottom up, find the row under a point and choose the stage to focus. The screen tests write
// stars, level data and player data first and call Open() afterwards, because the widget's rows,
// buttons and switches are checked against that state. They then tap or send events and read the
// outcome from the recorder, the player data, the tooltips or the confirm dialog.
TEST(LevelSelectRulesTest, AnAreaShowsItsOpenBlocksAndTheStarsOfTheNext) {
    struct Case {
        int zone, stars;
        std::array<int, 3> conditions;
        // The border is the number of stars the border row asks for, or -1 when there is no such
        // row.
        int levelCount, border;
        bool finalBattle;
    };
    // Five stages are open from the start and each condition reached adds five; reaching it
    // exactly is enough. With 30 stars against {13, 27, 42} two conditions are met, giving 15
    // stages and a border of 42. The last area holds back its twentieth stage: 42 stars give 19
    // stages and a border of 42 + 12 = 54, and 54 stars give all 20.
    const std::vector<Case> cases{
        {0, 0, {10, 21, 33}, 5, 10, false},    // below the first block
        {0, 10, {10, 21, 33}, 10, 21, false},  // the first block open
        {0, 33, {10, 21, 33}, 20, -1, false},  // all blocks: no border row
        {9, 30, {13, 27, 42}, 15, 42, false},
        {9, 42, {13, 27, 42}, 19, 54, true},  // the final battle needs 12 stars more
        {9, 54, {13, 27, 42}, 20, -1, false},
        {8, 41, {13, 27, 41}, 20, -1, false},  // only the last area has the final battle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zone " << c.zone << " stars " << c.stars);
        const Rules::StageRows r = Rules::CountStageRows(c.zone, c.stars, c.conditions);
        EXPECT_EQ(r.levelCount, c.levelCount);
        EXPECT_EQ(r.borderUnlockCount, c.border);
        EXPECT_EQ(r.unlockFinalBattle, c.finalBattle);
    }
}

TEST(LevelSelectRulesTest, RowsStackFromTheBorderAndTheArenaUpToTheFirstStage) {
    struct Case {
        const char* name;
        Rules::StageRows rows;
        bool arena;
        // The border row has no stage and carries -1; the arena row carries 20, one past the last
        // normal stage, 19. Because the list starts at the bottom, the stages count down and stage
        // 0 ends up on top.
        std::vector<std::pair<Kind, int>> expected;  // bottom up
    };
    const std::vector<Case> cases{
        {"border and arena",
         {5, 10, false},
         true,
         {{Kind::BORDER, -1},
          {Kind::ARENA, 20},
          {Kind::STAGE, 4},
          {Kind::STAGE, 3},
          {Kind::STAGE, 2},
          {Kind::STAGE, 1},
          {Kind::STAGE, 0}}},
        {"arena only",
         {5, -1, false},
         true,
         {{Kind::ARENA, 20},
          {Kind::STAGE, 4},
          {Kind::STAGE, 3},
          {Kind::STAGE, 2},
          {Kind::STAGE, 1},
          {Kind::STAGE, 0}}},
        {"border only",
         {5, 10, false},
         false,
         {{Kind::BORDER, -1},
          {Kind::STAGE, 4},
          {Kind::STAGE, 3},
          {Kind::STAGE, 2},
          {Kind::STAGE, 1},
          {Kind::STAGE, 0}}},
        {"neither",
         {5, -1, false},
         false,
         {{Kind::STAGE, 4}, {Kind::STAGE, 3}, {Kind::STAGE, 2}, {Kind::STAGE, 1}, {Kind::STAGE, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Rules::Row> rows = Rules::StackRows(c.rows, c.arena);
        // Must stop the test on a mismatch, since the loop indexes the expected rows by the actual
        // count.
        ASSERT_EQ(rows.size(), c.expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kind, c.expected[i].first);
            EXPECT_EQ(rows[i].stage, c.expected[i].second);
            // Rows start every 124 units, each 108 high with a gap of 16. Row 0 begins at 16 and
            // row 1 at 140.
            EXPECT_FLOAT_EQ(rows[i].y, 16 + 124.0f * static_cast<float>(i));
            // Each row answers for its own rectangle; the gap above it belongs to none.
            EXPECT_EQ(Rules::RowAt(rows, rows[i].y + 1), &rows[i]);
            // For row 1 this is 247.9, just below its upper end at 248. The next check, at 250,
            // falls into the gap before row 2 at 264 and must find nothing.
            EXPECT_EQ(Rules::RowAt(rows, rows[i].y + 107.9f), &rows[i]);
            EXPECT_EQ(Rules::RowAt(rows, rows[i].y + 110), nullptr);
        }
    }
}

TEST(LevelSelectRulesTest, TheFocusIsTheLeastDoneStageUpToTheFirstWithoutAStar) {
    using S = Rules::StageState;
    struct Case {
        const char* name;
        // A state is the star count and, optionally, whether a commander waits there.
        std::vector<S> stages;
        int focus;
    };
    // The search runs from stage 0 up to and including the first stage without a star. The lowest
    // star count wins and the earlier stage wins a tie, so {3, 2, 2, 3, 3} gives 1. A stage with
    // three stars is no candidate, hence -1 when all are done, unless a commander waits there. A
    // waiting commander goes before fewer stars: in the sixth case stage 1 with two stars beats
    // stage 2 with none.
    const std::vector<Case> cases{
        {"a new area", {{0}, {0}, {0}, {0}, {0}}, 0},
        {"the first stage without a star", {{3}, {3}, {1}, {0}, {0}}, 3},
        {"all done", {{3}, {3}, {3}, {3}, {3}}, -1},
        {"ties keep the earlier stage", {{3}, {2}, {2}, {3}, {3}}, 1},
        {"a commander waits behind a played stage", {{3, true}, {3}, {3}, {1}, {0}}, 0},
        {"a commander on the last stage played", {{3}, {2, true}, {0}, {0}, {0}}, 1},
        {"later stages are not looked at", {{3}, {0}, {1}, {0}, {0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::FocusStage(c.stages), c.focus);
    }
    // A stage is locked while the one before it has no star. Stage 0 has none before it, stage 1
    // follows three stars, and stage 2 follows a stage with none.
    const std::vector<S> played{{3}, {0}, {0}};
    EXPECT_FALSE(Rules::IsStageLocked(0, played));
    EXPECT_FALSE(Rules::IsStageLocked(1, played));
    EXPECT_TRUE(Rules::IsStageLocked(2, played));
}

class LevelSelectTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
        area = gm.levelProgressManager->GetLevelArea(0);
        ASSERT_NE(area, nullptr);
    }
    // The level select of area 0, fully open; its widget.
    ComponentLevelSelect* Open() {
        gm.CreateMenuLevelSelect(0);
        OpenFully(gm.menuLevelSelect);
        auto* screen = ScreenOf<MenuLevelSelect>(gm.menuLevelSelect);
        // A missing screen or panel component gives null, which the tests assert against before
        // they use the widget.
        if (!screen) return nullptr;
        auto* panel = screen->levelSelectPanel->GetComponent<MenuComponentLevelSelect>();
        return panel ? panel->levelSelectComponent.Get() : nullptr;
    }
    // Changes the single stage only. The area's total, which decides how many blocks are open, is
    // a separate field that a test has to set itself.
    void SetStars(int stage, int stars) {
        gm.levelProgressManager->GetLevelStage(0, stage)->starsCollected = stars;
    }
    // The screen point in the middle of a row's title.
    engine::Vec2 RowPoint(const ComponentLevelSelect& w, const Rules::Row& row) const {
        // Row positions are in unscaled list units measured from the scroll area's origin. 54 is
        // half the row height of 108, so row 1 at 140 is hit at (140 + 54) * scale above that
        // origin.
        const engine::Vec3 list = w.scrollArea->WorldPosition();
        return {list.x + 200 * w.scale, list.y + (row.y + 54) * w.scale};
    }
    // A switch the widget did not create has an empty handle and gives null.
    static DefaultButton* ButtonOfSwitch(const engine::ObjectHandle& h) {
        return h.Get() ? h->GetComponent<DefaultButton>() : nullptr;
    }
    // The border row has no START button, so rows and buttons need separate counters. With border,
    // arena and ten stages, stage 4 is row 7 but button 6. The arena's button is found through its
    // row's stage number, and a stage without a row gives null.
    PurchaseDefaultButton* StartOf(const ComponentLevelSelect& w, int stage) const {
        for (size_t i = 0, b = 0; i < w.rows.size(); ++i) {
            if (w.rows[i].kind == Kind::BORDER) continue;
            if (w.rows[i].stage == stage) return w.buttonList.at(b).Get();
            ++b;
        }
        return nullptr;
    }

    // Owned by the progress manager; writing through it changes the state the screen is built
    // from.
    LevelProgressManager::LevelArea* area = nullptr;
};

TEST_F(LevelSelectTest, RowsStartButtonsAndTheStartOfAStage) {
    // The total matches the four stages given three stars each below. It passes the first unlock
    // condition but not the second, so ten stages are open.
    area->starsCollected = 12;
    for (int s = 0; s < 4; ++s) SetStars(s, 3);
    pd->arenaModeUnlocked = true;
    pd->arena = 0;
    // The arena stands in another area and no commander waits, so the focus is a stage.
    pd->arenaCurrentArea = 3;
    for (int s = 0; s < 20; ++s) gm.levelDataManager->GetLevelData(0, s)->hasCommanderLoot = false;
    ComponentLevelSelect* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->levelCount, 10);
    // Condition 0 is already met, so the border row asks for condition 1.
    EXPECT_EQ(w->borderUnlockCount, area->GetStageBlockUnlockCondition(1));
    // One border row, one arena row and ten stages; every row but the border has a button, which
    // makes 11.
    ASSERT_EQ(w->rows.size(), 12u);
    EXPECT_EQ(w->rows[0].kind, Kind::BORDER);
    EXPECT_EQ(w->rows[1].kind, Kind::ARENA);
    EXPECT_EQ(w->buttonList.size(), 11u);
    EXPECT_EQ(w->focusPosition, 4) << "the first stage without a star";
    // The START buttons have no price here: their currency serves as the switch between enabled
    // and disabled.
    EXPECT_EQ(StartOf(*w, 4)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);
    EXPECT_EQ(StartOf(*w, 5)->currency, Currency::CONDITIONAL_ALWAYS_DISABLED)
        << "locked: stage 5 has no star";
    EXPECT_EQ(StartOf(*w, LevelDataManager::ARENA_STAGE)->currency, Currency::CONDITIONAL_ALWAYS_ENABLED);

    // A locked START only refuses; an open one starts the stage.
    TapButton(StartOf(*w, 5));
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_LEVEL), 0);
    TapButton(StartOf(*w, 4));
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_START_LEVEL), 1);
    // The event carries the area first and the stage second. Both are read before the next Step(),
    // as further events could move the recorded entries this reference points to.
    const auto& start = recorder.events.back();
    EXPECT_EQ(start.eventObject.AsInt(), 0);
    EXPECT_EQ(start.eventObjectOpt.AsInt(), 4);
    Step();
    EXPECT_EQ(gm.loadingState, GameManager::LoadingState::LEVEL);
    EXPECT_EQ(pd->currentLevelStage, 4);

    // The mission's loading removes the screen with the world map.
    gm.CleanContent(GameManager::LoadingState::LEVEL);
    Step();
    EXPECT_FALSE(gm.showMenuLevelSelect);
    EXPECT_FALSE(gm.menuLevelSelect.IsValid());
}

TEST_F(LevelSelectTest, ATapOnARowTellsWhatThatRowOffers) {
    // Stage 2 gets both a commander and a style so that one tap has two things to tell. A
    // commanderLootID of 3 with DIAMONDS is expected to read as 150 crystals, while the arena row
    // at arena 0 reads 50.
    LevelDataManager::LevelData* ld = gm.levelDataManager->GetLevelData(0, 2);
    ASSERT_NE(ld, nullptr);
    ld->hasCommanderLoot = true;
    ld->commanderLootType = LevelDataManager::LevelData::CommanderLootType::DIAMONDS;
    ld->commanderLootID = 3;
    ld->styleMod = LevelDataManager::StyleMod::VEGGY;
    // Stage 1 is stripped of loot and style, whatever its level data held, to serve as the plain
    // stage.
    gm.levelDataManager->GetLevelData(0, 1)->hasCommanderLoot = false;
    gm.levelDataManager->GetLevelData(0, 1)->styleMod = LevelDataManager::StyleMod::NONE;
    pd->arenaModeUnlocked = true;
    pd->arenaCommanderReady = true;
    pd->arena = 0;
    ComponentLevelSelect* w = Open();
    ASSERT_NE(w, nullptr);
    // The table below takes these two rows by index, so their kinds have to be certain first.
    ASSERT_EQ(w->rows[0].kind, Kind::BORDER);
    ASSERT_EQ(w->rows[1].kind, Kind::ARENA);
    const std::string commander = lm->GetText("COMMANDER_MISSION") + " ";
    // Returns a copy of the row. A stage that is not listed gives a default Row, not a failure.
    const auto rowOf = [&](int stage) {
        for (const Rules::Row& r : w->rows)
            if (r.kind == Kind::STAGE && r.stage == stage) return r;
        return Rules::Row{};
    };
    struct Case {
        const char* name;
        Rules::Row row;
        std::vector<std::string> tips;
    };
    const std::vector<Case> cases{
        {"the border row", w->rows[0], {}},
        {"the arena row",
         w->rows[1],
         {commander + GameTexts::Replace(lm->GetText("REWARD_CRYSTALS"), "$NUMBER", "50")}},
        {"a stage with a commander and a style",
         rowOf(2),
         {commander + GameTexts::Replace(lm->GetText("REWARD_CRYSTALS"), "$NUMBER", "150"),
          lm->GetText("SPECIAL_MISSION") + ": " + lm->GetText("SPECIAL_MISSION_VEGGY")}},
        {"a plain stage", rowOf(1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tooltips left by the previous case would be counted with this one's, so they are
        // destroyed and a frame passes before the click.
        for (InfoTouchText* t : Tooltips()) t->Object().Destroy();
        Step();
        const engine::Vec2 p = RowPoint(*w, c.row);
        // Calls the widget's handler directly, so the case depends on the row under the point and
        // not on how touches are routed.
        w->OnClick(p.x, p.y, 1);
        std::vector<std::string> tips;
        for (InfoTouchText* t : Tooltips()) tips.push_back(t->headline);
        // Compares whole lists: the commander's tip must come before the style's, and an empty
        // list means that no tooltip may appear.
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(LevelSelectTest, TheSwitchesFlipTheChoicesOrOfferWhatIsMissing) {
    pd->shopUnlocked = true;
    pd->familyDogSelectionAvailable = true;
    pd->boosts = 0;
    // Counted in seconds: 300 / 60 gives the 5:00 in the text checked below.
    pd->dogCooldownTime = 300;
    pd->familyDogUnlocked = false;
    ComponentLevelSelect* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hasBoostButton && w->hasDogButton);
    EXPECT_FALSE(pd->currentLevelBoostSelected) << "no boost left";
    EXPECT_FALSE(pd->currentLevelDogSelected) << "the dog rests";
    EXPECT_EQ(w->dogState, 0);
    EXPECT_EQ(w->dogTextString, "Available in 5:00");

    // The dog resting and not bought: its offer instead; buying it takes it along.
    TapButton(ButtonOfSwitch(w->dogButton));
    Step();
    ASSERT_TRUE(gm.showMenuConfirm);
    // The accept event tells which offer the shared confirm dialog is showing.
    EXPECT_EQ(ScreenOf<MenuConfirm>(gm.menuConfirm)->acceptEvent, EventType::GAME_EVENT_BUY_DOG_START);
    EXPECT_FALSE(pd->currentLevelDogSelected);
    // Sends the accept event directly instead of tapping the dialog's button. Buying must both
    // unlock the dog and select it, although its rest time had not run out.
    Send(EventType::GAME_EVENT_BUY_DOG_START);
    Deliver(3);
    EXPECT_TRUE(pd->familyDogUnlocked);
    EXPECT_TRUE(pd->currentLevelDogSelected);
    EXPECT_EQ(w->dogState, 2);
    // The dialog needs these frames to close. It has to be gone before the boost offer, since
    // showMenuConfirm is the proof that a new offer opened.
    Steps(20);
    EXPECT_FALSE(gm.showMenuConfirm) << "the offer closed";

    // No boost left: the offer of 20; buying them switches the boost on.
    TapButton(ButtonOfSwitch(w->boostButton));
    Step();
    ASSERT_TRUE(gm.showMenuConfirm);
    EXPECT_EQ(ScreenOf<MenuConfirm>(gm.menuConfirm)->acceptEvent, EventType::GAME_EVENT_BUY_BOOSTS_20_START);
    // The answer is read from the dialog and sent as the second payload, so the dialog must still
    // be open at this point.
    Send(EventType::GAME_EVENT_BUY_BOOSTS_20_START, {}, ScreenOf<MenuConfirm>(gm.menuConfirm)->acceptAnswer);
    Deliver(3);
    EXPECT_EQ(pd->boosts, 20);
    EXPECT_TRUE(pd->currentLevelBoostSelected);
    // The player data holds the 20 boosts at once; the displayed number and its text are checked
    // only after these further frames.
    Steps(20);
    EXPECT_EQ(w->visualBoosts, 20);
    EXPECT_EQ(w->boostTextString, "20 boosts left");

    // With boosts, a tap switches the boost off and marks it as the player's choice.
    TapButton(ButtonOfSwitch(w->boostButton));
    Step();
    EXPECT_FALSE(pd->currentLevelBoostSelected);
    EXPECT_TRUE(pd->currentLevelBoostManuallyUnselected);
    EXPECT_FALSE(gm.showMenuConfirm);
}

TEST_F(LevelSelectTest, BeforeTheShopAndTheDogTheBarOnlyTellsAndTouchesNothing) {
    pd->shopUnlocked = false;
    pd->familyDogSelectionAvailable = false;
    // Selected with no boost in stock: once the shop is unlocked, opening the screen leaves such a
    // choice off, as the test before shows. Here it must survive, because the switches do not
    // exist yet.
    pd->currentLevelBoostSelected = true;
    pd->boosts = 0;
    ComponentLevelSelect* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->hasLowerButtons || w->hasBoostButton || w->hasDogButton);
    EXPECT_EQ(w->boostTextString, lm->GetText("BOOST_NOT_AVAILABLE_YET"));
    EXPECT_EQ(w->dogTextString, lm->GetText("DOG_NOT_AVAILABLE_YET"));
    EXPECT_TRUE(pd->currentLevelBoostSelected) << "the player's choices are left as they are";
}

}  // namespace
