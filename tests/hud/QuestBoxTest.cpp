// The quest and info box: which source it shows, its fades, the numbers in its text, its steady
// size, its progress bar during a mission, and a change of language.

#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "core/LocalizationManager.h"
#include "hud/HUDElements.h"
#include "tests/hud/HudTestSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/TiledBox.h"

namespace {

using Mode = HUDManager::InfoBoxMode;
using TQ = TutorialData::TutorialQuest;
using GH = HintManager::GeneralHint;

class QuestBoxTest : public hudtest::HudTest {
protected:
    std::string Shown() const { return hud->hasQuestBox ? hudelements::Mesh(hud->questText)->text : ""; }
    std::string Text(const char* key) const { return LocalizationManager::instance->GetText(key); }
    float BoxWidth() const { return hud->questBackgroundBox->GetComponent<TiledBox>()->width; }
    // Frames until the box has faded fully in (true) or out (false); -1 past `limit`.
    int FadeTo(bool in, int limit = 120) {
        for (int n = 1; n <= limit; ++n) {
            Step();
            if (hud->questBoxStatus == (in ? 1.0f : 0.0f)) return n;
        }
        return -1;
    }
    void Quest(TQ q, int progress, int max) {
        gm->tutorialManager->currentTutorialQuest = q;
        gm->tutorialManager->tutorialQuestProgress = progress;
        gm->tutorialManager->tutorialQuestProgressMax = max;
    }
};

TEST_F(QuestBoxTest, TheSourceWithTheHighestPriorityIsShown) {
    struct Row {
        bool tutorial, commander, arena, hint, special, solved;
        Mode mode;
        const char* key;
    };
    pd->arenaCommanderReady = true;
    gm->tutorialManager->currentTutorialQuest = TQ::TUTORIAL_QUEST_SELL_FOOD;
    gm->hintManager->currentHint = GH::HP_LOW;
    pd->currentLevelData = gm->levelDataManager->GetLevelData(0, 0);
    ASSERT_NE(pd->currentLevelData, nullptr);
    pd->currentLevelData->styleMod = LevelDataManager::StyleMod::VEGGY;
    const Row rows[] = {
        {true, true, true, true, true, false, Mode::TUTORIAL, "TUTORIAL_INSTRUCTION_2"},
        // Without an alien manager a commander mission has no text.
        {false, true, true, true, true, false, Mode::COMMANDER_MISSION, ""},
        {false, false, true, true, true, false, Mode::ARENA_COMMANDER, "ARENA_COMMANDER_READY"},
        {false, false, false, true, true, false, Mode::GENERAL_HINT, "HINT_HP_LOW"},
        {false, false, false, false, true, false, Mode::SPECIAL_MISSION, "SPECIAL_MISSION_VEGGY_DESC"},
        {false, false, false, false, true, true, Mode::SPECIAL_MISSION_SUCCESS, "SPECIAL_MISSION_COMPLETE"},
    };
    for (const Row& r : rows) {
        hud->hasTutorialQuest = r.tutorial;
        hud->hasCommanderMission = r.commander;
        hud->hasArenaCommander = r.arena;
        hud->hasGeneralHint = r.hint;
        hud->hasSpecialMission = r.special;
        pd->currentSpecialMissionSolved = r.solved;
        EXPECT_EQ(hud->GetQuestBoxText(), r.key);
        EXPECT_EQ(hud->infoBoxMode, r.mode) << r.key;
    }
    // No source: the empty text, the mode unchanged.
    hud->hasSpecialMission = false;
    EXPECT_EQ(hud->GetQuestBoxText(), "");
    EXPECT_EQ(hud->infoBoxMode, Mode::SPECIAL_MISSION_SUCCESS);
}

TEST_F(QuestBoxTest, ATextChangeWaitsForTheFadeOutAndANumberChangeShowsAtOnce) {
    EXPECT_FALSE(hud->hasQuestBox);
    Steps(3);
    EXPECT_FALSE(hud->hasQuestBox) << "nothing to show, no box";

    // A hint appears: the box is made and fades in in 0.25 s.
    gm->hintManager->currentHint = GH::GAMEPLAY;
    EXPECT_EQ(FadeTo(true), 15);
    EXPECT_EQ(Shown(), Text("HINT_GAMEPLAY"));
    // Below the left end of the bar: 16 in from the edge, its top 20 below the bar.
    const engine::Vec3 box = hud->questBackgroundBox->transform.localPosition;
    EXPECT_FLOAT_EQ(box.x, 16);
    EXPECT_FLOAT_EQ(box.y + hud->questBackgroundBox->GetComponent<TiledBox>()->height, -20);

    // A tutorial quest wins: the hint's text fades out first, then the quest's fades in.
    Quest(TQ::TUTORIAL_QUEST_PRODUCE_FOOD, 0, 2);
    EXPECT_NEAR(FadeTo(false), 15, 1);
    EXPECT_EQ(Shown(), Text("HINT_GAMEPLAY"));
    Step();
    EXPECT_EQ(hud->visualInfoBoxMode, Mode::TUTORIAL);
    EXPECT_NE(Shown().find("0/2"), std::string::npos) << Shown();
    EXPECT_EQ(FadeTo(true), 15);
    // Progress changes the number at once, without a fade.
    gm->tutorialManager->tutorialQuestProgress = 1;
    Step();
    EXPECT_NE(Shown().find("1/2"), std::string::npos) << Shown();
    EXPECT_FLOAT_EQ(hud->questBoxStatus, 1);

    // A tutorial screen or the result screen hides the box; it comes back when they close.
    gm->tutorialManager->tutorialScreen = true;
    EXPECT_NEAR(FadeTo(false), 15, 1);
    gm->tutorialManager->tutorialScreen = false;
    EXPECT_EQ(FadeTo(true), 15);
    gm->showLevelResultScreen = true;
    EXPECT_NEAR(FadeTo(false), 15, 1);
    gm->showLevelResultScreen = false;
    EXPECT_EQ(FadeTo(true), 15);

    // Every source silent: the box fades out and stays, invisible.
    gm->tutorialManager->currentTutorialQuest = TQ::TUTORIAL_QUEST_NONE;
    gm->hintManager->currentHint = GH::NONE;
    EXPECT_NEAR(FadeTo(false), 15, 1);
    Steps(10);
    EXPECT_TRUE(hud->hasQuestBox);
    EXPECT_FLOAT_EQ(hud->questBoxStatus, 0);
}

TEST_F(QuestBoxTest, TheBoxKeepsItsSizeWhenANumberGainsADigit) {
    Quest(TQ::TUTORIAL_QUEST_START_LEVEL, 9, 12);
    FadeTo(true);
    const float width = BoxWidth(), textWidth = hud->questTextWidth;
    gm->tutorialManager->tutorialQuestProgress = 10;
    Step();
    EXPECT_NE(Shown().find("10/12"), std::string::npos) << Shown();
    EXPECT_FLOAT_EQ(hud->questTextWidth, textWidth);
    EXPECT_FLOAT_EQ(BoxWidth(), width);
    // A longer text makes the box grow.
    Quest(TQ::TUTORIAL_QUEST_SELL_FOOD, 0, 3);
    FadeTo(false);
    FadeTo(true);
    EXPECT_GT(BoxWidth(), width + 32);
    EXPECT_EQ(BoxWidth(), hud->questTextWidth + 48);
}

TEST_F(QuestBoxTest, TheArenaCommanderCountsDownOnTheWorldMapOnly) {
    pd->arenaCommander = true;
    pd->arenaCommanderReady = false;
    pd->visualArenaCommanderCountdown = 3725;
    FadeTo(true);
    EXPECT_EQ(hud->visualInfoBoxMode, Mode::ARENA_COMMANDER);
    EXPECT_NE(Shown().find("1:02:05"), std::string::npos) << Shown();
    pd->visualArenaCommanderCountdown = 3724;
    Step();
    EXPECT_NE(Shown().find("1:02:04"), std::string::npos) << Shown();
    // While loading (and in a mission) it is no source.
    hud->SetDisplayMode(HUDManager::DisplayMode::LOADING);
    Step();
    EXPECT_FALSE(hud->hasArenaCommander);
    EXPECT_FALSE(hud->questBoxFadeIn);
}

TEST_F(QuestBoxTest, AMissionsGoalHasABarOnceTheCombatTutorialIsCleared) {
    EnterMission();
    // The mission's goals show once the family has landed.
    WaitForLanding();
    ASSERT_TRUE(gm->showPlayfield);
    ASSERT_NE(pd->currentLevelData, nullptr);
    pd->currentLevelData->styleMod = LevelDataManager::StyleMod::EGGISH;
    // A stage without a commander, so that the special mission is the box's source.
    pd->currentLevelCommanderAvailable = false;
    pd->currentLevelHasArenaCommander = false;
    pd->currentSpecialMissionProgress = 5;
    gm->tutorialManager->combatTutorialCleared = false;
    FadeTo(true);
    EXPECT_EQ(hud->visualInfoBoxMode, Mode::SPECIAL_MISSION);
    EXPECT_FLOAT_EQ(hud->questBackgroundBoxOffsetY, 24);
    EXPECT_FALSE(hud->hasProgressBar) << "no bar before the combat tutorial is cleared";
    // Once cleared, the next rebuild of the text adds the bar, and it fills towards the goal.
    gm->tutorialManager->combatTutorialCleared = true;
    pd->currentSpecialMissionProgress = 6;
    Step();
    ASSERT_TRUE(hud->hasProgressBar);
    const int target = hud->GetQuestBoxTargetNumber();
    ASSERT_GT(target, 6);
    EXPECT_FLOAT_EQ(hud->progressBarStatus, 6.0f / static_cast<float>(target));
    EXPECT_FLOAT_EQ(hud->progressBarHeight, 24);
    Steps(120);
    EXPECT_FLOAT_EQ(hud->progressBarVisualStatus, hud->progressBarStatus);
    // The goal reached: the bar goes at the next rebuild.
    pd->currentSpecialMissionProgress = target;
    Step();
    EXPECT_FALSE(hud->hasProgressBar);
    EXPECT_FLOAT_EQ(hud->progressBarHeight, 0);
    // The mission's numbers fill the placeholders.
    EXPECT_NE(Shown().find(std::to_string(target) + "/" + std::to_string(target)), std::string::npos)
        << Shown();
    EXPECT_NE(Shown().find("4,000"), std::string::npos) << Shown();
}

TEST_F(QuestBoxTest, AChangeOfLanguageBringsTheTextBackInTheNewLanguage) {
    gm->hintManager->currentHint = GH::HP_LOW;
    FadeTo(true);
    EXPECT_EQ(Shown(), Text("HINT_HP_LOW"));
    LocalizationManager::instance->SetLanguageID(LocalizationManager::GERMAN);
    GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_CHANGE_LANGUAGE_SELECTED,
                                          LocalizationManager::GERMAN);
    Step();
    EXPECT_TRUE(hud->visualQuestString.empty());
    FadeTo(false);
    Step();
    FadeTo(true);
    EXPECT_EQ(Shown(), Text("HINT_HP_LOW"));
    EXPECT_NE(Shown().find("Wenig Leben"), std::string::npos) << Shown();
}

}  // namespace
