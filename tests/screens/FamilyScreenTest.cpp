// The family screen and its hero cards: the card's size rules, the columns of the screen, the
// events its buttons send, and how a card follows its hero's record.

#include "screens/family/MenuFamily.h"

#include <gtest/gtest.h>

#include "core/InputControlManager.h"
#include "screens/family/ComponentCharacter.h"
#include "screens/family/MenuComponentCharacter.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using Layout = ComponentCharacter::Layout;

// ComputeLayout is called as a plain function of width, spacing and c, so the rules are checked
// without building a screen.
TEST(ComponentCharacterLayoutTest, NarrowCardsShrinkThePortraitAndDropTheThirdColumn) {
    // c of a 16:9 screen and of a screen twice as wide as high.
    const float c16 = (1 / 1.777f + 1) / 2;
    // 2 / 1.777 is about 1.125; with 1 added and the sum halved this gives about 1.063.
    const float c2 = (2 / 1.777f + 1) / 2;
    EXPECT_NEAR(c16, 0.78f, 0.01f);
    EXPECT_NEAR(c2, 1.06f, 0.01f);
    // Shrinking and dropping a column are separate decisions with separate limits, which is why
    // the table holds a card that is shrunk and still shows three columns.
    const struct {
        float w, c;
        bool shrunk;
        int columns;
    } cases[] = {
        {1200, c16, false, 3},  // wide: full portrait
        {700, c16, true, 3},    // below 312 x 0.9c + 3A, but the shrunk portrait leaves room for three
        {600, c16, true, 2},    // narrower still: two columns
        {1200, c2, false, 3},  {800, c2, true, 2},
    };
    const float s = 24;
    for (const auto& k : cases) {
        const Layout l = ComponentCharacter::ComputeLayout(k.w, s, k.c);
        const float p0 = 0.9f * k.c;
        if (k.shrunk) {
            // For the 700 wide card c is about 0.781, so p0 is 0.703 and the factor (312 - 62.5) /
            // 312 is 0.800, which gives a scale of 0.562. The height is then 62.5 + 175.5 - 33.8,
            // about 204. The width picks the branch but is in neither formula, so the 600 wide
            // card gets the same two values.
            EXPECT_FLOAT_EQ(l.portraitScale, p0 * (312 - 80 * k.c) / 312) << k.w;
            EXPECT_FLOAT_EQ(l.height, 80 * k.c + 312 * l.portraitScale - 2 * s * p0) << k.w;
        } else {
            EXPECT_FLOAT_EQ(l.portraitScale, p0) << k.w;
            // For the 1200 wide card with the same c: 50.0 + 219.4 - 33.8, about 236. The fixed
            // part is 64c here and 80c for a shrunk card.
            EXPECT_FLOAT_EQ(l.height, 64 * k.c + 312 * p0 - 2 * s * p0) << k.w;
        }
        EXPECT_EQ(l.attributesShown, k.columns) << k.w;
    }
}

// Hero 0 gets points to spend and the other heroes keep their initial record, so one screen shows
// both kinds of card.
class FamilyScreenTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
        hero(0)->improvementsAvailable = 2;
        hero(0)->level = 1;
    }
    // Hands out the player's own record, not a copy for the test: what is written through it is
    // what the screen sees.
    HeroUpgradeData* hero(int i) { return pd->GetHeroUpgradeData(i); }
    MenuFamily* Open() {
        gm.CreateMenuFamily(WorldMapSelectable::SelectableType::HOME);
        Step();
        return ScreenOf<MenuFamily>(gm.menuFamily);
    }
    // Column 1 of the screen holds the cards. An index past the last card throws, while a missing
    // panel or component comes back as null for the caller to check.
    ComponentCharacter* Card(MenuFamily& m, int i) {
        auto* panel = m.componentList[1].at(static_cast<size_t>(i)).component.Get();
        auto* p = panel ? panel->GetComponent<MenuComponentCharacter>() : nullptr;
        return p ? p->characterComponent.Get() : nullptr;
    }
};

TEST_F(FamilyScreenTest, TheLivingRoomLeftAndOneCardPerHeroRight) {
    MenuFamily* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(gm.showMenuFamily);
    ASSERT_EQ(m->componentList[0].size(), 1u);
    EXPECT_NE(m->componentList[0][0].component->GetComponent<MenuComponentMenuImage>(), nullptr);
    ASSERT_EQ(m->componentList[1].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ComponentCharacter* card = Card(*m, i);
        ASSERT_NE(card, nullptr);
        // The position in the column must equal the hero's ID, since other tests pick a hero by
        // the index of the card.
        EXPECT_EQ(static_cast<int>(card->heroID), i);
    }
    // A hero with points is asked to improve, with shines; the others only to look.
    EXPECT_EQ(WidgetTest::TextOf(Card(*m, 0)->detailButtonText), lm->GetText("CHARACTER_IMPROVE"));
    EXPECT_TRUE(Card(*m, 0)->hasShiny);
    EXPECT_EQ(WidgetTest::TextOf(Card(*m, 1)->detailButtonText), lm->GetText("CHARACTER_VIEW"));
    EXPECT_FALSE(Card(*m, 1)->hasShiny);
}

TEST_F(FamilyScreenTest, TheHeroSheetButtonOpensTheSheetOfItsHero) {
    MenuFamily* m = Open();
    ASSERT_NE(m, nullptr);
    // Hero 1 has nothing to spend, so this also shows that a card which merely offers a look opens
    // the sheet.
    ComponentCharacter* card = Card(*m, 1);
    ASSERT_NE(card, nullptr);
    TapButton(card->detailButton.Get());
    // The tap only sends an event; the sheet is opened when that event has been handled, so its
    // flag can be checked after the delivery and not before.
    Deliver();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_HERO_SHEET), 1);
    EXPECT_TRUE(gm.showMenuHeroSheet);
}

}  // namespace

// --- the hero sheet ---

#include "screens/family/ComponentHeroSheet.h"
#include "screens/family/MenuComponentHeroSheet.h"
#include "screens/family/MenuHeroSheet.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"

namespace {

TEST(ComponentHeroSheetRulesTest, ShownValuesCountUpBySeventhsButAtLeastOne) {
    // The step is the difference divided by 7 and rounded down: 13 gives 1, 14 and 20 give 2, 70
    // gives 10. A difference of 1 would give 0 and the counter would never arrive, hence the
    // minimum of 1.
    const struct { int diff, step; } cases[] = {{1, 1}, {13, 1}, {14, 2}, {20, 2}, {70, 10}};
    for (const auto& c : cases) EXPECT_EQ(ComponentHeroSheet::CountUpStep(c.diff), c.step) << c.diff;
}

class HeroSheetTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
    }
    HeroUpgradeData* Hero() { return pd->GetHeroUpgradeData(HeroData::HeroID::DAD); }
    // Opens the dad's sheet and digs out its widget. Null stands for a failure at any level, and
    // the empty check has to precede the [0][0]. Changes to the hero's record belong before this
    // call.
    ComponentHeroSheet* Open() {
        gm.CreateMenuHeroSheet(HeroData::HeroID::DAD);
        OpenFully(gm.menuHeroSheet);
        auto* sheet = ScreenOf<MenuHeroSheet>(gm.menuHeroSheet);
        if (!sheet || sheet->componentList[0].empty()) return nullptr;
        auto* panel = sheet->componentList[0][0].component->GetComponent<MenuComponentHeroSheet>();
        return panel ? panel->heroSheetComponent.Get() : nullptr;
    }
    // The dad's sheet with one of his two points put on endurance and not confirmed.
    ComponentHeroSheet* OpenWithAPreview() {
        // Level and points are set before the sheet is built, because a sheet opened without
        // points has no confirm button and greyed plus buttons.
        Hero()->level = 1;
        Hero()->improvementsAvailable = 2;
        ComponentHeroSheet* w = Open();
        if (!w) return nullptr;
        TapButton(w->attributeButton[1].Get());
        Deliver();
        return w;
    }
};

TEST_F(HeroSheetTest, WithoutPointsThereIsNoConfirmAndThePlusButtonsAreGreyed) {
    ComponentHeroSheet* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->hideConfirmButton);
    // With points to spend the height is spacer + 712, so leaving out the confirm button saves
    // 112.
    EXPECT_FLOAT_EQ(w->height, w->spacer + 600);
    EXPECT_EQ(w->confirmButton.Get(), nullptr);
    for (const auto& b : w->attributeButton) {
        ASSERT_NE(b.Get(), nullptr);
        // The buttons stay in place and are disabled through a special currency, not removed, so
        // code that walks the list need not expect gaps.
        EXPECT_EQ(b.Get()->currency, PlayerData::Currency::CONDITIONAL_ALWAYS_DISABLED);
    }
}

TEST_F(HeroSheetTest, PlusSpendsAPreviewThatOnlyTheConfirmBooks) {
    Hero()->level = 1;
    Hero()->improvementsAvailable = 2;
    ComponentHeroSheet* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->height, w->spacer + 712);
    // Reset needs a confirmed point first.
    EXPECT_FALSE(w->resetButton->ActiveSelf());

    TapButton(w->attributeButton[0].Get());
    Deliver();
    // One point is worth 5, from 100 to 105. The preview lives in the widget alone: the target and
    // the shown points move while the hero's record still reads 100.
    EXPECT_EQ(w->targetAttributes[0], 105);
    EXPECT_EQ(w->visualImprovementsAvailable, 1);
    EXPECT_EQ(Hero()->GetAttribute(0), 100);
    // This flag makes a close of the sheet ask first; the confirm has to clear it again, or the
    // booked point would still be treated as pending.
    EXPECT_TRUE(gm.willDiscardFamilyUpgradeOnClosing);
    EXPECT_EQ(w->confirmButton.Get()->currency, PlayerData::Currency::CONDITIONAL_ALWAYS_ENABLED);

    // Confirming with a point left books and keeps the sheet open.
    TapButton(w->confirmButton.Get());
    Deliver();
    EXPECT_EQ(Hero()->GetAttribute(0), 105);
    EXPECT_EQ(Hero()->improvementsAvailable, 1);
    EXPECT_FALSE(gm.willDiscardFamilyUpgradeOnClosing);
    // One point is still available, yet the confirm is disabled: it depends on a pending preview
    // and not on the points left.
    EXPECT_EQ(w->confirmButton.Get()->currency, PlayerData::Currency::CONDITIONAL_ALWAYS_DISABLED);
    EXPECT_TRUE(w->resetButton->ActiveSelf());
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 0);

    // The last point: confirming closes the sheet.
    TapButton(w->attributeButton[3].Get());
    Deliver();
    TapButton(w->confirmButton.Get());
    // The longer delivery leaves time for the sheet to close, which it does here because no point
    // is left after the booking.
    Deliver(40);
    EXPECT_EQ(Hero()->GetAttribute(3), 105);
    EXPECT_EQ(Hero()->improvementsAvailable, 0);
    EXPECT_FALSE(gm.showMenuHeroSheet);
}

TEST_F(HeroSheetTest, ClosingWithAPreviewAsksAndTheAcceptDropsIt) {
    ASSERT_NE(OpenWithAPreview(), nullptr);
    // Sent with the sheet's own depth. With a preview pending this opens the question on top and
    // leaves the sheet where it is.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::HERO_SHEET_Z);
    Deliver();
    EXPECT_TRUE(gm.showMenuConfirm);
    EXPECT_TRUE(gm.showMenuHeroSheet);
    Send(EventType::GAME_EVENT_CONFIRM_DISCARD_FAMILY_UPGRADE);
    Deliver(40);
    EXPECT_FALSE(gm.showMenuHeroSheet);
    // Dropping the preview needs no undo in the record, since the plus button never wrote to it:
    // the value is still 100 and both points are there.
    EXPECT_EQ(Hero()->GetAttribute(1), 100);
    EXPECT_EQ(Hero()->improvementsAvailable, 2);
}

TEST_F(HeroSheetTest, AnOuterTapDropsThePreviewAndTheNextSheetClosesWithoutAQuestion) {
    ASSERT_NE(OpenWithAPreview(), nullptr);
    // Without this the test could pass for the wrong reason: with no pending preview there would
    // be no question to leave out.
    ASSERT_TRUE(gm.willDiscardFamilyUpgradeOnClosing);
    // Past the second in which the outer layer ignores taps; then a tap beside the sheet.
    Steps(70);
    Tap(40, 540);
    Deliver(40);
    EXPECT_FALSE(gm.showMenuHeroSheet);
    EXPECT_FALSE(gm.showMenuConfirm) << "an outer tap closes without the discard question";
    EXPECT_EQ(Hero()->GetAttribute(1), 100);
    EXPECT_EQ(Hero()->improvementsAvailable, 2);

    // The daughter has nothing to spend: her sheet's exit button closes it at once.
    gm.CreateMenuHeroSheet(HeroData::HeroID::DAUGHTER);
    OpenFully(gm.menuHeroSheet);
    auto* sheet = ScreenOf<StaticOverlayMenu>(gm.menuHeroSheet);
    ASSERT_NE(sheet, nullptr);
    TapButton(ScreenOf<DefaultButton>(sheet->exitButton));
    Deliver(40);
    // The daughter's sheet follows the dad's dropped preview. Had the outer tap left the discard
    // flag set, this close would ask about a change that no longer exists.
    EXPECT_FALSE(gm.showMenuConfirm) << "nothing pending, nothing to ask";
    EXPECT_FALSE(gm.showMenuHeroSheet);
}

TEST_F(HeroSheetTest, AResetWithinADayCostsCrystalsAndIsRefusedWithoutThem) {
    // Read once, so that all the cases count their seconds back from the same moment.
    const int64_t now = GameManager::Now();
    const struct {
        int64_t secondsSinceReset;
        int crystals;
        bool resets;
        int crystalsAfter;
    } cases[] = {
        {0, 100, false, 100},  // 288 due, 100 held: refused
        {0, 300, true, 12},    // 288 paid
        {86101, 0, true, 0},   // the last 299 s of the day cost nothing
        {86401, 0, true, 0},   // a day later: free
    };
    // The cases share one hero and one player, and a reset changes both, so each round writes the
    // whole starting state again before it opens the sheet.
    for (const auto& c : cases) {
        Hero()->level = 3;
        Hero()->improvementsAvailable = 2;
        Hero()->attributes = {120, 100, 100, 100};
        // The timestamp is kept in ticks, so the seconds are converted. The prices in the table
        // fit one crystal for each full 300 s left of the day: 86400 / 300 = 288 right after a
        // reset, and 299 / 300 = 0 at 86101 s.
        Hero()->lastResetTimestamp = now - c.secondsSinceReset * PlayerData::TICKS_TO_SECOND;
        pd->crystals = c.crystals;
        ComponentHeroSheet* w = Open();
        ASSERT_NE(w, nullptr);
        // Sends the accept straight to the game, without the confirm dialog, so this test covers
        // the price and the refusal alone.
        Send(EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER, Hero(), Answer());
        Deliver(40);
        EXPECT_EQ(pd->crystals, c.crystalsAfter) << c.secondsSinceReset;
        EXPECT_EQ(Hero()->GetAttribute(0), c.resets ? 100 : 120) << c.secondsSinceReset;
        EXPECT_EQ(Hero()->improvementsAvailable, c.resets ? 6 : 2) << c.secondsSinceReset;
        EXPECT_EQ(gm.showMenuHeroSheet, !c.resets) << c.secondsSinceReset;
        // A refused reset leaves the sheet open, so it is closed here before the next case opens
        // its own.
        if (!c.resets) {
            EXPECT_FALSE(Tooltips().empty());
            Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
            Deliver(40);
        }
    }
}

TEST_F(HeroSheetTest, AResetRefusedForWantOfCrystalsLeavesTheConfirmLiveAndThenPaysOnce) {
    // Points confirmed a moment after the last reset: the next one costs 288 crystals.
    Hero()->level = 3;
    Hero()->improvementsAvailable = 2;
    // Two attributes stand above 100, so the reset button is shown and the end of the test can see
    // that both fall back.
    Hero()->attributes = {120, 110, 100, 100};
    Hero()->lastResetTimestamp = GameManager::Now();
    pd->crystals = 100;
    ComponentHeroSheet* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->resetButton->ActiveSelf());
    TapButton(w->resetButton->GetComponent<DefaultButton>());
    Deliver();
    OpenFully(gm.menuConfirm);
    auto* dialog = ScreenOf<MenuConfirm>(gm.menuConfirm);
    ASSERT_NE(dialog, nullptr);
    auto* panel = ScreenOf<MenuComponentConfirm>(dialog->confirmPanel);
    ASSERT_NE(panel, nullptr);
    auto* row = ScreenOf<ComponentFullButton>(panel->buttonComponent);
    ASSERT_NE(row, nullptr);
    // The rectangle is taken once and used for all three presses, which relies on the dialog
    // staying open and in place between them.
    const engine::Rect accept = RectOf(row->button.at(0)->GetComponent<DefaultButton>());
    const std::string refused = lm->GetText("RESET_CHARACTER_NOT_ENOUGH_CRYSTALS");
    // Counts by headline, so other tooltips that may be up, such as the long-press reminder, are
    // not taken for a refusal.
    const auto refusals = [&] {
        int n = 0;
        for (const InfoTouchText* t : Tooltips()) n += t->headline == refused ? 1 : 0;
        return n;
    };
    // The accept is the long-pressed kind.
    const auto holdAccept = [&] {
        HoldDown(accept.x + accept.w / 2, accept.y + accept.h / 2, 200);
        Lift(accept.x + accept.w / 2, accept.y + accept.h / 2);
        Deliver();
    };

    // Twice, because the dialog otherwise answers a single time: a refusal must make its accept
    // live again, and not just after the first one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        holdAccept();
        EXPECT_EQ(refusals(), 1) << "each refused accept says why";
        EXPECT_TRUE(gm.showMenuConfirm);
        EXPECT_TRUE(gm.showMenuHeroSheet);
        EXPECT_EQ(pd->crystals, 100);
        EXPECT_EQ(Hero()->GetAttribute(0), 120);
        EXPECT_EQ(Hero()->improvementsAvailable, 2);
        // The tooltip times out before the player tries again.
        Steps(240);
        // The old tooltip must be gone, or the next round would count it along with its own and
        // find two.
        ASSERT_EQ(refusals(), 0);
    }

    // Crystals bought meanwhile: the same dialog's accept now resets, once.
    pd->AddCrystals(200);
    // 100 crystals and the 200 added make 300, which covers the 288 due and leaves the 12 expected
    // below.
    holdAccept();
    Deliver(40);
    EXPECT_EQ(refusals(), 0);
    EXPECT_EQ(pd->crystals, 12);
    EXPECT_EQ(Hero()->GetAttribute(0), 100);
    EXPECT_EQ(Hero()->GetAttribute(1), 100);
    // The 6 is not the old points plus what the attributes held: the test above expects 6 as well
    // with just one attribute raised. Both heroes are at level 3.
    EXPECT_EQ(Hero()->improvementsAvailable, 6);
    // Two refused accepts and the paid one. A press that sent the event twice would show here even
    // if the crystals came out right.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_CHARACTER), 3);
    EXPECT_FALSE(gm.showMenuConfirm);
    EXPECT_FALSE(gm.showMenuHeroSheet);
}

}  // namespace

// --- the equip dialog ---

#include "screens/family/ItemCraftingEquip.h"
#include "screens/family/MenuComponentEquip.h"
#include "screens/family/MenuEquip.h"

namespace {

// The result is an index: 0 the daughter, 1 the dad, 2 the mom, and 3, one past the heroes, for
// nobody. A carrier takes precedence over free slots.
TEST(MenuComponentEquipRulesTest, TheCarrierElseTheFirstFreeHeroElseNobodyStartsSelected) {
    CraftingData armour;
    armour.category = CraftingData::Category::ARMOR;
    std::vector<HeroUpgradeData> heroes(3);
    const struct {
        HeroData::HeroID carrier;
        std::array<int, 3> armourIDs;
        int expected;
    } cases[] = {
        {HeroData::HeroID::DAD, {0, 5, 0}, 1},   // carried by the dad, though the daughter is free
        {HeroData::HeroID::NONE, {3, 0, 0}, 1},  // the daughter's slot taken, the dad's free
        {HeroData::HeroID::NONE, {3, 4, 6}, 3},  // every slot taken: nobody
        {HeroData::HeroID::NONE, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        armour.currentUser = c.carrier;
        // An ID of 0 means a free armour slot; any other number stands for an armour that the hero
        // already wears.
        for (size_t i = 0; i < 3; ++i) heroes[i].armorImprovementSelectedID = c.armourIDs[i];
        EXPECT_EQ(MenuComponentEquip::InitialSelection(armour, heroes), c.expected);
    }
}

// The item and the other armour compete for the same slot, so giving one to a hero has to push out
// the other.
class EquipDialogTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Listen();
        gm.craftingManager->UpdateUnlocks(200);
        // Both pointers lead to the crafting manager's own objects, so a test reads the outcome of
        // an equip from them directly. The fixture does not own them.
        item = gm.craftingManager->GetCraftingByType(CraftingData::CraftingType::ARMOR_PHYSICAL);
        other = gm.craftingManager->GetCraftingByType(CraftingData::CraftingType::ARMOR_PLASMA);
        item->level = other->level = 1;
    }
    MenuComponentEquip* Open() {
        gm.CreateMenuEquip(item, true);
        OpenFully(gm.menuEquip);
        auto* d = ScreenOf<MenuEquip>(gm.menuEquip);
        // The column has to be checked for content before its first entry is used; null tells the
        // test that the dialog did not come up.
        if (!d || d->componentList[0].empty()) return nullptr;
        return d->componentList[0][0].component->GetComponent<MenuComponentEquip>();
    }
    CraftingData* item = nullptr;
    CraftingData* other = nullptr;
};

TEST_F(EquipDialogTest, ChoosingTheMomAndEquippingMovesTheItemAndClosesBothDialogs) {
    // Done before the dialog opens, so that the mom's card is built with her armour on it and her
    // slot is taken when the new item arrives.
    gm.craftingManager->AssignItem(*other, HeroData::HeroID::MOM, pd->heroUpgradeData);
    MenuComponentEquip* p = Open();
    ASSERT_NE(p, nullptr);
    // Three heroes and a fourth card for nobody, in the order of the hero IDs.
    ASSERT_EQ(p->itemCraftingEquipList.size(), 4u);
    // The item has no carrier and the daughter's slot is free, so the first-free rule picks index
    // 0.
    EXPECT_EQ(p->currentlySelected, HeroData::HeroID::DAUGHTER);
    // The mom's card shows what she already carries.
    EXPECT_NE(p->itemCraftingEquipList[2]->equipIcon.Get(), nullptr);
    EXPECT_EQ(p->itemCraftingEquipList[1]->equipIcon.Get(), nullptr);

    // The click handler is called with the card's object, as the card itself would be found by a
    // tap. Selecting one card must release the one selected before.
    p->OnObjectClicked(&p->itemCraftingEquipList[2]->Object());
    EXPECT_EQ(p->currentlySelected, HeroData::HeroID::MOM);
    EXPECT_TRUE(p->itemCraftingEquipList[2]->selected);
    EXPECT_FALSE(p->itemCraftingEquipList[0]->selected);

    // The event carries no hero, so who gets the item is taken from the dialog's current
    // selection.
    Send(EventType::GAME_EVENT_EQUIP_ITEM, true);
    Deliver();
    EXPECT_EQ(item->currentUser, HeroData::HeroID::MOM);
    EXPECT_EQ(other->currentUser, HeroData::HeroID::NONE);
    // Three places have to agree after the move: the item names the mom, her record names the
    // item, and the armour she wore names nobody.
    EXPECT_EQ(pd->GetHeroUpgradeData(HeroData::HeroID::MOM)->armorImprovementSelectedID, item->uniqueID);
    // The order counts as well as the depths: the equip dialog is told to close first, then the
    // one at the drone upgrade's depth.
    const std::vector<float> depths = recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
    EXPECT_EQ(depths, (std::vector<float>{InputControlManager::MENU_EQUIP_Z,
                                          InputControlManager::MENU_DRONE_UPGRADE_Z}));
    Deliver(40);
    EXPECT_FALSE(gm.showMenuEquip);
}

}  // namespace
