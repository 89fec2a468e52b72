// The lesson that asks for the first turret, in the real program: a returning player who has
// beaten the first mission loads headless, the father and the daughter ask in four parts for a
// turret, and from there everything goes through scripted taps while the tutorial's hands point
// the way: at the turret's card in the weapons building, at the drone and crafting dialog's craft
// button, and once the confirm's accept has made the turret, at its equip button. The equip
// dialog gives the turret to the daughter, which solves the lesson's quest; the game's own exit
// then writes the autosave, which holds the crafted, equipped turret and the solved quest.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/ItemDroneUpgrade.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"
#include "screens/family/MenuComponentEquip.h"
#include "screens/family/MenuEquip.h"
#include "screens/family/MenuWeapons.h"
#include "screens/family/UpgradeParts.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/CardLayout.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using shots::PixelAt;
using shots::Rgb;
using EventType = GameEventManager::EventType;
using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using Type = CraftingData::CraftingType;

using e2e::Box;
using e2e::Hand;
using e2e::HandOf;
using e2e::RectOf;
using e2e::ScreenOf;

// Seconds of game time: the "Continue" of the drone's report on the time away, the taps through
// the lesson's four parts (it opens once the report has closed), and the game's exit.
constexpr int kContinueX = 960, kContinueY = 75;
constexpr double kContinueAt = 4.5;
constexpr double kLessonTaps[] = {9, 9.8, 10.6, 11.4};
constexpr double kExitAt = 27;
// Where the script taps, screen pixels (y up as the router counts), and when: the weapons building
// on the map, the turret's card, the dialog's craft button, the confirm's accept, the dialog's
// equip button, the equip dialog's own button.
constexpr int kBuildingX = 497, kBuildingY = 730;
constexpr double kBuildingAt = 13;
constexpr int kTurretX = 123, kTurretY = 560;
constexpr double kTurretAt = 14.5;
constexpr int kCraftX = 1200, kCraftY = 200;
constexpr double kCraftAt = 16.5;
constexpr int kAcceptX = 762, kAcceptY = 419;
constexpr double kAcceptAt = 17.5;
constexpr int kEquipX = 700, kEquipY = 200;
constexpr double kEquipAt = 20;
constexpr int kGiveX = 960, kGiveY = 300;
constexpr double kGiveAt = 21.5;
// The weapons building's exit, back to the map where the quest is solved.
constexpr int kLeaveX = 1744, kLeaveY = 1032;
constexpr double kLeaveAt = 23;

// What the run saw.
struct Record {
    double lessonAt = -1, lessonClosedAt = -1, questAt = -1, weaponsAt = -1, dialogAt = -1, confirmAt = -1,
           craftedAt = -1, equipAt = -1, equippedAt = -1, dialogClosedAt = -1, solvedAt = -1;
    int lessonParts = 0;
    Box turretCard, craft, accept, equip, give;
    // The hands just before the taps they point to: the card's, the craft button's (and the equip
    // button's then), and after the turret was made both of the dialog's.
    Hand cardHand, craftHand, equipHandBefore, craftHandAfter, equipHand;
    // The card's hand while the dialog covers it.
    Hand cardHandUnderDialog;
    int dialogsOpened = 0;
};

class LessonDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        if (now >= kExitAt && !exited_) {
            exited_ = true;
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME, 0);
        }
        WatchLesson(*gm, now);
        WatchWeapons(*gm, now);
        WatchDialog(*gm, now);
        WatchConfirm(*gm, now);
        WatchEquip(*gm, now);
    }

private:
    static bool Before(double now, double tap) { return now < tap && now >= tap - 0.1; }

    void WatchLesson(GameManager& gm, double now) {
        TutorialManager* tm = gm.tutorialManager.get();
        if (!tm) return;
        const bool up = tm->tutorialScreen && tm->currentTutorial &&
                        tm->currentTutorial->tutorialEvent == TE::TUTORIAL_BUY_TURRET;
        if (up && record->lessonAt < 0) record->lessonAt = now;
        if (!up && record->lessonAt >= 0 && record->lessonClosedAt < 0) record->lessonClosedAt = now;
        if (up && nextTap_ < std::size(kLessonTaps) && Before(now, kLessonTaps[nextTap_])) {
            ++nextTap_;
            record->lessonParts += 1;
        }
        if (tm->currentTutorialQuest == TQ::TUTORIAL_QUEST_CRAFT_TURRET && record->questAt < 0)
            record->questAt = now;
        if (tm->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_CRAFT_TURRET) && record->solvedAt < 0)
            record->solvedAt = now;
    }

    void WatchWeapons(GameManager& gm, double now) {
        auto* weapons = ScreenOf<MenuWeapons>(gm.menuWeapons);
        if (!weapons) return;
        std::vector<ItemDroneUpgrade*> cards;
        weapons->Object().GetComponentsInChildren(cards);
        for (ItemDroneUpgrade* c : cards) {
            if (!c->craftingData || c->craftingData->craftingType != Type::HELPER_AUTO_TURRET) continue;
            record->turretCard = RectOf(UpgradeParts::ButtonOf(c->droneButton));
            if (record->weaponsAt < 0) record->weaponsAt = now;
            if (Before(now, kTurretAt)) record->cardHand = HandOf(c->tutorialPointer);
            if (Before(now, kCraftAt)) record->cardHandUnderDialog = HandOf(c->tutorialPointer);
        }
    }

    void WatchDialog(GameManager& gm, double now) {
        MenuBuyDroneUpgrade* menu = nullptr;
        ComponentBuyDroneUpgrade* card = e2e::OpenUpgradeCard(gm, menu);
        if (!card) {
            if (wasOpen_ && record->dialogClosedAt < 0) record->dialogClosedAt = now;
            wasOpen_ = false;
            return;
        }
        if (!wasOpen_) {
            wasOpen_ = true;
            record->dialogsOpened += 1;
            if (record->dialogAt < 0) record->dialogAt = now;
        }
        if (menu->statusValue >= menu->maxContentScale) {
            record->craft = RectOf(card->upgradeButton.Get());
            record->equip = RectOf(card->equipButton.Get());
        }
        if (Before(now, kCraftAt)) {
            record->craftHand = HandOf(card->tutorialPointerCraft);
            record->equipHandBefore = HandOf(card->tutorialPointerEquip);
        }
        if (Before(now, kEquipAt)) {
            record->craftHandAfter = HandOf(card->tutorialPointerCraft);
            record->equipHand = HandOf(card->tutorialPointerEquip);
        }
        if (card->craftingData && card->craftingData->level == 1 && record->craftedAt < 0)
            record->craftedAt = now;
    }

    void WatchConfirm(GameManager& gm, double now) {
        auto* confirm = ScreenOf<MenuConfirm>(gm.menuConfirm);
        auto* panel = confirm ? ScreenOf<MenuComponentConfirm>(confirm->confirmPanel) : nullptr;
        auto* row = panel ? ScreenOf<ComponentFullButton>(panel->buttonComponent) : nullptr;
        if (!row || row->button.empty()) return;
        if (record->confirmAt < 0) record->confirmAt = now;
        if (confirm->statusValue >= confirm->maxContentScale)
            record->accept = RectOf(row->button[0]->GetComponent<DefaultButton>());
    }

    void WatchEquip(GameManager& gm, double now) {
        auto* menu = gm.showMenuEquip ? ScreenOf<MenuEquip>(gm.menuEquip) : nullptr;
        auto* panel = menu && !menu->componentList[0].empty()
                          ? menu->componentList[0][0].component->GetComponent<MenuComponentEquip>()
                          : nullptr;
        const CraftingData* turret =
            gm.craftingManager ? gm.craftingManager->GetCraftingByType(Type::HELPER_AUTO_TURRET) : nullptr;
        if (turret && turret->currentUser != HeroData::HeroID::NONE && record->equippedAt < 0)
            record->equippedAt = now;
        if (!panel) return;
        if (record->equipAt < 0) record->equipAt = now;
        auto* row = ScreenOf<ComponentFullButton>(panel->confirmComponent);
        if (row && !row->button.empty() && menu->statusValue >= menu->maxContentScale)
            record->give = RectOf(row->button[0]->GetComponent<DefaultButton>());
    }

    bool exited_ = false, wasOpen_ = false;
    size_t nextTap_ = 0;
};

// A returning player past the first mission: its lesson and quest done, the first difficulty
// beaten with three stars (the turret unlocked), and the alien tech and materials the turret's
// first level costs, with some to spare.
void PastTheFirstMission(GameManager& gm) {
    TutorialManager& tm = *gm.tutorialManager;
    tm.AddTutorialSolved(TE::TUTORIAL_START_LEVEL);
    tm.AddTutorialQuestSolved(TQ::TUTORIAL_QUEST_START_LEVEL);
    tm.DebugSolveAllCombatTutorials();
    gm.levelProgressManager->UpdateAndGetRewards(0, 0, 3, 1000, *gm.playerData, GameManager::Now());
    gm.playerData->highestDifficultyBeaten = 1;
    gm.craftingManager->UpdateUnlocks(gm.playerData->totalStarsCollected);
    const CraftingData& turret = *gm.craftingManager->GetCraftingByType(Type::HELPER_AUTO_TURRET);
    gm.playerData->droneUpgradeData.alienTechAvailable = turret.GetAlientechCraftingCosts() + 5;
    gm.craftingManager->normalCraftingMatsAvailable = turret.GetNormalCraftingCosts() + 5;
    gm.craftingManager->rareCraftingMatsAvailable = turret.GetRareCraftingCosts() + 5;
    gm.craftingManager->legendaryCraftingMatsAvailable = turret.GetLegendaryCraftingCosts() + 5;
}

class TurretLessonTest : public e2e::InProcessRunTest {
protected:
    TurretLessonTest() : InProcessRunTest("quorbel-turret-lesson-") {}
};

std::string Tap(double at, int x, int y) {
    return "@" + std::to_string(at) + "s tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

TEST_F(TurretLessonTest, TheHandsLeadFromTheWorkshopToACraftedTurretOnTheDaughter) {
    const std::string data = (dir / "data").string();
    ASSERT_EQ(e2e::InChild([&] { return e2e::WriteReturningSave(data, PastTheFirstMission); }), 0);
    std::string script =
        "# the drone's report, the lesson's four parts\n" + Tap(kContinueAt, kContinueX, kContinueY);
    for (double t : kLessonTaps) script += Tap(t, 960, 600);
    script += "# the weapons building, the turret's card, craft, the confirm's accept\n" +
              Tap(kBuildingAt, kBuildingX, kBuildingY) + Tap(kTurretAt, kTurretX, kTurretY) +
              Tap(kCraftAt, kCraftX, kCraftY) + Tap(kAcceptAt, kAcceptX, kAcceptY) +
              "# the dialog's equip button, the equip dialog's own\n" + Tap(kEquipAt, kEquipX, kEquipY) +
              Tap(kGiveAt, kGiveX, kGiveY) + "# back to the map\n" + Tap(kLeaveAt, kLeaveX, kLeaveY);
    engine::RunOptions options = Options(script, kExitAt + 1.5,
                                         {{"report", kContinueAt - 0.1},
                                          {"lesson", kLessonTaps[0] - 0.1},
                                          {"workshop", kTurretAt - 0.1},
                                          {"dialog", kCraftAt - 0.1},
                                          {"crafted", kEquipAt - 0.1},
                                          {"equip", kGiveAt - 0.1},
                                          {"map", kExitAt - 1.5},
                                          {"done", kLeaveAt - 0.1}});
    options.now = "2025-03-01T12:00:00";
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("LessonDriver")->AddComponent<LessonDriver>()->record =
                    &record;
            }),
        0);

    // The lesson came up on the map and was tapped through; its quest is the turret's.
    ASSERT_GT(record.lessonAt, 0) << "the turret's lesson never came up";
    EXPECT_GT(record.lessonAt, kContinueAt) << "the lesson waits for the drone's report to close";
    EXPECT_LT(record.lessonAt, kLessonTaps[0]);
    EXPECT_EQ(record.lessonParts, 4);
    EXPECT_GT(record.lessonClosedAt, kLessonTaps[3]);
    ASSERT_GT(record.questAt, 0) << "the lesson handed out no quest";
    EXPECT_LT(record.questAt, kBuildingAt);

    // The workshop: the hand is at the turret's card, and fades while the dialog covers it.
    ASSERT_GT(record.weaponsAt, kBuildingAt) << "the building's tap opened no screen";
    EXPECT_TRUE(record.turretCard.Holds(kTurretX, kTurretY)) << record.turretCard;
    ASSERT_TRUE(record.cardHand.made) << "no hand at the turret's card";
    EXPECT_GT(record.cardHand.status, 0.99f);
    EXPECT_TRUE(
        record.turretCard.Holds(static_cast<int>(record.cardHand.x), static_cast<int>(record.cardHand.y)))
        << record.cardHand.x << ", " << record.cardHand.y << " not on " << record.turretCard;
    EXPECT_LT(record.cardHandUnderDialog.status, 0.01f);

    // The dialog: the hand under the craft button, the equip button's hidden until the turret exists.
    ASSERT_GT(record.dialogAt, kTurretAt) << "the turret's card opened no dialog";
    EXPECT_TRUE(record.craft.Holds(kCraftX, kCraftY)) << record.craft;
    ASSERT_TRUE(record.craftHand.made && record.equipHandBefore.made);
    EXPECT_GT(record.craftHand.status, 0.99f);
    EXPECT_LT(record.equipHandBefore.status, 0.01f);
    // It points left at the button from just past its right end, inside the screen.
    EXPECT_GT(record.craftHand.x, record.craft.x + record.craft.w);
    EXPECT_LT(record.craftHand.x, std::min(record.craft.x + record.craft.w + record.craft.h, 1920.0f));
    EXPECT_TRUE(record.craft.Holds(static_cast<int>(record.craft.x), static_cast<int>(record.craftHand.y)));

    // The accept made the turret; the hand moved to the equip button.
    ASSERT_GT(record.confirmAt, kCraftAt) << "craft opened no confirm";
    EXPECT_TRUE(record.accept.Holds(kAcceptX, kAcceptY)) << record.accept;
    ASSERT_GT(record.craftedAt, kAcceptAt) << "the accept crafted nothing";
    EXPECT_TRUE(record.equip.Holds(kEquipX, kEquipY)) << record.equip;
    EXPECT_LT(record.craftHandAfter.status, 0.01f);
    EXPECT_GT(record.equipHand.status, 0.99f);
    // It points right at the button from just before its left end.
    EXPECT_LT(record.equipHand.x, record.equip.x);
    EXPECT_GT(record.equipHand.x, std::max(record.equip.x - record.equip.h, 0.0f));
    EXPECT_TRUE(record.equip.Holds(static_cast<int>(record.equip.x), static_cast<int>(record.equipHand.y)));

    // The equip dialog gave it to the daughter and closed both dialogs.
    ASSERT_GT(record.equipAt, kEquipAt) << "equip opened no equip dialog";
    EXPECT_TRUE(record.give.Holds(kGiveX, kGiveY)) << record.give;
    EXPECT_GT(record.equippedAt, kGiveAt);
    EXPECT_GT(record.dialogClosedAt, kGiveAt);
    EXPECT_EQ(record.dialogsOpened, 1);
    // Back on the map the quest is solved.
    EXPECT_GT(record.solvedAt, kLeaveAt);

    // What the player saw: the yellow hand at each of the three places, sampled on its body a
    // little behind the fingertip and off its middle line (where its label runs).
    const struct {
        const char* shot;
        const Hand& hand;
        int backX, backY;
    } seen[] = {{"workshop", record.cardHand, -18, -30},
                {"dialog", record.craftHand, 30, 18},
                {"crafted", record.equipHand, -30, 18}};
    for (const auto& s : seen) {
        const engine::Image image = Load(s.shot);
        ASSERT_EQ(image.width, 1920);
        const int x = static_cast<int>(s.hand.x) + s.backX, y = static_cast<int>(s.hand.y) + s.backY;
        const Rgb at = PixelAt(image, x, y);
        EXPECT_GT(at.r, at.b + 80) << s.shot << ": no hand at " << x << ", " << y;
        EXPECT_GT(at.g, at.b + 60) << s.shot;
    }

    // What lands on disk: the turret at level 1 on the daughter, and the quest solved.
    EXPECT_EQ(e2e::InChild([&] {
                  return e2e::ReadAutosave(data, [](GameManager& gm) {
                      const CraftingData* t = gm.craftingManager->GetCraftingByType(Type::HELPER_AUTO_TURRET);
                      return t->level * 10 + static_cast<int>(t->currentUser);
                  });
              }),
              10 + static_cast<int>(HeroData::HeroID::DAUGHTER));
    EXPECT_EQ(e2e::InChild([&] {
                  return e2e::ReadAutosave(data, [](GameManager& gm) {
                      return gm.tutorialManager->HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_CRAFT_TURRET) ? 1
                                                                                                         : 0;
                  });
              }),
              1);
}

}  // namespace
