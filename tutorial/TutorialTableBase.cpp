/*
 * Assembles the world-map lessons and the first mission's combat drills as a list of owned
 * definitions. Each one starts as a named Builder, is filled by chained calls that write straight
 * into its TutorialData, and is then moved into the list by the add lambda. The builder's key
 * counter runs on through the whole chain, so the order of the Say calls fixes both the dialog
 * order and the text keys. Quests tie entries together: After names a quest that an earlier entry
 * sets through Quest or Drill.
 */
#include <string>

#include "tutorial/TutorialTables.h"

namespace {

using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using TC = TutorialData::TutorialCondition;
using Speaker = TutorialData::TutorialSpeaker;
using HeroID = HeroData::HeroID;
constexpr Speaker MOM = Speaker::MOM, DAD = Speaker::DAD, DAUGHTER = Speaker::DAUGHTER,
                  COMMANDER = Speaker::COMMANDER, TRADER = Speaker::TRADER;
constexpr bool kLeft = true, kRight = false;

// Builds one definition: hands out the text keys of a consecutive run ("STEM_1", "STEM_2", ...)
// to its dialogs in order.
class Builder {
public:
    // Creation takes the event, the combat flag and delayNext; the start and end delays need a
    // second call, made here so that no table entry can leave them out.
    Builder(TE event, bool combat, float delayNext, float startDelay, float endDelay, std::string stem)
        : td_(TutorialData::Create(event, combat, delayNext)), stem_(std::move(stem)) {
        td_->SetDelays(startDelay, endDelay);
    }
    // A dialog step whose parts take the next keys of the run.
    Builder& Say(Speaker s, bool isLeft, const std::vector<int>& frames) {
        std::vector<std::string> keys;
        // One key per frame, and next_ is kept between calls, so numbering continues across
        // dialogs. With the stem TUTORIAL_STORY_1, a step with frames {3, 4} takes _1 and _2, and
        // the next step with {1, 2} takes _3 and _4. Swapping steps or adding a frame in the
        // middle therefore moves later parts onto other texts.
        for (size_t i = 0; i < frames.size(); ++i) keys.push_back(stem_ + "_" + std::to_string(next_++));
        td_->AddDialog(s, frames, keys, isLeft);
        return *this;
    }
    // A dialog step with its own keys.
    Builder& Say(Speaker s, bool isLeft, const std::vector<int>& frames,
                 const std::vector<std::string>& keys) {
        // The counter does not move here, so a numbered Say after this one would go on from where
        // the run stood before. Pass one key per frame, since nothing here compares the two lists.
        td_->AddDialog(s, frames, keys, isLeft);
        return *this;
    }
    Builder& Quest(TQ q, int count) {
        td_->AddQuestCondition(q, count);
        return *this;
    }
    // A combat drill on training dummies in the map rectangle (x, y, w, h).
    Builder& Drill(HeroID hero, float x, float y, float w, float h, int amount, int atOnce, bool special,
                   TQ quest) {
        // The hero comes first in Drill but after the rectangle in this call. The four rectangle
        // values are all floats and the two counts both ints, so a swapped pair still compiles.
        td_->AddSpawnDummyEvent(x, y, w, h, hero, amount, atOnce, special, quest);
        return *this;
    }
    Builder& After(TQ q) {
        // In this table the quest is each time the one set by the entry just before, which is what
        // makes the entries a chain.
        td_->SetQuestSolvedCondition(q);
        return *this;
    }
    Builder& When(TC c) {
        td_->SetTutorialCondition(c);
        return *this;
    }
    Builder& MinLevel(int l) {
        td_->SetMinLevel(l);
        return *this;
    }
    Builder& MinCash(int c) {
        td_->SetMinCash(c);
        return *this;
    }
    Builder& MaxInRow(int m) {
        td_->SetMaxTutorialsInRow(m);
        return *this;
    }
    // Gives up ownership and leaves td_ null. Another setter call would then dereference null, so
    // this comes last and once per builder.
    std::unique_ptr<TutorialData> Done() { return std::move(td_); }

private:
    std::unique_ptr<TutorialData> td_;
    std::string stem_;
    int next_ = 1;
};

// A world-map tutorial: no start or end delay.
Builder Farm(TE event, float delayNext, const char* stem) {
    return Builder(event, false, delayNext, 0, 0, stem);
}

// A tutorial of the combat drill chain: plays in the first mission, ends one second after its
// quest is done.
Builder Combat(TE event, float startDelay, const char* stem) {
    return Builder(event, true, 1, startDelay, 1, stem);
}

}  // namespace

std::vector<std::unique_ptr<TutorialData>> TutorialTables::BaseGameTutorials() {
    std::vector<std::unique_ptr<TutorialData>> out;
    // Takes the builder by reference and empties it through Done, so an entry is added only after
    // its last chained call. The order of these calls is the order of the list.
    auto add = [&out](Builder& b) { out.push_back(b.Done()); };

    // Cooking, selling and the first mission.
    Builder produce = Farm(TE::TUTORIAL_PRODUCE_FOOD, 2, "TUTORIAL_STORY_1");
    // The builder is named first and chained afterwards because the setters return Builder&, and a
    // Builder cannot be copied from that reference as it holds a unique_ptr.
    produce.Say(DAD, kLeft, {3, 4}).Say(MOM, kRight, {1, 2}).Quest(TQ::TUTORIAL_QUEST_PRODUCE_FOOD, 1);
    add(produce);

    Builder sell = Farm(TE::TUTORIAL_SELL_FOOD, 1, "TUTORIAL_STORY_2");
    sell.After(TQ::TUTORIAL_QUEST_PRODUCE_FOOD)
        .Say(DAUGHTER, kLeft, {6, 5})
        .Say(MOM, kRight, {6})
        .Quest(TQ::TUTORIAL_QUEST_SELL_FOOD, 1);
    add(sell);

    // Built directly because Farm fixes the start delay at 0, while this entry needs 2.5 and a
    // delayNext of only 0.1.
    Builder start = Builder(TE::TUTORIAL_START_LEVEL, false, 0.1f, 2.5f, 0, "TUTORIAL_STORY_3");
    start.After(TQ::TUTORIAL_QUEST_SELL_FOOD)
        .Say(DAD, kLeft, {5, 2})
        .Quest(TQ::TUTORIAL_QUEST_START_LEVEL, 1);
    add(start);

    // The combat drills of the first mission, each after the previous drill's quest.
    Builder intro = Combat(TE::TUTORIAL_COMBAT_INTRO, 2, "TUTORIAL_COMBAT_1");
    // Entry point of the drill chain, hence no After. The drill sets the quest itself, so the
    // drill entries need no Quest call.
    intro.Say(DAD, kLeft, {1})
        .Say(MOM, kRight, {2})
        .Say(DAUGHTER, kRight, {5})
        .Say(DAD, kLeft, {2})
        .Drill(HeroID::DAUGHTER, 1600, 1400, 700, 1, 3, 3, false, TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL);
    add(intro);

    Builder daughterSpecial = Combat(TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, 0, "TUTORIAL_COMBAT_2");
    // With amount 6 and atOnce 3 the dummies cannot all stand at the same time; in the other
    // drills the two numbers are equal.
    daughterSpecial.After(TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL)
        .Say(DAD, kLeft, {1})
        .Drill(HeroID::DAUGHTER, 1600, 1350, 700, 100, 6, 3, true, TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL);
    add(daughterSpecial);

    Builder momSpecial = Combat(TE::TUTORIAL_COMBAT_MOM_SPECIAL, 0, "TUTORIAL_COMBAT_3");
    // Explicit keys are needed because the second dialog runs over two stems: its parts read
    // TUTORIAL_COMBAT_3_2 and then TUTORIAL_COMBAT_4_1, which the counter cannot produce. The stem
    // given to Combat is not used for a key here.
    momSpecial.After(TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL)
        .Say(DAD, kLeft, {2}, {"TUTORIAL_COMBAT_3_1"})
        .Say(MOM, kRight, {5, 2}, {"TUTORIAL_COMBAT_3_2", "TUTORIAL_COMBAT_4_1"})
        .Drill(HeroID::MOM, 1600, 1200, 700, 400, 1, 1, true, TQ::TUTORIAL_QUEST_MOM_SPECIAL);
    add(momSpecial);

    Builder dad = Combat(TE::TUTORIAL_COMBAT_DAD, 0, "TUTORIAL_COMBAT_5");
    dad.After(TQ::TUTORIAL_QUEST_MOM_SPECIAL)
        .Say(DAD, kLeft, {2, 5})
        .Drill(HeroID::DAD, 1600, 1200, 700, 400, 5, 5, false, TQ::TUTORIAL_QUEST_DAD_NORMAL);
    add(dad);

    Builder outro = Combat(TE::TUTORIAL_COMBAT_OUTRO, 0, "TUTORIAL_COMBAT_7");
    // Sets neither a quest nor a drill, so no entry can wait on it and the chain stops here.
    outro.After(TQ::TUTORIAL_QUEST_DAD_NORMAL)
        .Say(DAUGHTER, kRight, {2})
        .Say(MOM, kRight, {3, 2})
        .Say(DAD, kLeft, {1, 3})
        .Say(DAUGHTER, kRight, {5});
    add(outro);

    // The farm's later lessons, each waiting for the player's progress or a condition.
    Builder turret = Farm(TE::TUTORIAL_BUY_TURRET, 1, "TUTORIAL_STORY_4B");
    turret.MinLevel(1)
        .MaxInRow(1)
        .Say(DAD, kLeft, {1, 2})
        .Say(DAUGHTER, kRight, {5})
        .Say(DAD, kLeft, {2})
        .Quest(TQ::TUTORIAL_QUEST_CRAFT_TURRET, 1);
    add(turret);

    Builder recipe = Farm(TE::TUTORIAL_NEW_RECIPE, 1, "TUTORIAL_STORY_9");
    recipe.When(TC::CONDITION_NEW_RECIPE)
        .Say(MOM, kLeft, {2, 5})
        .Say(DAUGHTER, kRight, {5})
        .Quest(TQ::TUTORIAL_QUEST_NEW_RECIPE, 1);
    add(recipe);

    Builder weapon = Farm(TE::TUTORIAL_NEW_WEAPON, 1, "TUTORIAL_STORY_10");
    weapon.When(TC::CONDITION_NEW_WEAPON).Say(DAD, kLeft, {2, 1, 2}).Quest(TQ::TUTORIAL_QUEST_NEW_WEAPON, 1);
    add(weapon);

    Builder upgradeWeapons = Farm(TE::TUTORIAL_UPGRADE_WEAPONS, 1, "TUTORIAL_STORY_5");
    upgradeWeapons.MinCash(600)
        .MaxInRow(2)
        .Say(DAD, kLeft, {1, 2})
        .Say(DAUGHTER, kRight, {2})
        .Say(MOM, kRight, {4})
        .Say(DAD, kLeft, {1, 5})
        .Quest(TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS, 1);
    add(upgradeWeapons);

    Builder upgradeRecipes = Farm(TE::TUTORIAL_UPGRADE_RECIPES, 1, "TUTORIAL_STORY_6");
    // Both speakers come from the right here: the side belongs to the step, not to the speaker.
    upgradeRecipes.When(TC::CONDITION_CAN_UPGRADE_RECIPE)
        .MaxInRow(2)
        .Say(MOM, kRight, {1, 2})
        .Say(DAD, kRight, {1, 3})
        .Quest(TQ::TUTORIAL_QUEST_UPGRADE_RECIPES, 1);
    add(upgradeRecipes);

    Builder storage = Farm(TE::TUTORIAL_VISIT_STORAGE, 1, "TUTORIAL_STORY_7");
    storage.When(TC::CONDITION_WAREHOUSE_FULL)
        .Say(DAD, kLeft, {1, 3})
        .Say(MOM, kRight, {2})
        .Say(DAUGHTER, kRight, {1})
        .Quest(TQ::TUTORIAL_QUEST_VISIT_STORAGE, 1);
    add(storage);

    Builder shop = Farm(TE::TUTORIAL_VISIT_SHOP, 1, "TUTORIAL_STORY_8");
    shop.When(TC::CONDITION_SHOP_UNLOCKED)
        .Say(DAUGHTER, kLeft, {1})
        .Say(TRADER, kRight, {1, 8})
        .Say(MOM, kLeft, {1, 5})
        .Say(TRADER, kRight, {6, 5})
        .Say(DAD, kLeft, {1})
        .Quest(TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT, 1);
    add(shop);

    // Story scenes without a quest.
    Builder ufo = Farm(TE::TUTORIAL_SHOW_UFO, 1, "TUTORIAL_STORY_11");
    ufo.When(TC::CONDITION_SHOW_UFO)
        .Say(DAUGHTER, kLeft, {6})
        .Say(MOM, kLeft, {1})
        .Say(COMMANDER, kRight, {2, 4})
        .Say(MOM, kLeft, {6, 3})
        .Say(DAD, kLeft, {5})
        .Say(COMMANDER, kRight, {6, 3})
        .Say(DAUGHTER, kLeft, {5});
    add(ufo);

    Builder duplicates = Farm(TE::TUTORIAL_DUPLICATE_WEAPONS, 1, "TUTORIAL_STORY_12");
    duplicates.When(TC::CONDITION_DUPLICATE_WEAPON_UNLOCKED)
        .Say(DAD, kLeft, {1, 3})
        .Say(TRADER, kRight, {1, 5, 8})
        .Say(DAD, kLeft, {4})
        .Say(MOM, kLeft, {4})
        .Say(DAUGHTER, kLeft, {4})
        .Say(TRADER, kRight, {6, 5});
    add(duplicates);

    Builder victory = Farm(TE::TUTORIAL_VICTORY, 1, "TUTORIAL_STORY_13");
    victory.When(TC::CONDITION_VICTORY)
        .Say(MOM, kLeft, {1, 3})
        .Say(DAUGHTER, kRight, {1})
        .Say(DAD, kLeft, {2})
        .Say(DAUGHTER, kRight, {3, 2})
        .Say(MOM, kLeft, {1, 5, 2})
        .Say(DAUGHTER, kRight, {5});
    add(victory);

    Builder rating1 = Farm(TE::TUTORIAL_RATING_1, 1, "TUTORIAL_RATING_1");
    // The stem itself ends in a number, so the keys run from TUTORIAL_RATING_1_1 to
    // TUTORIAL_RATING_1_6.
    rating1.When(TC::CONDITION_ASK_FOR_RATING_1)
        .Say(COMMANDER, kRight, {1})
        .Say(MOM, kLeft, {4, 5})
        .Say(COMMANDER, kRight, {3})
        .Say(DAUGHTER, kLeft, {1, 5});
    add(rating1);

    Builder rating2 = Farm(TE::TUTORIAL_RATING_2, 1, "TUTORIAL_RATING_2");
    rating2.When(TC::CONDITION_ASK_FOR_RATING_2).Say(COMMANDER, kRight, {1, 6, 3});
    add(rating2);

    return out;
}
