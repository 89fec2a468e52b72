// The game's tutorial table: the rules of the farm tutorials and the combat drills, the stage and
// mission scenes, their text keys in every language file, and how the table plays in the game
// (selection order, quest-less tutorials, stage scenes playing once).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTables.h"

namespace {

namespace fs = std::filesystem;
using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using TC = TutorialData::TutorialCondition;
using TL = TutorialData::TutorialLocation;
using Speaker = TutorialData::TutorialSpeaker;
using HeroID = HeroData::HeroID;

// Joins both halves in the order base tutorials, then stage scenes. The caller owns the result, so
// a raw pointer taken from it lasts no longer than the returned vector.
std::vector<std::unique_ptr<TutorialData>> WholeTable() {
    std::vector<std::unique_ptr<TutorialData>> all = TutorialTables::BaseGameTutorials();
    // The temporary vector lives until the loop ends, so its unique_ptrs can be moved out one by
    // one.
    for (auto& td : TutorialTables::StageTutorials()) all.push_back(std::move(td));
    return all;
}

// Filters the script down to its dialogs and keeps their order. The pointers are borrowed from td.
// Other step types drop out, so a result as long as tutorialScript proves that the script has
// dialogs and nothing else.
std::vector<const TutorialScriptDialog*> Dialogs(const TutorialData& td) {
    std::vector<const TutorialScriptDialog*> out;
    for (const auto& step : td.tutorialScript)
        if (const auto* d = dynamic_cast<const TutorialScriptDialog*>(step.get())) out.push_back(d);
    return out;
}

// Flattens the dialogs into one list of text keys in playing order. The size is therefore the
// number of parts over the whole script, not the number of dialogs, and front() is the first text
// the player sees.
std::vector<std::string> Keys(const TutorialData& td) {
    std::vector<std::string> keys;
    for (const TutorialScriptDialog* d : Dialogs(td))
        for (const auto& part : d->dialogParts) keys.push_back(part.text);
    return keys;
}

// The last step when it hands out a quest (the quest and its count), else NONE and 0.
std::pair<TQ, int> FinalQuest(const TutorialData& td) {
    // back() on an empty vector is undefined, so a script without steps is answered here.
    if (td.tutorialScript.empty()) return {TQ::TUTORIAL_QUEST_NONE, 0};
    const TutorialScript* last = td.tutorialScript.back().get();
    // Two step types hand out a quest and keep it under different field names. The casts try both
    // and bring them to one pair: the quest, and how much progress it takes.
    if (const auto* q = dynamic_cast<const TutorialScriptQuestCondition*>(last))
        return {q->questCondition, q->questConditionCount};
    if (const auto* d = dynamic_cast<const TutorialScriptSpawnDummy*>(last))
        return {d->triggerCondition, d->targetAmount};
    // Reached when the script ends in a dialog, as the outro of the drills does.
    return {TQ::TUTORIAL_QUEST_NONE, 0};
}

// Compares the base table with the rows below place by place, so the order is part of the
// expectation: moving a definition fails the test even when its contents are unchanged.
TEST(TutorialTablesTest, TheFarmTutorialsAndTheDrillsComeFirstWithTheirDelaysAndGating) {
    // One expected definition. next, start and end are the delays after, before and at the end of
    // the tutorial. after is the quest that must be solved first, quest the one handed out by the
    // last step, with kNone for no quest in both. parts counts the texts over all dialogs of the
    // script.
    struct Row {
        TE event;
        float next, start, end;
        TC condition;
        TQ after;
        int minLevel, minCash, maxInRow;
        TQ quest;
        int parts;
        const char* firstKey;
    };
    constexpr TC kNoCondition = TC::CONDITION_NONE;
    constexpr TQ kNone = TQ::TUTORIAL_QUEST_NONE;
    // The rows chain through after and quest: the cooking row hands out PRODUCE_FOOD, the selling
    // row needs it and hands out SELL_FOOD, which the row for starting a level needs. The drills
    // are linked in the same way. A new definition needs its row at the same index as in the
    // table.
    const Row rows[] = {
        {TE::TUTORIAL_PRODUCE_FOOD, 2, 0, 0, kNoCondition, kNone, 0, 0, 999, TQ::TUTORIAL_QUEST_PRODUCE_FOOD,
         4, "TUTORIAL_STORY_1_1"},
        {TE::TUTORIAL_SELL_FOOD, 1, 0, 0, kNoCondition, TQ::TUTORIAL_QUEST_PRODUCE_FOOD, 0, 0, 999,
         TQ::TUTORIAL_QUEST_SELL_FOOD, 3, "TUTORIAL_STORY_2_1"},
        {TE::TUTORIAL_START_LEVEL, 0.1f, 2.5f, 0, kNoCondition, TQ::TUTORIAL_QUEST_SELL_FOOD, 0, 0, 999,
         TQ::TUTORIAL_QUEST_START_LEVEL, 2, "TUTORIAL_STORY_3_1"},
        {TE::TUTORIAL_COMBAT_INTRO, 1, 2, 1, kNoCondition, kNone, 0, 0, 999,
         TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, 4, "TUTORIAL_COMBAT_1_1"},
        {TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, 1, 0, 1, kNoCondition, TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, 0,
         0, 999, TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, 1, "TUTORIAL_COMBAT_2_1"},
        {TE::TUTORIAL_COMBAT_MOM_SPECIAL, 1, 0, 1, kNoCondition, TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, 0, 0,
         999, TQ::TUTORIAL_QUEST_MOM_SPECIAL, 3, "TUTORIAL_COMBAT_3_1"},
        {TE::TUTORIAL_COMBAT_DAD, 1, 0, 1, kNoCondition, TQ::TUTORIAL_QUEST_MOM_SPECIAL, 0, 0, 999,
         TQ::TUTORIAL_QUEST_DAD_NORMAL, 2, "TUTORIAL_COMBAT_5_1"},
        {TE::TUTORIAL_COMBAT_OUTRO, 1, 0, 1, kNoCondition, TQ::TUTORIAL_QUEST_DAD_NORMAL, 0, 0, 999, kNone, 6,
         "TUTORIAL_COMBAT_7_1"},
        {TE::TUTORIAL_BUY_TURRET, 1, 0, 0, kNoCondition, kNone, 1, 0, 1, TQ::TUTORIAL_QUEST_CRAFT_TURRET, 4,
         "TUTORIAL_STORY_4B_1"},
        {TE::TUTORIAL_NEW_RECIPE, 1, 0, 0, TC::CONDITION_NEW_RECIPE, kNone, 0, 0, 999,
         TQ::TUTORIAL_QUEST_NEW_RECIPE, 3, "TUTORIAL_STORY_9_1"},
        {TE::TUTORIAL_NEW_WEAPON, 1, 0, 0, TC::CONDITION_NEW_WEAPON, kNone, 0, 0, 999,
         TQ::TUTORIAL_QUEST_NEW_WEAPON, 3, "TUTORIAL_STORY_10_1"},
        {TE::TUTORIAL_UPGRADE_WEAPONS, 1, 0, 0, kNoCondition, kNone, 0, 600, 2,
         TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS, 6, "TUTORIAL_STORY_5_1"},
        {TE::TUTORIAL_UPGRADE_RECIPES, 1, 0, 0, TC::CONDITION_CAN_UPGRADE_RECIPE, kNone, 0, 0, 2,
         TQ::TUTORIAL_QUEST_UPGRADE_RECIPES, 4, "TUTORIAL_STORY_6_1"},
        {TE::TUTORIAL_VISIT_STORAGE, 1, 0, 0, TC::CONDITION_WAREHOUSE_FULL, kNone, 0, 0, 999,
         TQ::TUTORIAL_QUEST_VISIT_STORAGE, 4, "TUTORIAL_STORY_7_1"},
        {TE::TUTORIAL_VISIT_SHOP, 1, 0, 0, TC::CONDITION_SHOP_UNLOCKED, kNone, 0, 0, 999,
         TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT, 8, "TUTORIAL_STORY_8_1"},
        {TE::TUTORIAL_SHOW_UFO, 1, 0, 0, TC::CONDITION_SHOW_UFO, kNone, 0, 0, 999, kNone, 10,
         "TUTORIAL_STORY_11_1"},
        {TE::TUTORIAL_DUPLICATE_WEAPONS, 1, 0, 0, TC::CONDITION_DUPLICATE_WEAPON_UNLOCKED, kNone, 0, 0, 999,
         kNone, 10, "TUTORIAL_STORY_12_1"},
        {TE::TUTORIAL_VICTORY, 1, 0, 0, TC::CONDITION_VICTORY, kNone, 0, 0, 999, kNone, 10,
         "TUTORIAL_STORY_13_1"},
        {TE::TUTORIAL_RATING_1, 1, 0, 0, TC::CONDITION_ASK_FOR_RATING_1, kNone, 0, 0, 999, kNone, 6,
         "TUTORIAL_RATING_1_1"},
        {TE::TUTORIAL_RATING_2, 1, 0, 0, TC::CONDITION_ASK_FOR_RATING_2, kNone, 0, 0, 999, kNone, 3,
         "TUTORIAL_RATING_2_1"},
    };
    const auto table = TutorialTables::BaseGameTutorials();
    // Fatal, because the loop uses one index for both the table and the rows.
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < table.size(); ++i) {
        const Row& r = rows[i];
        const TutorialData& td = *table[i];
        SCOPED_TRACE(r.firstKey);
        EXPECT_EQ(td.tutorialEvent, r.event) << "place " << i << " in the priority order";
        // The combat rows are recognised by the numeric value of their event, from 4 to 10.
        // Renumbering the enum changes which rows are expected on the playfield, so this range has
        // to move along with it.
        const bool combat = static_cast<int>(r.event) >= 4 && static_cast<int>(r.event) <= 10;
        EXPECT_EQ(td.isCombatTutorial, combat);
        EXPECT_EQ(td.tutorialLocation, combat ? TL::LOCATION_PLAYFIELD : TL::LOCATION_WORLDMAP);
        if (combat) {
            // A drill has exactly one trigger, the first stage of the first area, counted from 0.
            // The size check is fatal because the next lines read element 0.
            ASSERT_EQ(td.levelTrigger.size(), 1u);
            EXPECT_EQ(td.levelTrigger[0].area, 0);
            EXPECT_EQ(td.levelTrigger[0].level, 0);
        } else {
            // Farm tutorials belong to the world map and are tied to no stage.
            EXPECT_TRUE(td.levelTrigger.empty());
        }
        EXPECT_FLOAT_EQ(td.delayNextTutorial, r.next);
        EXPECT_FLOAT_EQ(td.startDelay, r.start);
        EXPECT_FLOAT_EQ(td.endDelay, r.end);
        EXPECT_EQ(td.tutorialCondition, r.condition);
        // The flag and the quest are separate fields that must agree: the flag is set exactly when
        // a quest is named.
        EXPECT_EQ(td.hasQuestSolvedCondition, r.after != kNone);
        EXPECT_EQ(td.questSolvedCondition, r.after);
        EXPECT_EQ(td.minLevel, r.minLevel);
        EXPECT_EQ(td.minCash, r.minCash);
        EXPECT_EQ(td.maxTutorialsInRow, r.maxInRow);
        EXPECT_EQ(FinalQuest(td).first, r.quest);
        // Farm quests are done after a single step of progress. The drills are left out here
        // because their count is the number of dummies, which has a test of its own.
        if (r.quest != kNone && !combat) {
            EXPECT_EQ(FinalQuest(td).second, 1);
        }
        const std::vector<std::string> keys = Keys(td);
        EXPECT_EQ(keys.size(), static_cast<size_t>(r.parts));
        // front() needs at least one key.
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys.front(), r.firstKey);
    }
}

// Checks the last step of the four tutorials that spawn dummies. The outro is a combat tutorial
// too but has no row, since it ends without a quest.
TEST(TutorialTablesTest, EachDrillArmsItsHeroRectangleAndDummies) {
    // The expected spawn step: the hero who has to act, the rectangle as position and size, the
    // dummies needed in total, how many may stand at once, and whether the special attack is asked
    // for.
    struct Row {
        TE event;
        HeroID hero;
        float x, y, w, h;
        int amount, atOnce;
        bool special;
        TQ quest;
    };
    // Total and concurrent numbers are independent: the daughter's special attack needs 6 dummies
    // with at most 3 standing, while the dad's drill may show its 5 together.
    const Row rows[] = {
        {TE::TUTORIAL_COMBAT_INTRO, HeroID::DAUGHTER, 1600, 1400, 700, 1, 3, 3, false,
         TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL},
        {TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, HeroID::DAUGHTER, 1600, 1350, 700, 100, 6, 3, true,
         TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL},
        {TE::TUTORIAL_COMBAT_MOM_SPECIAL, HeroID::MOM, 1600, 1200, 700, 400, 1, 1, true,
         TQ::TUTORIAL_QUEST_MOM_SPECIAL},
        {TE::TUTORIAL_COMBAT_DAD, HeroID::DAD, 1600, 1200, 700, 400, 5, 5, false,
         TQ::TUTORIAL_QUEST_DAD_NORMAL},
    };
    const auto table = TutorialTables::BaseGameTutorials();
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.event));
        const TutorialData* td = nullptr;
        // Looks the definition up by event rather than by index, so this test does not depend on
        // the priority order.
        for (const auto& t : table)
            if (t->tutorialEvent == r.event) td = t.get();
        ASSERT_NE(td, nullptr);
        // The cast gives null when the script ends in another step type, and the next line stops
        // the test before the fields are read.
        const auto* drill = dynamic_cast<const TutorialScriptSpawnDummy*>(td->tutorialScript.back().get());
        ASSERT_NE(drill, nullptr) << "the drill is the last step, after the dialogs";
        EXPECT_EQ(drill->heroID, r.hero);
        EXPECT_FLOAT_EQ(drill->posX, r.x);
        EXPECT_FLOAT_EQ(drill->posY, r.y);
        EXPECT_FLOAT_EQ(drill->width, r.w);
        EXPECT_FLOAT_EQ(drill->height, r.h);
        // This amount becomes the quest's progress maximum in the running game, where the drill
        // chain test meets it again as 3, 6, 1 and 5.
        EXPECT_EQ(drill->targetAmount, r.amount);
        EXPECT_EQ(drill->maxConcurrentTargets, r.atOnce);
        EXPECT_EQ(drill->specialAttack, r.special);
        EXPECT_EQ(drill->triggerCondition, r.quest);
    }
}

// Pins how the three parts of this drill are split between speakers: one for the dad on the left,
// then two in a single dialog of the mom on the right.
TEST(TutorialTablesTest, MomsSpecialAttackIsOneDialogOfTheMomWithTwoParts) {
    const auto table = TutorialTables::BaseGameTutorials();
    // Place 5 counts from 0 in the priority order. The event check below stops the test if the
    // order has changed, before the wrong definition is examined.
    const TutorialData& td = *table[5];
    ASSERT_EQ(td.tutorialEvent, TE::TUTORIAL_COMBAT_MOM_SPECIAL);
    const auto dialogs = Dialogs(td);
    // The spawn step that closes the script is not a dialog and is not counted here.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]->speaker, Speaker::DAD);
    EXPECT_TRUE(dialogs[0]->isLeft);
    ASSERT_EQ(dialogs[0]->dialogParts.size(), 1u);
    EXPECT_EQ(dialogs[0]->dialogParts[0].text, "TUTORIAL_COMBAT_3_1");
    EXPECT_EQ(dialogs[1]->speaker, Speaker::MOM);
    EXPECT_FALSE(dialogs[1]->isLeft);
    ASSERT_EQ(dialogs[1]->dialogParts.size(), 2u);
    EXPECT_EQ(dialogs[1]->dialogParts[0].text, "TUTORIAL_COMBAT_3_2");
    EXPECT_EQ(dialogs[1]->dialogParts[0].frame, 5);
    // The number in a key does not follow the definition it stands in: this one reads COMBAT_4
    // although the script began with COMBAT_3, and the dad's drill goes on with COMBAT_5.
    EXPECT_EQ(dialogs[1]->dialogParts[1].text, "TUTORIAL_COMBAT_4_1");
    EXPECT_EQ(dialogs[1]->dialogParts[1].frame, 2);
}

// The two events and the two quests exist in the enums but are left out of the data. Both halves
// of the table are searched, so adding such a definition to the stage scenes would fail as well.
TEST(TutorialTablesTest, NoDefinitionForTheMomsAttackOrTheDadsSpecialAndTheirQuestsAreNeverHandedOut) {
    for (const auto& td : WholeTable()) {
        EXPECT_NE(td->tutorialEvent, TE::TUTORIAL_COMBAT_MOM);
        EXPECT_NE(td->tutorialEvent, TE::TUTORIAL_COMBAT_DAD_SPECIAL);
        const TQ q = FinalQuest(*td).first;
        EXPECT_NE(q, TQ::TUTORIAL_QUEST_MOM_NORMAL);
        EXPECT_NE(q, TQ::TUTORIAL_QUEST_DAD_SPECIAL);
    }
}

// Checks what the stage scenes have in common: one stage each, no gating, no quest, and keys that
// count up without a gap.
TEST(TutorialTablesTest, TheStageScenesPlayOnceAtTheirOwnStageWithDialogsOnly) {
    const auto scenes = TutorialTables::StageTutorials();
    // Fatal because fixed indices follow. Together with the 20 base tutorials these 67 make the 87
    // that the in-game tests expect in the manager.
    ASSERT_EQ(scenes.size(), 67u);
    EXPECT_EQ(scenes.front()->tutorialEvent, TE::TUTORIAL_LEVEL_1_2);
    EXPECT_EQ(scenes[11]->tutorialEvent, TE::TUTORIAL_LEVEL_2_3) << "the twelve stage scenes come first";
    EXPECT_EQ(scenes[12]->tutorialEvent, TE::TUTORIAL_MISSION_1);
    EXPECT_EQ(scenes.back()->tutorialEvent, TE::TUTORIAL_MISSION_53B);
    // Both sets collect what has been seen so far. insert() reports false in second for a value
    // already present, which turns a duplicate into a failure at the scene that repeats it.
    std::set<std::pair<int, int>> stages;
    std::set<TE> events;
    for (const auto& td : scenes) {
        SCOPED_TRACE(static_cast<int>(td->tutorialEvent));
        EXPECT_TRUE(events.insert(td->tutorialEvent).second) << "one definition per event";
        EXPECT_FALSE(td->isCombatTutorial);
        EXPECT_EQ(td->tutorialLocation, TL::LOCATION_PLAYFIELD);
        // One scene differs from the others in its delays: it waits 2 seconds before it starts and
        // 1 second at its end, where the rest have 0 for both.
        const bool first = td->tutorialEvent == TE::TUTORIAL_LEVEL_1_2;
        EXPECT_FLOAT_EQ(td->delayNextTutorial, 1);
        EXPECT_FLOAT_EQ(td->startDelay, first ? 2 : 0);
        EXPECT_FLOAT_EQ(td->endDelay, first ? 1 : 0);
        EXPECT_EQ(td->tutorialCondition, TC::CONDITION_NONE);
        EXPECT_FALSE(td->hasQuestSolvedCondition);
        EXPECT_EQ(td->minLevel, 0);
        EXPECT_EQ(td->minCash, 0);
        // The limit on tutorials in a row is set so high that a scene is not held back by lessons
        // shown before it.
        EXPECT_EQ(td->maxTutorialsInRow, 999);
        ASSERT_EQ(td->levelTrigger.size(), 1u);
        // Area and stage together identify a stage; two scenes may share either number, but not
        // both.
        const auto stage = std::pair{td->levelTrigger[0].area, td->levelTrigger[0].level};
        EXPECT_TRUE(stages.insert(stage).second) << "each scene has its own stage";
        EXPECT_NE(stage, (std::pair{0, 0})) << "the first stage belongs to the drills";
        // Dialogs() drops other step types, so equal sizes mean nothing was dropped.
        EXPECT_EQ(Dialogs(*td).size(), td->tutorialScript.size()) << "no quest and no drill";
        // The keys number the parts from 1 across all dialogs, after one stem.
        const std::vector<std::string> keys = Keys(*td);
        ASSERT_FALSE(keys.empty());
        // Cuts the final "_1" off the first key to get the stem: "TUTORIAL_LEVEL_1_2_1" leaves
        // "TUTORIAL_LEVEL_1_2". Both cuts need a key of at least two characters, since the
        // subtraction is unsigned.
        const std::string stem = keys[0].substr(0, keys[0].size() - 2);
        ASSERT_EQ(keys[0].substr(keys[0].size() - 2), "_1");
        // Index 0 must end in "_1", index 1 in "_2" and so on, also where a new dialog begins. A
        // scene with 5 parts therefore ends in "_5".
        for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], stem + "_" + std::to_string(i + 1));
    }
}

// Spot checks of stage and length against literal values, which the general rules of the previous
// test cannot tell apart from a swapped scene.
TEST(TutorialTablesTest, SceneSamplesFromTheTable) {
    // area and stage count from 0, while the names of the level events count from 1.
    struct Row {
        TE event;
        int area, stage;
        size_t parts;
        const char* lastKey;
    };
    // LEVEL_10_1 is area 9, stage 0, and LEVEL_2_3 is area 1, stage 2. For missions the number in
    // the name does not give the stage: mission 4 is at area 0, stage 19. The last key repeats the
    // number of parts, as in 7 parts and "_7".
    const Row rows[] = {
        {TE::TUTORIAL_LEVEL_1_2, 0, 1, 5, "TUTORIAL_LEVEL_1_2_5"},
        {TE::TUTORIAL_LEVEL_10_1, 9, 0, 7, "TUTORIAL_LEVEL_10_1_7"},
        {TE::TUTORIAL_LEVEL_2_3, 1, 2, 6, "TUTORIAL_LEVEL_2_3_6"},
        {TE::TUTORIAL_MISSION_4, 0, 19, 4, "TUTORIAL_MISSION_4_4"},
        {TE::TUTORIAL_MISSION_35, 9, 19, 9, "TUTORIAL_MISSION_35_9"},
        {TE::TUTORIAL_MISSION_3B, 3, 19, 6, "TUTORIAL_MISSION_3B_6"},
        {TE::TUTORIAL_MISSION_53B, 7, 10, 5, "TUTORIAL_MISSION_53B_5"},
    };
    const auto scenes = TutorialTables::StageTutorials();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lastKey);
        const TutorialData* td = nullptr;
        for (const auto& t : scenes)
            if (t->tutorialEvent == r.event) td = t.get();
        // Stops before a null pointer is read when no scene has the event.
        ASSERT_NE(td, nullptr);
        EXPECT_EQ(td->levelTrigger[0].area, r.area);
        EXPECT_EQ(td->levelTrigger[0].level, r.stage);
        EXPECT_EQ(Keys(*td).size(), r.parts);
        // Size and last key together fix the end of the scene: a missing final part changes both.
        EXPECT_EQ(Keys(*td).back(), r.lastKey);
    }
    // The commander's announcement: five parts in the first dialog.
    for (const auto& t : scenes) {
        // The remaining checks concern the layout of this one scene, so the others are passed
        // over.
        if (t->tutorialEvent != TE::TUTORIAL_MISSION_24B) continue;
        const auto dialogs = Dialogs(*t);
        ASSERT_EQ(dialogs.size(), 4u);
        EXPECT_EQ(dialogs[0]->speaker, Speaker::COMMANDER);
        EXPECT_FALSE(dialogs[0]->isLeft);
        ASSERT_EQ(dialogs[0]->dialogParts.size(), 5u);
        // The expected frames alternate between 1 and 2 through the five parts of the one dialog.
        const int frames[] = {1, 2, 1, 2, 1};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(dialogs[0]->dialogParts[i].frame, frames[i]);
    }
}

// Collects the keys of the whole table first and then looks each of them up in every language
// file, so a missing translation is reported with its key and file name.
TEST(TutorialTablesTest, EveryDialogKeyIsUniqueAndHasATextInEveryLanguageFile) {
    std::set<std::string> keys;
    // One set serves the whole table, so a key shared by a farm tutorial and a stage scene also
    // counts as a duplicate.
    for (const auto& td : WholeTable())
        for (const std::string& key : Keys(*td)) EXPECT_TRUE(keys.insert(key).second) << key << " twice";
    // The base rows above add up to 96 parts, which leaves 398 for the stage scenes. Adding or
    // removing a single dialog part changes this total, and the number has to be updated with it.
    EXPECT_EQ(keys.size(), 494u);
    const fs::path dir = fs::path(QUORBEL_ASSET_DIR) / "Languages";
    int files = 0;
    // The iterator stays in this one folder, visits it in no fixed order, and throws if the folder
    // does not exist.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        // Binary mode hands the bytes to the parser as they are stored, without newline
        // translation.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const auto language = LocalizationManager::ParseLanguage(text.str(), &error);
        // Fatal: a file that does not parse ends the test here, and files visited after it are not
        // looked at.
        ASSERT_TRUE(language) << entry.path() << ": " << error;
        std::map<std::string, std::string> texts;
        // The list becomes a map for the lookups below. If a file has a key twice, the later text
        // replaces the earlier one.
        for (const auto& t : language->textKeyValueList) texts[t.key] = t.value;
        for (const std::string& key : keys) {
            const auto it = texts.find(key);
            // Fatal because the iterator is dereferenced next; end() must not be.
            ASSERT_NE(it, texts.end()) << key << " missing in " << entry.path().filename();
            EXPECT_FALSE(it->second.empty()) << key << " in " << entry.path().filename();
        }
    }
    // Without this count an empty folder would pass, since the loop would have nothing to complain
    // about.
    EXPECT_EQ(files, 5);
}

// The table in the running game, on the world map and in missions. The game starts with every
// tutorial played; each test brings back the ones it plays.
class TutorialTablesInGameTest : public gametest::GameTest {
protected:
    // Runs before each test: brings the game up to the world map and leaves it past the opening
    // farm lessons. A fatal failure in here makes gtest skip the test body, so the tests may use
    // gm and tm without checking them.
    void SetUp() override {
        gametest::GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        tm = gm->tutorialManager.get();
        ASSERT_NE(tm, nullptr);
        // 20 base tutorials and 67 stage scenes: the manager holds the whole table.
        ASSERT_EQ(tm->tutorials.size(), 87u);
        // The stages' picture hints would open over the missions and hold them.
        gm->skipPictureHints = true;
        // Solving these three quests satisfies the gates of the selling and level-start lessons. A
        // test that is about those gates has to clear the list again, as the cooking test does.
        for (TQ q :
             {TQ::TUTORIAL_QUEST_PRODUCE_FOOD, TQ::TUTORIAL_QUEST_SELL_FOOD, TQ::TUTORIAL_QUEST_START_LEVEL})
            tm->AddTutorialQuestSolved(q);
    }

    // The tutorial has not played yet (at any of its stages).
    void Forget(TE event) {
        std::erase(tm->tutorialsSolved, event);
        if (TutorialManager::TutorialLevelList* list = tm->FindLevelList(event)) {
            // The flags of the triggers and the counter beside them describe the same thing, so
            // they are reset together.
            for (auto& t : list->triggerList) t.solved = false;
            list->solved = 0;
        }
    }

    // Taps through every dialog of the current screen until the screen has closed.
    void PlayThroughScreen() {
        // The bound of 40 taps keeps a screen that does not close from hanging the test. The
        // longest story among the base tutorials has 10 parts.
        for (int n = 0; n < 40 && tm->tutorialScreen; ++n) {
            // Lets 20 frames pass before every tap so that the screen gets time to run between two
            // taps.
            for (int i = 0; i < 20; ++i) Step();
            Tap(960, 540);
        }
        // Allows for a screen that is still closing after the last tap. When this returns normally
        // the screen is gone, which the timing test uses as its starting point.
        StepUntil([this] { return !tm->tutorialScreen; }, 600);
    }

    // Into the mission at this area and stage (from 0).
    void ToMission(int area, int stage) {
        gm->playerData->currentLevelArea = area;
        gm->playerData->currentLevelStage = stage;
        gm->SetLoadingState(GameManager::LoadingState::LEVEL);
        RunLoading(gm);
        Step();
        ASSERT_TRUE(gm->showPlayfield);
        // The drone carries the family in; the stage's tutorials count from the landing.
        StepUntil([this] {
            const PlayfieldManager* pf = gm->GetPlayfieldManager();
            const Squad* sq = pf ? pf->squad.Get() : nullptr;
            return sq && !sq->droneTransportEnterMode;
        }, 600);
    }

    // Gives NONE between tutorials, so tests can compare without a null check. A tutorial is
    // current already during its start delay, before its screen is open.
    TE Current() const { return tm->currentTutorial ? tm->currentTutorial->tutorialEvent : TE::NONE; }

    // Borrowed pointers, set anew in SetUp; tm belongs to gm.
    GameManager* gm = nullptr;
    TutorialManager* tm = nullptr;
};

// Follows the first link of the farm chain: lesson, quest handed out, nothing further until the
// quest is solved, then the next lesson.
TEST_F(TutorialTablesInGameTest, ANewPlayerGetsTheCookingLessonAndSellingFollowsItsQuest) {
    // Takes back the quests that SetUp marked as solved. Otherwise the gate of the selling lesson
    // would already be open.
    tm->tutorialQuestsSolved.clear();
    Forget(TE::TUTORIAL_PRODUCE_FOOD);
    Forget(TE::TUTORIAL_SELL_FOOD);
    Step();
    ASSERT_EQ(Current(), TE::TUTORIAL_PRODUCE_FOOD);
    PlayThroughScreen();
    // The screen closes before the tutorial itself ends, so this second wait is needed before
    // asking for what follows.
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 300);
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_PRODUCE_FOOD);
    EXPECT_TRUE(tm->HasTutorialSolved(TE::TUTORIAL_PRODUCE_FOOD));
    // Gives the manager 120 frames in which it could wrongly pick the selling lesson, which is
    // unsolved and waiting.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Current(), TE::NONE) << "selling waits for the first dish";
    // Reports the event the quest asks for. Its count is 1, so one report solves it and opens the
    // gate.
    tm->OnFoodProductionStarted();
    StepUntil([this] { return Current() == TE::TUTORIAL_SELL_FOOD; }, 60);
    EXPECT_TRUE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_PRODUCE_FOOD));
}

// Three lessons are eligible or nearly so at once; the test shows that the place in the table
// decides, along with the quest in progress and the limit on lessons in a row.
TEST_F(TutorialTablesInGameTest, ANewRecipeThenANewWeaponThenTheWeaponUpgradeInTableOrder) {
    for (TE e : {TE::TUTORIAL_NEW_RECIPE, TE::TUTORIAL_NEW_WEAPON, TE::TUTORIAL_UPGRADE_WEAPONS}) Forget(e);
    // The conditions are added in the opposite order to the table, so the recipe coming first
    // cannot be due to the order of these calls.
    tm->AddTutorialCondition(TC::CONDITION_NEW_WEAPON);
    tm->AddTutorialCondition(TC::CONDITION_NEW_RECIPE);
    // Exactly the minimum cash of the weapon upgrade row, which shows that the limit is inclusive.
    gm->playerData->cash = 600;
    const std::pair<TE, TQ> order[] = {
        {TE::TUTORIAL_NEW_RECIPE, TQ::TUTORIAL_QUEST_NEW_RECIPE},
        {TE::TUTORIAL_NEW_WEAPON, TQ::TUTORIAL_QUEST_NEW_WEAPON},
        {TE::TUTORIAL_UPGRADE_WEAPONS, TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS},
    };
    for (const auto& [event, quest] : order) {
        SCOPED_TRACE(static_cast<int>(event));
        // Two lessons in a row hold the weapon upgrade back until a mission has been loaded.
        if (event == TE::TUTORIAL_UPGRADE_WEAPONS) {
            // The upgrade lesson allows 2 in a row, and the recipe and weapon lessons have used
            // both. It has to stay away although its cash is there and no quest is open.
            for (int i = 0; i < 120; ++i) Step();
            EXPECT_EQ(Current(), TE::NONE);
            // Clears the count directly, in place of loading a mission.
            tm->ResetTutorialRowCount();
        }
        StepUntil([&] { return Current() == event; }, 120);
        PlayThroughScreen();
        StepUntil([this] { return tm->currentTutorial == nullptr; }, 300);
        EXPECT_EQ(tm->currentTutorialQuest, quest);
        for (int i = 0; i < 60; ++i) Step();
        EXPECT_EQ(Current(), TE::NONE) << "the next waits for the quest";
        // Completes the open quest, whose count is 1, and so makes room for the next round of the
        // loop.
        tm->AddQuestProgress(1);
    }
}

// Shows that a tutorial without a quest blocks its successor for no longer than its own delay.
TEST_F(TutorialTablesInGameTest, AStoryWithoutQuestLetsTheNextFollowOneSecondAfterItsScreenClosed) {
    Forget(TE::TUTORIAL_SHOW_UFO);
    Forget(TE::TUTORIAL_DUPLICATE_WEAPONS);
    // Added in reverse again: the UFO story stands earlier in the table and must come first.
    tm->AddTutorialCondition(TC::CONDITION_DUPLICATE_WEAPON_UNLOCKED);
    tm->AddTutorialCondition(TC::CONDITION_SHOW_UFO);
    StepUntil([this] { return Current() == TE::TUTORIAL_SHOW_UFO; }, 60);
    PlayThroughScreen();
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
    // Counting starts when the screen has closed. The UFO row has a next delay of 1 second and the
    // following row a start delay of 0, so about 1 second is expected.
    const int frames = StepUntil([this] { return Current() == TE::TUTORIAL_DUPLICATE_WEAPONS; }, 200);
    EXPECT_NEAR(frames * kDt, 1.0, 0.1);
    EXPECT_TRUE(tm->HasTutorialSolved(TE::TUTORIAL_SHOW_UFO));
}

// Plays one stage scene, then loads the same stage and the first stage again to show that both
// stay quiet.
TEST_F(TutorialTablesInGameTest, TheSecondStagePlaysItsSceneOnceAndTheFirstStageNothingAfterTheDrills) {
    Forget(TE::TUTORIAL_LEVEL_1_2);
    // Area 0, stage 1 counted from 0 is the stage of LEVEL_1_2.
    ToMission(0, 1);
    ASSERT_EQ(Current(), TE::TUTORIAL_LEVEL_1_2);
    // The wait begins at the landing, where ToMission returns, and measures the scene's start
    // delay of 2 seconds.
    const int frames = StepUntil([this] { return tm->tutorialScreen; }, 300);
    EXPECT_NEAR(frames * kDt, 2.0, 0.2) << "two seconds after the family has been set down";
    PlayThroughScreen();
    StepUntil([this] { return tm->currentTutorial == nullptr; }, 300);
    ASSERT_NE(tm->FindLevelList(TE::TUTORIAL_LEVEL_1_2), nullptr);
    // The scene has a single trigger, so one played stage is counted.
    EXPECT_EQ(tm->FindLevelList(TE::TUTORIAL_LEVEL_1_2)->solved, 1);

    // The second pair is the stage of the drills. They are still marked as played from the start
    // of the game, so nothing is due there either.
    for (const auto& [area, stage] : {std::pair{0, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(stage);
        // Goes back through the world map so that the mission is really loaded anew.
        gm->SetLoadingState(GameManager::LoadingState::WORLD);
        RunLoading(gm);
        ToMission(area, stage);
        // As many frames as the first visit was given for opening its screen, so a scene playing
        // again would show up here.
        for (int i = 0; i < 300; ++i) Step();
        EXPECT_EQ(Current(), TE::NONE);
        EXPECT_FALSE(tm->tutorialScreen);
    }
}

// Walks the whole drill chain in a real mission. Quest progress is added by hand, so the test
// covers the order and the arming of the drills, not the fighting.
TEST_F(TutorialTablesInGameTest, TheFirstMissionRunsTheDrillChainInOrderAndThenCountsAsCleared) {
    for (const auto& td : tm->tutorials)
        if (td->isCombatTutorial) Forget(td->tutorialEvent);
    // The cleared flag is kept apart from the list of played tutorials and must be reset as well,
    // before the mission is loaded.
    tm->combatTutorialCleared = false;
    ToMission(0, 0);
    EXPECT_TRUE(tm->IsCombatTutorialRunning());
    // The expected quest and its progress maximum for one link of the chain.
    struct Drill {
        TE event;
        TQ quest;
        int dummies;
    };
    const Drill chain[] = {
        {TE::TUTORIAL_COMBAT_INTRO, TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, 3},
        {TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, 6},
        {TE::TUTORIAL_COMBAT_MOM_SPECIAL, TQ::TUTORIAL_QUEST_MOM_SPECIAL, 1},
        {TE::TUTORIAL_COMBAT_DAD, TQ::TUTORIAL_QUEST_DAD_NORMAL, 5},
    };
    for (const Drill& d : chain) {
        SCOPED_TRACE(static_cast<int>(d.event));
        // Waits for the screen and not just for the tutorial: the intro is current for 2 seconds
        // before its screen opens, and PlayThroughScreen would find nothing to tap during that
        // time.
        ASSERT_GT(StepUntil([&] { return Current() == d.event && tm->tutorialScreen; }, 600), 0);
        PlayThroughScreen();
        EXPECT_EQ(tm->currentTutorialQuest, d.quest);
        // The maximum is the targetAmount of the spawn step, for example 6 for the daughter's
        // special attack.
        EXPECT_EQ(tm->tutorialQuestProgressMax, d.dummies);
        EXPECT_TRUE(tm->tutorialDummySpawnActivated) << "the drill is armed in the mission";
        // No progress is made in these 120 frames, so the next drill has to hold back.
        for (int i = 0; i < 120; ++i) Step();
        EXPECT_EQ(Current(), TE::NONE) << "the next waits for the dummies";
        // Fills the quest in one call, 3 of 3 in the first round, which opens the gate of the next
        // drill.
        tm->AddQuestProgress(d.dummies);
    }
    // The outro is handled outside the loop because it hands out no quest and arms no dummies.
    ASSERT_GT(StepUntil([this] { return Current() == TE::TUTORIAL_COMBAT_OUTRO && tm->tutorialScreen; }, 600),
              0);
    PlayThroughScreen();
    // Playing the outro through is what ends the chain: the flag is set and no quest remains open.
    EXPECT_TRUE(tm->combatTutorialCleared);
    EXPECT_FALSE(tm->IsCombatTutorialRunning());
    EXPECT_EQ(tm->currentTutorialQuest, TQ::TUTORIAL_QUEST_NONE);
}

}  // namespace
