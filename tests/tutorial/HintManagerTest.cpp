// The hint manager: which loading tips join a cycle, how one is chosen (refill, pairs, fallback
// tips, the one-handed tip, the star bonus in the text), when each picture hint opens in a mission
// and on the level select, the weapon warning after bad results, and what it saves.

#include "tutorial/HintManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "screens/worldmap/MenuHint.h"
#include "state/PlayerData.h"
#include "state/SaveDataCheck.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialManager.h"

namespace {

using GH = HintManager::GraphicalHint;
using LID = HintManager::LoadingHintID;
using LHC = HintManager::LoadingHintCondition;

// The link to a pair runs one way only. For two tips that exclude each other, each must name the
// other as its pair.
HintManager::LoadingHint Tip(LID id, const std::string& text, bool shown = false, LID pair = LID::NONE) {
    HintManager::LoadingHint tip;
    tip.id = id;
    tip.text = text;
    tip.shown = shown;
    tip.connectedID = pair;
    return tip;
}

// A set, because the tests ask which tips are in a cycle and not in what order they stand.
std::set<LID> Ids(const HintManager& hm) {
    std::set<LID> ids;
    for (const auto& tip : hm.loadingHintList) ids.insert(tip.id);
    return ids;
}

// Without a game the tips come from the preference of the best difficulty ever beaten, and texts
// are their keys.
class LoadingTipTest : public ::testing::Test {
protected:
    // The preference store is shared by the whole process, so it is emptied before and after each
    // test. The seed is set ahead of Init so that every random draw of the test can be repeated.
    void SetUp() override {
        engine::PreferenceStore::Instance().DeleteAll();
        engine::Random::Seed(7);
        hm.Init();
    }
    void TearDown() override { engine::PreferenceStore::Instance().DeleteAll(); }
    HintManager hm;
};

TEST_F(LoadingTipTest, ARefillTakesTheTipsThatTheBestDifficultyEverBeatenAllows) {
    struct Case {
        int difBeaten;  // the preference; -1 for none stored
        std::set<LID> expected;
    };
    const std::vector<Case> cases{
        {-1, {}},
        {0, {}},
        // Without a player record no difficulty counts as beaten here, so the production tips
        // (not for a player who has beaten nothing) and the copy tip stay out.
        {1,
         {LID::LEVEL_LIMIT, LID::COLLECT_STARS, LID::IMPROVE_WEAPONS_A, LID::IMPROVE_WEAPONS_B,
          LID::INGREDIENTS, LID::CRYSTALS}},
        {2,
         {LID::SPECIAL_ATTACK_A, LID::SPECIAL_ATTACK_B, LID::LEVEL_LIMIT, LID::COLLECT_STARS,
          LID::IMPROVE_RECIPES_A, LID::IMPROVE_RECIPES_B, LID::IMPROVE_WEAPONS_A, LID::IMPROVE_WEAPONS_B,
          LID::INGREDIENTS, LID::CRYSTALS, LID::AUTO_TURRET}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difBeaten);
        // Clears the value of the case before. The case with -1 then runs with no key at all,
        // while the case with 0 stores a real zero; both must lead to an empty list.
        engine::PreferenceStore::Instance().DeleteAll();
        if (c.difBeaten >= 0) engine::PreferenceStore::Instance().SetInt("difBeaten", c.difBeaten);
        hm.FillLoadingHintList();
        EXPECT_EQ(Ids(hm), c.expected);
        // A new cycle starts with every tip still to be shown, otherwise the count of what is left
        // would be wrong from the first pick.
        EXPECT_TRUE(std::none_of(hm.loadingHintList.begin(), hm.loadingHintList.end(),
                                 [](const auto& tip) { return tip.shown; }));
    }
}

// The limit is tested on both sides with eight tips. A quarter of eight is two, so two unshown
// tips bring a refill while three still serve the old list.
TEST_F(LoadingTipTest, ACycleIsRefilledOnceAQuarterOrLessIsLeft) {
    struct Case {
        int unshown;
        bool refilled;
    };
    for (const Case c : {Case{2, true}, Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.unshown);
        hm.loadingHintList.clear();
        // Tips from index c.unshown onward are marked as shown, which leaves exactly that many.
        // With 3, tips 0 to 2 are still due and tips 3 to 7 are used up.
        for (int i = 0; i < 8; ++i)
            hm.loadingHintList.push_back(Tip(LID::CRYSTALS, "OLD_TIP", i >= c.unshown));
        // The fallback index moves on before it is used, so starting from 0 the next fallback is
        // number 1, the text ending in B.
        hm.lastGenericHint = 0;
        // Nothing qualifies for a new cycle, so a refill shows a fallback tip.
        const std::string tip = hm.GetLoadingHint();
        EXPECT_EQ(tip, c.refilled ? "LOADING_HINT_ALTERNATE_B" : "OLD_TIP");
        // No difficulty is stored, so a refill finds no tip and leaves the list empty. A list that
        // was not refilled keeps its eight entries.
        EXPECT_EQ(hm.loadingHintList.empty(), c.refilled);
    }
}

TEST_F(LoadingTipTest, WithNothingToShowTheFourFallbackTipsTakeTurnsFromARandomOne) {
    const std::vector<std::string> keys{"LOADING_HINT_ALTERNATE_A", "LOADING_HINT_ALTERNATE_B",
                                        "LOADING_HINT_ALTERNATE_C", "LOADING_HINT_ALTERNATE_D"};
    std::set<int> starts;
    // Each round gets its own seed and a new Init, so the first fallback is drawn afresh and does
    // not simply follow the last one of the round before.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::Seed(seed);
        hm.Init();
        const std::string first = hm.GetLoadingHint();
        const auto at = std::find(keys.begin(), keys.end(), first);
        ASSERT_NE(at, keys.end()) << first;
        const int start = static_cast<int>(at - keys.begin());
        // The field holds the index of the fallback just shown, not of the one that comes next.
        EXPECT_EQ(hm.lastGenericHint, start);
        starts.insert(start);
        // Four further calls go once round the ring and back to the start. From D, index 3, they
        // give A, B, C and D again, since (3 + 1) % 4 is 0.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(hm.GetLoadingHint(), keys[static_cast<size_t>((start + k) % 4)]);
    }
    EXPECT_GT(starts.size(), 1u) << "the first fallback tip is drawn at random";
}

TEST_F(LoadingTipTest, AChosenTipMarksItsPairShownSoTheOtherHalfWaitsForTheNextCycle) {
    int halvesShown = 0;
    // Which tips are picked depends on the seed, and a run might miss the pair altogether. Ten
    // seeds and the halvesShown count make sure that the pair rule was really exercised.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        hm.loadingHintList = {Tip(LID::IMPROVE_RECIPES_A, "A", false, LID::IMPROVE_RECIPES_B),
                              Tip(LID::IMPROVE_RECIPES_B, "B", false, LID::IMPROVE_RECIPES_A),
                              Tip(LID::CRYSTALS, "C"),
                              Tip(LID::MISSIONS, "D"),
                              Tip(LID::INGREDIENTS, "E"),
                              Tip(LID::COLLECT_STARS, "F"),
                              Tip(LID::LEVEL_LIMIT, "G")};
        // Before the fifth pick up to five tips are marked: four picked ones and the other half of
        // the pair. The two that remain are more than a quarter of seven, 1.75, so no refill
        // replaces this handmade list during the loop.
        std::vector<std::string> shown;
        // Seven tips, of which the pair yields one: five picks before at most a quarter is left.
        for (int i = 0; i < 5; ++i) shown.push_back(hm.GetLoadingHint());
        // Sorting puts equal texts side by side, which is what adjacent_find needs to notice a
        // repeat.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "no tip twice in a cycle";
        const bool a = std::count(shown.begin(), shown.end(), "A") > 0;
        const bool b = std::count(shown.begin(), shown.end(), "B") > 0;
        EXPECT_FALSE(a && b) << "never both halves of the pair";
        // Both halves carry the same flag although only one text was returned, because picking one
        // marks the other along with it.
        EXPECT_EQ(hm.loadingHintList[0].shown, a || b);
        EXPECT_EQ(hm.loadingHintList[1].shown, a || b);
        halvesShown += a || b ? 1 : 0;
    }
    EXPECT_GT(halvesShown, 0);
}

TEST_F(LoadingTipTest, TheOneHandedTipComesOnceInPlaceOfTheChosenTip) {
    // Five tips are enough for all three calls below. Before the third call three are still
    // unshown, well above a quarter of five, so no refill changes the list.
    hm.loadingHintList = {Tip(LID::CRYSTALS, "C"), Tip(LID::MISSIONS, "D"), Tip(LID::INGREDIENTS, "E"),
                          Tip(LID::COLLECT_STARS, "F"), Tip(LID::LEVEL_LIMIT, "G")};
    // This only arms the special tip. The next GetLoadingHint still picks and marks an ordinary
    // tip, then returns the special text in its place.
    hm.SetTriggerTwoHandedHint();
    EXPECT_EQ(hm.GetLoadingHint(), "LOADING_SPECIAL_ONE_HANDED");
    EXPECT_EQ(std::count_if(hm.loadingHintList.begin(), hm.loadingHintList.end(),
                            [](const auto& tip) { return tip.shown; }),
              1)
        << "the tip it stood in for counts as shown";
    EXPECT_NE(hm.GetLoadingHint(), "LOADING_SPECIAL_ONE_HANDED");
    // Arming it again has no effect, since twoHandedHintUsed already stands at 1 and the next call
    // returns an ordinary tip.
    hm.SetTriggerTwoHandedHint();
    EXPECT_EQ(hm.twoHandedHintUsed, 1);
    EXPECT_NE(hm.GetLoadingHint(), "LOADING_SPECIAL_ONE_HANDED") << "only the first time";
}

// Every case but the first puts one value outside its range, and CheckLoaded must refuse it.
// lastGenericHint is an index into the four fallback tips, so 0 to 3 are usable and 4 is not.
TEST_F(LoadingTipTest, LoadedTipsAndHintsMustBeMembersOfTheirEnumerations) {
    struct Case {
        std::function<void(HintManager&)> damage;
        bool ok;
    };
    const std::vector<Case> cases{
        {[](HintManager&) {}, true},
        {[](HintManager& h) { h.loadingHintList = {Tip(static_cast<LID>(28), "X")}; }, false},
        {[](HintManager& h) { h.loadingHintList = {Tip(LID::CRYSTALS, "X", false, static_cast<LID>(-1))}; },
         false},
        {[](HintManager& h) {
             h.loadingHintList = {Tip(LID::CRYSTALS, "X")};
             h.loadingHintList[0].hintCondition = static_cast<LHC>(7);
         },
         false},
        {[](HintManager& h) { h.lastGenericHint = 4; }, false},
        {[](HintManager& h) { h.graphicalHints = {static_cast<GH>(8)}; }, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // A new manager for each case keeps the damage of one from causing the refusal in the
        // next. The untouched first case shows that the state after Init is itself accepted.
        HintManager loaded;
        loaded.Init();
        cases[i].damage(loaded);
        SaveDataCheck check;
        EXPECT_EQ(loaded.CheckLoaded(check), cases[i].ok);
    }
}

// On the real game.
class HintManagerGameTest : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        // gm must have reached the world map before the managers are fetched. hm and pd are plain
        // pointers to objects that gm owns, so the fixture must not delete them. The sixty steps
        // afterwards give the map time to settle before a test counts frames.
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        hm = gm->hintManager.get();
        ASSERT_NE(hm, nullptr);
        pd = gm->playerData.get();
        for (int i = 0; i < 60; ++i) Step();
    }

    // Loads stage `stage` of area `area` and plays until the drone has set the squad down.
    void ToMission(int area, int stage) {
        // Area and stage have to be in the player data before the loading state changes, because
        // they say which mission the load is for.
        pd->currentLevelArea = area;
        pd->currentLevelStage = stage;
        gm->SetLoadingState(GameManager::LoadingState::LEVEL);
        RunLoading(gm);
        Step();
        ASSERT_TRUE(gm->showPlayfield);
        // Fetched again after the load, so that hm points at the manager gm holds now.
        hm = gm->hintManager.get();
        // Playfield and squad may not exist yet in the first frames. Either one missing counts as
        // not landed, so the wait goes on instead of following a null pointer.
        StepUntil([this] {
            const PlayfieldManager* pf = gm->playfieldManager.Get();
            const Squad* sq = pf ? pf->squad.Get() : nullptr;
            return sq && !sq->droneTransportEnterMode;
        });
    }

    // The picture the hint dialog shows, NONE while it is closed.
    GH OpenHint() const {
        if (!gm->showMenuHint) return GH::NONE;
        // The handle is tested before use because the dialog object can be gone while gm still
        // holds its handle. A missing dialog reads as NONE, the same as a closed one.
        const MenuHint* menu = gm->menuHint.IsValid() ? gm->menuHint->GetComponent<MenuHint>() : nullptr;
        return menu ? menu->hintID : GH::NONE;
    }

    // A tutorial of one dialog made current, waiting for its start; and gone again.
    void Pend(TutorialData::TutorialEvent event) {
        auto td = TutorialData::Create(event, false, 1);
        td->AddDialog(TutorialData::TutorialSpeaker::MOM, {0}, {"CONTINUE"}, true);
        // The raw pointer must be taken before the move, which leaves td empty. From then on the
        // tutorial manager owns the tutorial and currentTutorial merely points at it.
        TutorialData* pending = td.get();
        gm->tutorialManager->AddTutorial(std::move(td), gm->tutorialManager->tutorialLevelListList);
        gm->tutorialManager->currentTutorial = pending;
        // The start delay keeps the tutorial current but not yet running, which is the state the
        // hint tests need.
        pending->currentStartDelay = 100;
    }
    void Unpend() {
        // The pointer is cleared before the list, so that it cannot be left pointing at a tutorial
        // the list destroys.
        gm->tutorialManager->currentTutorial = nullptr;
        gm->tutorialManager->tutorials.clear();
    }

    // The depth tells which overlay is meant: CloseHint passes HINT_Z, and the level select test
    // passes -1.
    static void CloseOverlay(float depth) {
        GameEventManager::instance->SendEvent(
            GameEventManager::EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, depth);
    }
    void CloseHint() {
        CloseOverlay(InputControlManager::HINT_Z);
        // The event only starts the closing, so the dialog takes some frames to go. The wait has
        // an upper limit so that a dialog that stays open cannot hang the test.
        StepUntil([this] { return !gm->showMenuHint; }, 300);
    }

    GameManager* gm = nullptr;
    HintManager* hm = nullptr;
    PlayerData* pd = nullptr;
};

TEST_F(HintManagerGameTest, AMissionOfTheFirstAreaOpensItsPictureOnceAndAtMostOnePicturePerMission) {
    struct Case {
        int area, stage;
        bool boost;
        std::vector<GH> shownBefore;
        GH expected;
    };
    // The second case counts the attack picture as already shown, which lets the boost picture
    // have its turn on the same stage. In the last case the boost picture is itself used up, so
    // nothing opens although the boost is on.
    const std::vector<Case> cases{
        {0, 1, false, {}, GH::SPECIAL_ATTACK},
        {0, 1, true, {GH::SPECIAL_ATTACK}, GH::XP_BOOST},
        {0, 5, false, {}, GH::EGGS},
        {0, 3, false, {}, GH::NONE},
        {2, 1, true, {GH::XP_BOOST}, GH::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " stage " << c.stage << " boost " << c.boost);
        // Has to be set before the mission loads, because the picture opens soon after the squad
        // lands.
        hm->graphicalHints = c.shownBefore;
        pd->currentLevelBoostSelected = c.boost;
        ToMission(c.area, c.stage);
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(OpenHint(), c.expected);
        if (c.expected == GH::NONE) {
            EXPECT_EQ(hm->hintLevelCount, 0);
            continue;
        }
        // The count belongs to one mission. The first case ends with 1 and the second must again
        // arrive at 1, so a new mission starts from zero.
        EXPECT_EQ(hm->hintLevelCount, 1);
        EXPECT_FALSE(hm->IsHintAvailable(c.expected)) << "recorded as shown";
        // With the dialog closed, nothing else opens in this mission, even with the boost on.
        CloseHint();
        // In the first case the boost picture has never been shown, so turning the boost on makes
        // it due. Only the limit of one picture per mission keeps it closed.
        pd->currentLevelBoostSelected = true;
        for (int i = 0; i < 90; ++i) Step();
        EXPECT_EQ(OpenHint(), GH::NONE);
    }
}

TEST_F(HintManagerGameTest, APendingTutorialHoldsBackThePictureOfTheMission) {
    // Made current before the load, so that it is already in the way when the squad lands and the
    // picture would open.
    Pend(TutorialData::TutorialEvent::TUTORIAL_MISSION_1);
    ToMission(0, 1);
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::NONE);
    // A picture that is held back must not be recorded as shown, or it would be lost once the
    // tutorial is over.
    EXPECT_TRUE(hm->IsHintAvailable(GH::SPECIAL_ATTACK));
    Unpend();
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::SPECIAL_ATTACK) << "once no tutorial is current";
}

TEST_F(HintManagerGameTest, APendingLessonOnTheMapHoldsBackTheWeaponWarning) {
    Pend(TutorialData::TutorialEvent::TUTORIAL_VISIT_SHOP);
    hm->triggerUpgradeWarning = true;
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::NONE);
    // The flag stays set while the lesson is current and is cleared only when the warning opens,
    // so the wait does not use the warning up.
    EXPECT_TRUE(hm->triggerUpgradeWarning);
    Unpend();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::WEAPONS) << "once no lesson is current";
}

TEST_F(HintManagerGameTest, APictureThatALessonClosesBeforeItCouldBeSeenIsDueAgain) {
    // A lesson's screen closes every overlay when it opens; what the player could not see yet
    // comes again, what stood open for a second is used up.
    const auto kill = [] {
        GameEventManager::instance->SendEvent(
            GameEventManager::EventType::GAME_EVENT_STATIC_OVERLAY_MENU_KILL, -1.0f);
    };
    struct Case {
        const char* name;
        int openFrames;
        bool dueAgain;
    };
    // openFrames is the number of steps between the dialog opening and the kill event. Ninety
    // steps cover the zoom as well as the second that makes the picture count as seen.
    const Case cases[] = {
        {"in the frame it opens", 0, true},
        {"while it zooms in", 6, true},
        {"after it stood open for a second", 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hm->triggerUpgradeWarning = true;
        // Reset for each case, so that the expected 1 below means exactly one counted warning.
        hm->badResultWarningCount = 0;
        StepUntil([this] { return OpenHint() == GH::WEAPONS; }, 30);
        ASSERT_EQ(OpenHint(), GH::WEAPONS);
        for (int i = 0; i < c.openFrames; ++i) Step();
        // A copy of the handle, because gm->menuHint may refer to a new dialog once the picture
        // reopens. Waiting on the copy tells when the old dialog itself is gone.
        const engine::ObjectHandle dialog = gm->menuHint;
        kill();
        StepUntil([&dialog] { return !dialog.IsValid(); }, 30);
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(OpenHint(), c.dueAgain ? GH::WEAPONS : GH::NONE);
        // False in every case: either the warning was seen and used up, or it became due again and
        // the reopened dialog has already taken the flag.
        EXPECT_FALSE(hm->triggerUpgradeWarning);
        // An unseen opening must not leave a count behind. The total is 1 whether the dialog
        // opened once or had to open a second time.
        EXPECT_EQ(hm->badResultWarningCount, 1) << "counted once it was seen";
        // A dialog left open would satisfy the wait at the top of the next case at once, without a
        // new warning having opened.
        if (gm->showMenuHint) CloseHint();
    }

    // A picture of the mission shows once: closed unseen, it opens again in the same mission.
    ToMission(0, 1);
    StepUntil([this] { return OpenHint() == GH::SPECIAL_ATTACK; }, 30);
    ASSERT_EQ(OpenHint(), GH::SPECIAL_ATTACK);
    const engine::ObjectHandle dialog = gm->menuHint;
    kill();
    StepUntil([&dialog] { return !dialog.IsValid(); }, 30);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::SPECIAL_ATTACK);
    EXPECT_FALSE(hm->IsHintAvailable(GH::SPECIAL_ATTACK));
    // Still 1 after two openings. The unseen one was given back, otherwise the limit of one
    // picture per mission would have blocked the second.
    EXPECT_EQ(hm->hintLevelCount, 1);
}

TEST_F(HintManagerGameTest, TheDogsPictureOpensOnTheLevelSelectAfterTheFourthStageWhileTheDogRests) {
    struct Case {
        int stage;
        float dogCooldown;
        bool dogBought;
        bool opens;
    };
    // Stages count from 0, so stage 3 is the fourth. Each of the first three cases breaks one
    // condition: too early a stage, a dog that is not resting, a dog already bought. The case that
    // opens the picture comes last, because once it is recorded as shown the others would give
    // NONE for the wrong reason.
    for (const Case c : {Case{2, 600, false, false}, Case{3, 0, false, false}, Case{3, 600, true, false},
                         Case{3, 600, false, true}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " cool-down " << c.dogCooldown);
        pd->currentLevelArea = 0;
        pd->currentLevelStage = c.stage;
        pd->dogCooldownTime = c.dogCooldown;
        pd->familyDogUnlocked = c.dogBought;
        gm->CreateMenuLevelSelect(0);
        for (int i = 0; i < 60; ++i) Step();
        EXPECT_EQ(OpenHint(), c.opens ? GH::COPPER : GH::NONE);
        if (gm->showMenuHint) CloseHint();
        // The level select must be gone before the next case creates its own, so this waits until
        // the closing has finished.
        CloseOverlay(-1);
        StepUntil([this] { return !gm->showMenuLevelSelect; }, 300);
    }
    EXPECT_FALSE(hm->IsHintAvailable(GH::COPPER));
}

TEST_F(HintManagerGameTest, AWeakResultOfAnExperiencedPlayerWhoCanPayPreparesTheWeaponWarning) {
    // Every hero's selected weapon at level 0: the next levels' prices.
    int64_t cash = 0;
    int64_t crystals = 0;
    for (const HeroUpgradeData& hero : pd->heroUpgradeData) {
        const WeaponData* w = gm->weaponManager->GetWeaponByID(hero.weaponSelectedID);
        ASSERT_NE(w, nullptr);
        ASSERT_LE(w->level, HintManager::MAX_COUNTED_WEAPON_LEVEL);
        // The warning looks at the sum over all heroes, one next level for each, unlike
        // CanAffordBestWeaponUpgrade, which goes by the dearest single one.
        cash += w->GetWeaponUpgradeCashCost(w->level + 1);
        crystals += w->GetWeaponUpgradeCrystalCost(w->level + 1);
    }
    struct Case {
        const char* name;
        int stars, totalStars, beaten, cooldown, warnings;
        int64_t cash;
        int64_t crystals;
        bool warns;
        int cooldownAfter;
    };
    // Savings must exceed the price, not merely match it. If the sum is 100, one star warns at 101
    // but not at 100, and two stars warn at 201 but not at 101. The cooldown shows how far the
    // check came: too many stars or too few difficulties leave it at 0, a result that gets past
    // them lowers it by one, and a warning sets it to the number of warnings so far plus one, at
    // most 3.
    const std::vector<Case> cases{
        {"one star, can pay", 1, 20, 4, 0, 0, cash + 1, crystals + 1, true, 1},
        {"three stars", 3, 20, 4, 0, 0, cash + 1, crystals + 1, false, 0},
        {"a hundred stars", 1, 100, 4, 0, 0, cash + 1, crystals + 1, false, 0},
        {"three difficulties", 1, 20, 3, 0, 0, cash + 1, crystals + 1, false, 0},
        {"bad results still to pass", 1, 20, 4, 1, 0, cash + 1, crystals + 1, false, 0},
        {"cannot pay the cash", 1, 20, 4, 0, 0, cash, crystals + 1, false, -1},
        {"two stars need twice the savings", 2, 20, 4, 0, 0, cash + 1, crystals + 1, false, -1},
        {"two stars with twice the savings", 2, 20, 4, 0, 1, 2 * cash + 1, 2 * crystals + 1, true, 2},
        {"after two warnings the wait is three", 1, 20, 4, 0, 5, cash + 1, crystals + 1, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd->totalStarsCollected = c.totalStars;
        pd->highestDifficultyBeaten = c.beaten;
        pd->cash = c.cash;
        pd->crystals = static_cast<int>(c.crystals);
        // CheckForBadResultFlag changes the flag and the cooldown, so all of its inputs are set
        // anew for each case.
        hm->triggerUpgradeWarning = false;
        hm->badResultCooldown = c.cooldown;
        hm->badResultWarningCount = c.warnings;
        hm->CheckForBadResultFlag(0, c.stars);
        EXPECT_EQ(hm->triggerUpgradeWarning, c.warns);
        EXPECT_EQ(hm->badResultCooldown, c.cooldownAfter);
    }

    // The warning opens on the bare world map, counts, and may come again.
    hm->triggerUpgradeWarning = true;
    hm->badResultWarningCount = 0;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(OpenHint(), GH::WEAPONS);
    EXPECT_FALSE(hm->triggerUpgradeWarning);
    EXPECT_EQ(hm->badResultWarningCount, 1);
    EXPECT_TRUE(hm->IsHintAvailable(GH::WEAPONS)) << "not recorded";
}

TEST_F(HintManagerGameTest, TheDearestNextWeaponLevelDecidesWhetherTheSquadCanAffordAnUpgrade) {
    int64_t dearest = 0;
    for (const HeroUpgradeData& hero : pd->heroUpgradeData) {
        const WeaponData* w = gm->weaponManager->GetWeaponByID(hero.weaponSelectedID);
        ASSERT_NE(w, nullptr);
        dearest = std::max(dearest, w->GetWeaponUpgradeCashCost(w->level + 1));
    }
    ASSERT_GT(dearest, 0);
    // One below the dearest price is refused and the exact price is enough. This differs from the
    // warning after a bad result, which asks for more than the price.
    pd->cash = dearest - 1;
    EXPECT_FALSE(hm->CanAffordBestWeaponUpgrade());
    pd->cash = dearest;
    EXPECT_TRUE(hm->CanAffordBestWeaponUpgrade());
    // Weapons past the counted levels have nothing left to buy.
    for (const HeroUpgradeData& hero : pd->heroUpgradeData)
        gm->weaponManager->GetWeaponByID(hero.weaponSelectedID)->level =
            HintManager::MAX_COUNTED_WEAPON_LEVEL + 1;
    // So much cash that money cannot be the reason for the refusal; only the weapon levels can.
    pd->cash = 1'000'000'000;
    EXPECT_FALSE(hm->CanAffordBestWeaponUpgrade());
}

TEST_F(HintManagerGameTest, ProgressAndRecentEventsChooseTheTipsAndTheTextCarriesTheStarBonus) {
    struct Case {
        const char* name;
        int beaten;
        std::function<void(HintManager&, PlayerData&)> setup;
        std::vector<LID> in, out;
    };
    // The first case shows that two records are consulted. The preference of 1 lets the level
    // limit tip in, while the player's own record of 0 keeps the production tips out.
    const std::vector<Case> cases{
        {"a beginner sees no production tips",
         0,
         [](HintManager&, PlayerData&) { engine::PreferenceStore::Instance().SetInt("difBeaten", 1); },
         {LID::LEVEL_LIMIT},
         {LID::PRODUCTION_ADS, LID::PRODUCTION_CRYSTALS}},
        {"production tips until the player has used that way",
         1,
         [](HintManager& h, PlayerData&) { h.loadingHintProductionAdsUsed = true; },
         {LID::PRODUCTION_CRYSTALS},
         {LID::PRODUCTION_ADS}},
        {"the copy tip once copies are on sale",
         1,
         [](HintManager&, PlayerData& p) { p.duplicateWeaponsUnlocked = true; },
         {LID::CLONE_WEAPONS},
         {}},
        {"combat tips after what happened in a mission",
         4,
         [](HintManager& h, PlayerData&) {
             h.loadingHintKilledByAliens = true;
             h.loadingHintOutOfEnergy = true;
             h.loadingHintWeaponOverheat = true;
         },
         {LID::COMBAT_LIFE, LID::COMBAT_ENDURANCE, LID::OVERHEAT},
         {LID::LEGENDARY_RECIPES_A}},
        {"no combat tips without it",
         4,
         [](HintManager&, PlayerData&) {},
         {LID::FREE_GIFTS},
         {LID::COMBAT_LIFE, LID::COMBAT_ENDURANCE, LID::OVERHEAT, LID::CLONE_WEAPONS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case stores this preference, and left in place it would widen the tip choice
        // of the later ones. Init then clears the event flags that an earlier setup raised.
        engine::PreferenceStore::Instance().DeleteKey("difBeaten");
        hm->Init();
        pd->highestDifficultyBeaten = c.beaten;
        pd->duplicateWeaponsUnlocked = false;
        // Runs after the resets, which would undo it, and before the refill, which reads what it
        // sets.
        c.setup(*hm, *pd);
        hm->FillLoadingHintList();
        const std::set<LID> ids = Ids(*hm);
        for (const LID id : c.in) EXPECT_TRUE(ids.count(id)) << static_cast<int>(id);
        for (const LID id : c.out) EXPECT_FALSE(ids.count(id)) << static_cast<int>(id);
        // The refill uses these flags up, so an event influences one cycle of tips and not every
        // later one.
        EXPECT_FALSE(hm->loadingHintKilledByAliens || hm->loadingHintOutOfEnergy ||
                     hm->loadingHintWeaponOverheat || hm->loadingHintProductionAdsUsed ||
                     hm->loadingHintProductionCrystalsUsed)
            << "a refill clears what the player did recently";
    }

    // The star tip with its bonus, in the player's language.
    hm->loadingHintList.assign(3, Tip(LID::COLLECT_STARS, "LOADING_HINT_COLLECT_STARS"));
    // The stored text is only a key. GetLoadingHint looks up the translation and puts the bonus in
    // place of $NUMBER, so the marker must not survive in the result.
    const std::string text = hm->GetLoadingHint();
    EXPECT_NE(text.find("5 crystals"), std::string::npos) << text;
    EXPECT_EQ(text.find("$NUMBER"), std::string::npos);
}

}  // namespace
