// The tutorial records: where a tutorial may start, what Create gives a combat tutorial, the
// steps the builders append, the trigger lists' solving, and the dialog texts' number.

#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "engine/scene/Scene.h"
#include "hud/HUDManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace {

using TE = TutorialData::TutorialEvent;
using TL = TutorialData::TutorialLocation;
using TQ = TutorialData::TutorialQuest;
using Speaker = TutorialData::TutorialSpeaker;

// Each event is created with the combat flag false, TUTORIAL_COMBAT_INTRO too, so a PLAYFIELD
// result can't come from that flag: the event value decides it.
TEST(TutorialDataTest, TheLocationFollowsTheEventAlone) {
    const std::pair<TE, TL> rows[] = {
        {TE::TUTORIAL_PRODUCE_FOOD, TL::LOCATION_WORLDMAP},
        {TE::TUTORIAL_START_LEVEL, TL::LOCATION_WORLDMAP},
        {TE::TUTORIAL_COMBAT_INTRO, TL::LOCATION_PLAYFIELD},
        {TE::TUTORIAL_COMBAT_OUTRO, TL::LOCATION_PLAYFIELD},
        {TE::TUTORIAL_BUY_TURRET, TL::LOCATION_WORLDMAP},
        {TE::TUTORIAL_RATING_2, TL::LOCATION_WORLDMAP},
        {TE::TUTORIAL_LEVEL_1_2, TL::LOCATION_PLAYFIELD},
        {TE::TUTORIAL_MISSION_53B, TL::LOCATION_PLAYFIELD},
    };
    for (const auto& [event, where] : rows) {
        const auto td = TutorialData::Create(event, false, 1);
        EXPECT_EQ(td->tutorialLocation, where) << static_cast<int>(event);
        // Without the combat flag Create adds no trigger, even for the stage events; their stages
        // have to be added afterwards with AddLevelTrigger.
        EXPECT_TRUE(td->levelTrigger.empty());
    }
}

TEST(TutorialDataTest, CreateSetsTheDefaultsAndACombatTutorialPlaysAtTheFirstStage) {
    // The third argument is the pause before the next tutorial. It fills both the configured value
    // and the running one that Reset later restores.
    const auto td = TutorialData::Create(TE::TUTORIAL_COMBAT_INTRO, true, 1.5f);
    EXPECT_FLOAT_EQ(td->delayNextTutorial, 1.5f);
    EXPECT_FLOAT_EQ(td->currentDelayedNextTutorial, 1.5f);
    EXPECT_EQ(td->maxTutorialsInRow, 999);
    EXPECT_FALSE(td->hasQuestSolvedCondition);
    // Asserted rather than expected, because the next lines index the first entry.
    ASSERT_EQ(td->levelTrigger.size(), 1u);
    EXPECT_EQ(td->levelTrigger[0].area, 0);
    EXPECT_EQ(td->levelTrigger[0].level, 0);
    EXPECT_FALSE(td->levelTrigger[0].solved);

    // From here the configured delays and the running ones must stay apart. The running values are
    // set as if the tutorial had been played, and Reset has to bring them back: start delay from
    // -3 to 2, next-tutorial delay from 0 to 1.5, script counter from 4 to 0.
    td->SetDelays(2, 1);
    td->currentStartDelay = -3;
    td->currentDelayedNextTutorial = 0;
    td->scriptCounter = 4;
    td->Reset();
    EXPECT_EQ(td->scriptCounter, 0);
    EXPECT_FLOAT_EQ(td->currentStartDelay, 2);
    EXPECT_FLOAT_EQ(td->currentEndDelay, 1);
    EXPECT_FLOAT_EQ(td->currentDelayedNextTutorial, 1.5f);
}

TEST(TutorialDataTest, TheBuildersAppendStepsInOrder) {
    const auto td = TutorialData::Create(TE::TUTORIAL_COMBAT_MOM_SPECIAL, true, 1);
    td->AddDialog(Speaker::DAD, 2, "TUTORIAL_COMBAT_3_1", true);
    // Frames and texts pair up by index: part 0 is frame 5 with 3_2, part 1 is frame 2 with 4_1.
    // Both parts belong to one step, so the four builder calls give four steps, not five.
    td->AddDialog(Speaker::MOM, {5, 2}, {"TUTORIAL_COMBAT_3_2", "TUTORIAL_COMBAT_4_1"}, false);
    td->AddSpawnDummyEvent(1600, 1200, 700, 400, HeroData::HeroID::MOM, 1, 1, true,
                           TQ::TUTORIAL_QUEST_MOM_SPECIAL);
    td->AddQuestCondition(TQ::TUTORIAL_QUEST_SELL_FOOD, 2);
    ASSERT_EQ(td->tutorialScript.size(), 4u);

    // The steps are held by base pointer, and a cast to the wrong type gives null. The assert
    // below therefore checks the order of the step types as well as guarding the reads. The script
    // keeps ownership.
    const auto* first = dynamic_cast<const TutorialScriptDialog*>(td->tutorialScript[0].get());
    const auto* second = dynamic_cast<const TutorialScriptDialog*>(td->tutorialScript[1].get());
    const auto* drill = dynamic_cast<const TutorialScriptSpawnDummy*>(td->tutorialScript[2].get());
    const auto* quest = dynamic_cast<const TutorialScriptQuestCondition*>(td->tutorialScript[3].get());
    ASSERT_TRUE(first && second && drill && quest);
    EXPECT_EQ(first->maxTexts, 1);
    EXPECT_TRUE(first->isLeft);
    EXPECT_EQ(second->maxTexts, 2);
    EXPECT_FALSE(second->isLeft);
    EXPECT_EQ(second->dialogParts[0].frame, 5);
    EXPECT_EQ(second->dialogParts[1].text, "TUTORIAL_COMBAT_4_1");
    EXPECT_EQ(drill->heroID, HeroData::HeroID::MOM);
    EXPECT_FLOAT_EQ(drill->height, 400);
    EXPECT_TRUE(drill->specialAttack);
    EXPECT_EQ(drill->triggerCondition, TQ::TUTORIAL_QUEST_MOM_SPECIAL);
    EXPECT_EQ(quest->questConditionCount, 2);
}

TEST(TutorialDataTest, SolvingATriggerListCountsEachStageOnce) {
    auto list = TutorialManager::TutorialLevelList::Create(TE::TUTORIAL_LEVEL_2_1);
    list.Add(1, 0);
    list.Add(3, 0);
    EXPECT_EQ(list.total, 2);
    // A stage that is not in the list changes nothing.
    list.Solve(5, 5);
    EXPECT_EQ(list.solved, 0);
    list.Solve(1, 0);
    // Solving the same stage again must not count twice: solved stays 1 of 2. A repeated count
    // could pass the number of triggers, which CheckLoaded rejects in a loaded list.
    list.Solve(1, 0);
    EXPECT_EQ(list.solved, 1);
    EXPECT_TRUE(list.triggerList[0].solved);
    EXPECT_FALSE(list.triggerList[1].solved);
}

class TutorialTextTest : public gametest::GameTest {};

TEST_F(TutorialTextTest, ADialogTextShowsOneMillionInTheGamesNumberFormat) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_NE(LocalizationManager::instance, nullptr);
    // The language's own text for a key, with the placeholder where the table's texts put it.
    LocalizationManager* lm = LocalizationManager::instance;
    // Taken by reference, so the new entry lands in the manager's own list for the current
    // language and not in a copy.
    for (LocalizationManager::Language& l : lm->languages)
        if (l.languageID == lm->currentLanguageID)
            l.textKeyValueList.insert(l.textKeyValueList.begin(),
                                      {"TEST_MILLION", "Earn $ONEMILLION, then $ONEMILLION more"});
    const auto d = TutorialScriptDialog::Create(Speaker::MOM, {{1, "TEST_MILLION"}, {0, "CONTINUE"}}, true);
    // The expected number comes from the game's own formatter, so the test doesn't fix a separator
    // style. The text holds the placeholder twice to prove that each occurrence is replaced.
    const std::string million = HUDManager::GetNumberText(1000000);
    EXPECT_EQ(d->GetText(0), "Earn " + million + ", then " + million + " more");
    EXPECT_EQ(d->GetText(1), LocalizationManager::instance->GetText("CONTINUE"));
    // With two parts the valid indexes are 0 and 1. One past the end and a negative index both
    // give an empty text.
    EXPECT_EQ(d->GetText(2), "");
    EXPECT_EQ(d->GetText(-1), "");
}

}  // namespace
