// The tutorial pointer: the visibility rule of every location as a table over the game facts it
// reads, the facts gathered from the real game (a kitchen pointer during the produce quest, a
// weapon pointer while the upgrade screen is open), the swing along the hand's direction and its
// phase, the fade, the manual toggle, removal, and a hand or owner that is destroyed under it.

#include "tutorial/TutorialPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/FoodProductionManager.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"

namespace {

using PL = TutorialPointer::PointerLocation;
using TQ = TutorialData::TutorialQuest;
using Facts = TutorialPointer::Facts;

// Rows mostly come in near pairs that differ in one fact, so a failing row points at the condition
// that broke. VisibleByRule is static and gets its facts as an argument, so no game has to be
// started and no frame stepped.
TEST(TutorialPointerRuleTest, EachLocationShowsExactlyWhenItsRuleHolds) {
    struct Case {
        const char* name;
        PL location;
        // Receives a default-constructed Facts and sets only what the row depends on. Whatever a
        // row leaves out keeps its default, so changing a default in Facts can flip rows that
        // never mention that field.
        std::function<void(Facts&)> facts;
        bool visible;
    };
    // Builds the setter for rows that depend on the quest and its progress alone. The inner lambda
    // captures q and p by value because it is stored in the table and runs long after this call
    // has returned.
    const auto quest = [](TQ q, int p = 0) {
        return [q, p](Facts& f) {
            f.quest = q;
            f.questProgress = p;
        };
    };
    // Leaves all facts at their defaults, which stands for a beginner without a quest. The
    // free-slot pointer is visible with it, since freeSlot starts out false and that counts as a
    // full queue.
    const auto none = [](Facts&) {};
    const std::vector<Case> cases{
        {"never: the playfield's own pointers", PL::ATTACK_NORMAL, quest(TQ::TUTORIAL_QUEST_START_LEVEL),
         false},
        {"never: family info", PL::FAMILY_INFO, none, false},
        {"never: none", PL::NONE, none, false},
        {"always: the dialog", PL::TUTORIAL_DIALOG, none, true},

        {"level: the start-level quest", PL::LEVEL_SELECTION, quest(TQ::TUTORIAL_QUEST_START_LEVEL), true},
        {"level: first loop, no ingredients", PL::LEVEL_SELECTION,
         [](Facts& f) { f.highestDifficultyBeaten = 1; }, true},
        {"level: first loop, ingredients, nothing cooked", PL::LEVEL_SELECTION,
         [](Facts& f) {
             // Same facts as the next row except for postMissionProduction. With ingredients at
             // hand the level pointer holds back until something has been cooked, so 0 dishes
             // hides it and 1 shows it.
             f.highestDifficultyBeaten = 1;
             f.recipe1Ready = true;
             f.upgradeWeaponsSolved = true;
         },
         false},
        {"level: first loop, cooked after the weapon tutorial", PL::LEVEL_SELECTION,
         [](Facts& f) {
             f.highestDifficultyBeaten = 1;
             f.recipe1Ready = true;
             f.upgradeWeaponsSolved = true;
             f.postMissionProduction = 1;
         },
         true},
        {"level: not while the result screen is up", PL::LEVEL_SELECTION,
         [](Facts& f) {
             // The first-loop row without ingredients is visible with difficulty 1 alone, so
             // resultScreen is the one fact that hides the pointer here.
             f.highestDifficultyBeaten = 1;
             f.resultScreen = true;
         },
         false},
        {"level: second loop, five dishes cooked", PL::LEVEL_SELECTION,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.recipe3Ready = true;
             // Five is the point where the second loop hands over: the kitchen pointer still shows
             // at 4 dishes and is hidden at 5, while the level pointer shows at 5. Both thresholds
             // have to move together.
             f.postMissionProduction = 5;
         },
         true},
        {"level: second loop, but an upgrade is affordable", PL::LEVEL_SELECTION,
         [](Facts& f) {
             // An affordable upgrade takes precedence over the next level. The workshop row with
             // these same two facts is visible, so the player is sent there first.
             f.highestDifficultyBeaten = 2;
             f.affordWeaponUpgrade = true;
         },
         false},
        {"level: a beginner without a quest", PL::LEVEL_SELECTION, none, false},

        {"kitchen: the produce quest", PL::KITCHEN, quest(TQ::TUTORIAL_QUEST_PRODUCE_FOOD), true},
        {"kitchen: the new-recipe quest", PL::KITCHEN, quest(TQ::TUTORIAL_QUEST_NEW_RECIPE), true},
        {"kitchen: first loop with a free slot and the turret crafted", PL::KITCHEN,
         [](Facts& f) {
             f.highestDifficultyBeaten = 1;
             f.slotsAvailable = 1;
             f.recipe1Ready = true;
             // The only fact missing from the next row, which is hidden. In the first loop a free
             // slot and ready ingredients are not enough without the solved turret quest.
             f.craftTurretSolved = true;
         },
         true},
        {"kitchen: first loop without the turret", PL::KITCHEN,
         [](Facts& f) {
             f.highestDifficultyBeaten = 1;
             f.slotsAvailable = 1;
             f.recipe1Ready = true;
         },
         false},
        {"kitchen: second loop, two slots, four dishes", PL::KITCHEN,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.slotsAvailable = 2;
             // The last count at which the kitchen still shows in the second loop; the row below
             // changes only this number to 5 and expects it hidden.
             f.postMissionProduction = 4;
             f.recipe3Ready = true;
         },
         true},
        {"kitchen: second loop, five dishes", PL::KITCHEN,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.slotsAvailable = 2;
             f.postMissionProduction = 5;
             f.recipe3Ready = true;
         },
         false},
        {"kitchen: not during the tutorial screen", PL::KITCHEN,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.slotsAvailable = 2;
             f.recipe3Ready = true;
             // An open tutorial screen hides the kitchen pointer even though the second loop, two
             // slots and ready ingredients all speak for it.
             f.tutorialScreen = true;
         },
         false},

        {"workshop: the turret quest", PL::WORKSHOP, quest(TQ::TUTORIAL_QUEST_CRAFT_TURRET), true},
        {"workshop: second loop and affordable", PL::WORKSHOP,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.affordWeaponUpgrade = true;
         },
         true},
        {"workshop: affordable in the first loop", PL::WORKSHOP,
         [](Facts& f) {
             // Differs from the row above only in the loop: being able to afford an upgrade counts
             // for the workshop at difficulty 2 but not at 1.
             f.highestDifficultyBeaten = 1;
             f.affordWeaponUpgrade = true;
         },
         false},

        {"home: improvements to spend, kitchen busy", PL::HOME,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.heroImprovementAvailable = true;
             f.recipe1Ready = true;
             // One free slot still counts as a busy kitchen, so the home pointer may show. The
             // next row raises this to 2 and expects it hidden.
             f.slotsAvailable = 1;
         },
         true},
        {"home: kitchen has two free slots", PL::HOME,
         [](Facts& f) {
             f.highestDifficultyBeaten = 2;
             f.heroImprovementAvailable = true;
             f.recipe1Ready = true;
             f.slotsAvailable = 2;
         },
         false},

        {"storage: its quest", PL::STORAGE, quest(TQ::TUTORIAL_QUEST_VISIT_STORAGE), true},
        {"storage: another quest", PL::STORAGE, quest(TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT), false},
        {"shop: its quest", PL::SHOP, quest(TQ::TUTORIAL_QUEST_VISIT_SHOP_AND_COLLECT_GIFT), true},

        {"dad: asked for and not selected", PL::FAMILY_DAD,
         [](Facts& f) {
             f.tutorialMovementUsed = true;
             f.requestedHero = 2;
         },
         true},
        {"dad: already selected", PL::FAMILY_DAD,
         [](Facts& f) {
             f.tutorialMovementUsed = true;
             f.requestedHero = 2;
             // With hero 2 asked for, the dad pointer shows until that hero is selected; this flag
             // is the only change from the row above.
             f.requestedHeroSelected = true;
         },
         false},
        {"mom: the dad is asked for", PL::FAMILY_MOM,
         [](Facts& f) {
             f.tutorialMovementUsed = true;
             // Hero 2 is the dad, so the same request that shows his pointer must leave the mom's
             // hidden.
             f.requestedHero = 2;
         },
         false},
        {"daughter: before the squad has moved", PL::FAMILY_DAUGHTER, [](Facts& f) { f.requestedHero = 0; },
         false},
        {"daughter: asked for", PL::FAMILY_DAUGHTER,
         [](Facts& f) {
             f.tutorialMovementUsed = true;
             // Index 0 is a real hero, the daughter, so a request for 0 must not be read as no
             // request. The row above makes the same request without tutorialMovementUsed and
             // stays hidden.
             f.requestedHero = 0;
         },
         true},

        {"produce: ingredients and a free slot", PL::RECIPE_PRODUCE,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
             f.recipe1Ready = true;
             f.freeSlot = true;
         },
         true},
        {"produce: the queue is full", PL::RECIPE_PRODUCE,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
             // freeSlot is left false on purpose: the quest and the ingredients match the visible
             // row above, and only the full queue hides the pointer.
             f.recipe1Ready = true;
         },
         false},
        {"exit: produced, three slots", PL::RECIPE_PRODUCED_EXIT_BUILDING,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
             f.storageSlots = 3;
             f.recipe1Ready = true;
         },
         true},
        {"exit: only two slots", PL::RECIPE_PRODUCED_EXIT_BUILDING,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
             f.storageSlots = 2;
         },
         false},

        {"recipe info: no progress", PL::RECIPE_INFO, quest(TQ::TUTORIAL_QUEST_UPGRADE_RECIPES), true},
        {"recipe info: the upgrade screen is open", PL::RECIPE_INFO,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_UPGRADE_RECIPES;
             f.upgradeScreen = true;
         },
         false},
        {"recipe upgrade: a confirm is open", PL::RECIPE_UPGRADE,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_UPGRADE_RECIPES;
             f.confirmDialog = true;
         },
         false},
        {"recipe upgrade: after an upgrade", PL::RECIPE_UPGRADE, quest(TQ::TUTORIAL_QUEST_UPGRADE_RECIPES, 1),
         false},
        {"weapon info: the new-weapon quest", PL::WEAPON_INFO, quest(TQ::TUTORIAL_QUEST_NEW_WEAPON), true},
        {"weapon upgrade: no progress", PL::WEAPON_UPGRADE, quest(TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS), true},
        {"weapon upgrade: the new-weapon quest", PL::WEAPON_UPGRADE, quest(TQ::TUTORIAL_QUEST_NEW_WEAPON),
         false},
        {"weapon select: the new-weapon quest", PL::WEAPON_SELECT, quest(TQ::TUTORIAL_QUEST_NEW_WEAPON),
         true},
        {"weapon select: after the selection", PL::WEAPON_SELECT, quest(TQ::TUTORIAL_QUEST_NEW_WEAPON, 1),
         false},

        {"free slot: the queue is full", PL::FREE_PRODUCTION_SLOT, none, true},
        {"free slot: there is room", PL::FREE_PRODUCTION_SLOT, [](Facts& f) { f.freeSlot = true; }, false},

        {"crafting info: the turret quest", PL::CRAFTING_INFO, quest(TQ::TUTORIAL_QUEST_CRAFT_TURRET), true},
        {"crafting info: the drone screen is open", PL::CRAFTING_INFO,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_CRAFT_TURRET;
             f.droneUpgradeScreen = true;
         },
         false},
        {"crafting buy: the turret not crafted", PL::CRAFTING_BUY,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_CRAFT_TURRET;
             // Buying needs the turret to be known as well as uncrafted. The next row has the same
             // quest without this flag and is hidden, so an absent turret is not mistaken for one
             // at level 0.
             f.turretKnown = true;
         },
         true},
        {"crafting buy: no turret in the catalogue", PL::CRAFTING_BUY, quest(TQ::TUTORIAL_QUEST_CRAFT_TURRET),
         false},
        {"crafting buy: crafted", PL::CRAFTING_BUY,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_CRAFT_TURRET;
             f.turretKnown = true;
             f.turretLevel = 1;
         },
         false},
        {"crafting assign: crafted", PL::CRAFTING_ASSIGN,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_CRAFT_TURRET;
             f.turretKnown = true;
             // These are exactly the facts that hide the buy pointer in the row above. Level 1
             // moves the player from buying to assigning, so the two pointers are not shown
             // together.
             f.turretLevel = 1;
         },
         true},
        {"crafting assign: the equip screen is open", PL::CRAFTING_ASSIGN,
         [](Facts& f) {
             f.quest = TQ::TUTORIAL_QUEST_CRAFT_TURRET;
             f.turretKnown = true;
             f.turretLevel = 1;
             f.equipScreen = true;
         },
         false},
    };
    for (const Case& c : cases) {
        // A fresh Facts for each row, so nothing set by one row leaks into the next.
        Facts f;
        c.facts(f);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's
        // name tells which one failed.
        EXPECT_EQ(TutorialPointer::VisibleByRule(c.location, f), c.visible) << c.name;
    }
}

// Runs the pointer in a started game on the world map. Tests make pointers through Make, advance
// frames with Step and read the pointer's fields directly.
class TutorialPointerTest : public gametest::GameTest {
protected:
    // The base set-up has to come first because it prepares the game that StartToWorldMap drives.
    // A failed ASSERT here makes gtest skip the test body, so tests can use gm and tm without
    // checking them.
    void SetUp() override {
        gametest::GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        tm = gm->tutorialManager.get();
        for (int i = 0; i < 60; ++i) Step();
    }

    // A pointer on an owner object of its own, as screens make them.
    TutorialPointer* Make(float rot, PL pl, engine::SceneObject* owner = nullptr) {
        auto* pointer = PrefabFactory::CreateWith<TutorialPointer>(PrefabFactory::TUTORIAL_POINTER);
        // Null is passed on to the caller, which asserts on it, because a helper that returns a
        // value cannot use ASSERT itself.
        if (!pointer) return nullptr;
        pointer->Create(rot, pl);
        // Parenting ties the pointer's lifetime to the owner: destroying the owner later takes the
        // pointer and its hand along. Without an owner the pointer is left where the factory put
        // it.
        if (owner) pointer->Object().SetParent(owner);
        return pointer;
    }
    // Resolves the handle anew on each call. Don't keep the result across a step that may destroy
    // the hand; hold the ObjectHandle and ask IsValid instead.
    static engine::SceneObject* Hand(const TutorialPointer& p) { return p.arrow.Get(); }

    GameManager* gm = nullptr;
    // Not owned: the GameManager holds the tutorial manager, and this is a plain pointer into it.
    TutorialManager* tm = nullptr;
};

// Uses the dialog location because its rule always holds, so only the rotation differs between the
// three pointers.
TEST_F(TutorialPointerTest, TheHandSwingsAlongItsDirectionAndRightAnglesSwingInOppositePhase) {
    TutorialPointer* right = Make(0, PL::TUTORIAL_DIALOG);
    TutorialPointer* up = Make(90, PL::TUTORIAL_DIALOG);
    TutorialPointer* down = Make(270, PL::TUTORIAL_DIALOG);
    ASSERT_TRUE(right && up && down);
    ASSERT_NE(Hand(*right), nullptr);
    EXPECT_FLOAT_EQ(Hand(*down)->transform.localRotation, 270);
    // Checked before the first Step, so it is Create that must leave the hand at zero scale;
    // otherwise it would flash up for a frame before fading in.
    EXPECT_EQ(Hand(*down)->transform.localScale.x, 0) << "created invisible";
    for (int frame = 0; frame < 50; ++frame) {
        Step();
        SCOPED_TRACE(frame);
        // Swing offset per unit of range along the hand's own direction.
        const float sRight = right->arrowPosition.x / 25;
        const float sUp = up->arrowPosition.y / 25;
        // The sign is turned because 270 degrees points along negative y. At y = -10 this gives
        // 0.4, the same as the upward hand at y = 10.
        const float sDown = -down->arrowPosition.y / 25;
        // The swing must stay on the hand's own axis. The tolerance allows for sine and cosine of
        // right angles not coming out as exact zeros in floating point.
        EXPECT_NEAR(right->arrowPosition.y, 0, 1e-3f);
        EXPECT_NEAR(up->arrowPosition.x, 0, 1e-3f);
        // Ties the swing to the pointer's own timer, with a range of 25 units either way. The two
        // comparisons below are only relative, so they inherit their absolute phase from this
        // line.
        EXPECT_NEAR(sRight, std::sin(5 * right->arrowTimer), 1e-4f);
        EXPECT_NEAR(sRight, -sUp, 1e-3f) << "0 and 90 degrees: opposite phase";
        EXPECT_NEAR(sUp, sDown, 1e-3f) << "90 and 270 degrees: the same phase, each along its own direction";
        // Exact equality is meant: the hand's transform takes over arrowPosition unchanged,
        // without a further offset or smoothing.
        EXPECT_EQ(Hand(*up)->transform.localPosition.y, up->arrowPosition.y);
    }
}

TEST_F(TutorialPointerTest, TheHandFadesInAndOutInAThirdOfASecondAndAManualToggleOverridesTheRule) {
    TutorialPointer* dialog = Make(0, PL::TUTORIAL_DIALOG);
    TutorialPointer* off = Make(0, PL::TUTORIAL_DIALOG);
    ASSERT_TRUE(dialog && off);
    // Set before the first step, so this pointer never begins to fade in and its status can be
    // expected to be zero throughout.
    off->SetManualToggle(false);
    for (int i = 0; i < 10; ++i) Step();
    // Twenty steps make a full fade, so a step moves the status by 0.05 and ten steps reach 0.5.
    // The other step counts in these tests rely on this rate.
    EXPECT_NEAR(dialog->arrowStatus, 0.5f, 1e-4f);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_FLOAT_EQ(dialog->arrowStatus, 1);
    // Fully shown means a scale of 0.8, not 1; arrowStatus and the hand's scale are different
    // ranges.
    EXPECT_FLOAT_EQ(Hand(*dialog)->transform.localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(off->arrowStatus, 0) << "hidden whatever its rule says";
    EXPECT_FLOAT_EQ(Hand(*off)->transform.localScale.x, 0);

    // Both toggles flip in the same frame, so twenty steps carry one pointer from 0 to 1 and the
    // other from 1 to 0.
    off->SetManualToggle(true);
    dialog->SetManualToggle(false);
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FLOAT_EQ(off->arrowStatus, 1);
    EXPECT_FLOAT_EQ(dialog->arrowStatus, 0);
}

TEST_F(TutorialPointerTest, ARemovedPointerFadesOutAndDestroysItselfSoItsOwnersHandleGoes) {
    TutorialPointer* p = Make(270, PL::TUTORIAL_DIALOG);
    ASSERT_NE(p, nullptr);
    const engine::Ref<TutorialPointer> ref(p);
    // Copied out beforehand, because p->arrow can no longer be read once the pointer has destroyed
    // itself.
    const engine::ObjectHandle hand = p->arrow;
    // More than the twenty steps of a full fade, so the removal starts from a status of exactly 1.
    for (int i = 0; i < 30; ++i) Step();
    p->TriggerRemoveMe();
    for (int i = 0; i < 10; ++i) Step();
    // An ASSERT, since the next line dereferences the ref. Halfway through the fade the pointer
    // must still exist; it may go only when the hand has vanished.
    ASSERT_TRUE(ref.IsValid());
    EXPECT_NEAR(ref->arrowStatus, 0.5f, 1e-4f) << "fades although its rule still holds";
    StepUntil([&] { return !ref.IsValid(); }, 30);
    EXPECT_FALSE(hand.IsValid()) << "the hand goes with it";
}

TEST_F(TutorialPointerTest, APointerWhoseHandOrOwnerIsDestroyedNeverTouchesThemAgain) {
    engine::SceneObject* owner = MenuSprites::MakeEmpty(nullptr, {100, 100, 0});
    ASSERT_NE(owner, nullptr);
    TutorialPointer* kept = Make(90, PL::TUTORIAL_DIALOG);
    TutorialPointer* owned = Make(90, PL::TUTORIAL_DIALOG, owner);
    ASSERT_TRUE(kept && owned);
    const engine::Ref<TutorialPointer> keptRef(kept), ownedRef(owned);
    // Five steps bring the status to about 0.25, so the hand is lost in the middle of a fade and
    // not at rest.
    for (int i = 0; i < 5; ++i) Step();

    // Someone clears the hand away: the pointer swings and fades on without it.
    Hand(*kept)->Destroy();
    Step();
    EXPECT_FALSE(kept->arrow.IsValid());
    // The hand is held twice, as an object and as a component on it, and both references must
    // lapse when it is destroyed.
    EXPECT_FALSE(kept->arrowComponent.IsValid());
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_TRUE(keptRef.IsValid());
    // The status goes on counting without a hand to scale, which is what later lets the removal
    // fade run to its end.
    EXPECT_FLOAT_EQ(kept->arrowStatus, 1);

    // The owner goes, and the pointer and its hand with it.
    const engine::ObjectHandle ownedHand = owned->arrow;
    owner->Destroy();
    Step();
    // Only the ref may be asked from here on; the raw pointer owned dangles after the owner's
    // destruction.
    EXPECT_FALSE(ownedRef.IsValid());
    EXPECT_FALSE(ownedHand.IsValid());
    for (int i = 0; i < 5; ++i) Step();

    // A removal of a pointer whose hand is gone still ends in its own destruction.
    kept->TriggerRemoveMe();
    StepUntil([&] { return !keptRef.IsValid(); }, 30);
}

TEST_F(TutorialPointerTest, AKitchenPointerShowsDuringTheProduceQuestAndHidesOnceItIsSolved) {
    TutorialPointer* kitchen = Make(270, PL::KITCHEN);
    ASSERT_NE(kitchen, nullptr);
    // Longer than a full fade, so a status of 0 means the rule is false and not that the fade is
    // still under way.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FLOAT_EQ(kitchen->arrowStatus, 0) << "a beginner without a quest";

    // Writes the quest state directly instead of starting the quest through the game. A maximum of
    // 1 means a single started production completes it.
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_PRODUCE_FOOD;
    tm->tutorialQuestProgress = 0;
    tm->tutorialQuestProgressMax = 1;
    tm->tutorialQuestEndDelay = 0.2f;
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FLOAT_EQ(kitchen->arrowStatus, 1);

    tm->OnFoodProductionStarted();
    // Completion doesn't clear the quest at once: it stays current for tutorialQuestEndDelay, so
    // the test waits for it to end before expecting the pointer to fade.
    StepUntil([this] { return tm->currentTutorialQuest == TQ::TUTORIAL_QUEST_NONE; }, 60);
    EXPECT_TRUE(tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_PRODUCE_FOOD));
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_FLOAT_EQ(kitchen->arrowStatus, 0);
}

TEST_F(TutorialPointerTest, AWeaponInfoPointerHidesWhileTheUpgradeScreenIsOpenAndAfterTheFirstUpgrade) {
    tm->currentTutorialQuest = TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS;
    tm->tutorialQuestProgress = 0;
    tm->tutorialQuestProgressMax = 1;
    // The long delay keeps the quest current after its progress reaches 1 of 1, so the last check
    // hides the pointer because of the progress and not because the quest has ended.
    tm->tutorialQuestEndDelay = 100;
    EXPECT_TRUE(TutorialPointer::VisibleByRule(PL::WEAPON_INFO, TutorialPointer::GatherFacts()));
    gm->showMenuUpgrade = true;
    EXPECT_FALSE(TutorialPointer::VisibleByRule(PL::WEAPON_INFO, TutorialPointer::GatherFacts()));
    // Closed again before the progress is added, so that the open screen cannot be the reason for
    // the final result.
    gm->showMenuUpgrade = false;
    tm->AddQuestProgress(1);
    EXPECT_FALSE(TutorialPointer::VisibleByRule(PL::WEAPON_INFO, TutorialPointer::GatherFacts()));
}

// Compares with the managers' live values rather than fixed numbers, so changes to the starting
// balance don't break it.
TEST_F(TutorialPointerTest, TheFactsComeFromTheGame) {
    const Facts f = TutorialPointer::GatherFacts();
    EXPECT_EQ(f.quest, TQ::TUTORIAL_QUEST_NONE);
    EXPECT_EQ(f.highestDifficultyBeaten, gm->playerData->highestDifficultyBeaten);
    EXPECT_EQ(f.freeSlot, gm->foodProductionManager->IsProductionSlotAvailable(0));
    EXPECT_EQ(f.slotsAvailable, gm->foodProductionManager->GetProductionSlotsAvailable(0));
    EXPECT_EQ(f.storageSlots, gm->foodProductionManager->foodProductionStorageSlots[0]);
    EXPECT_EQ(f.affordWeaponUpgrade, gm->hintManager->CanAffordBestWeaponUpgrade());
    EXPECT_TRUE(f.turretKnown) << "the workshop lists the auto-turret";
    // The absent request is -1 because 0 already stands for the daughter.
    EXPECT_EQ(f.requestedHero, -1) << "no playfield on the world map";
}

}  // namespace
