// The workshop of the weapons building and the drone and crafting dialog: which cards the workshop
// box holds and what they show, the material counters, and the dialog's looks, purchases, equip
// buttons and browsing by the item's state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameTexts.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/InfoTouchText.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/ComponentCraftingMats.h"
#include "screens/family/ItemDroneUpgrade.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"
#include "screens/family/MenuComponentCraftingMats.h"
#include "screens/family/MenuComponentDroneUpgrade.h"
#include "screens/family/MenuWeapons.h"
#include "screens/family/UpgradeParts.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using screentest::EventType;
using Attr = DroneUpgradeData::Attributes;
using Type = CraftingData::CraftingType;
using Currency = PlayerData::Currency;

std::string T(const char* key) { return GameTexts::GetText(key); }

// Reads the state through the whole parent chain, so a part whose parent is switched off counts as
// not active, and so does a handle whose object is gone. A false result therefore does not prove
// that the object exists.
bool Active(const engine::ObjectHandle& h) {
    const engine::SceneObject* o = h.Get();
    return o && o->ActiveInHierarchy();
}

// A button counts as enabled when its currency is CONDITIONAL_ALWAYS_ENABLED. A button that was
// not made gives false too, so tests that expect a disabled button rely on a separate check, such
// as hasEquipButton, to know that it is there.
bool Enabled(const familywidgets::BarButton& b) {
    const PurchaseDefaultButton* p = b.Get();
    return p && p->currency == Currency::CONDITIONAL_ALWAYS_ENABLED;
}

// The variation a two-look sprite shows: 0 or 1, -1 for neither.
int VariationOf(const engine::ObjectHandle& h) {
    // Each step of the chain from object to toggle to renderer may be null, and any gap ends in -1
    // instead of a crash. The result is the index of the toggle's sprite that the renderer holds
    // right now.
    const engine::SceneObject* o = h.Get();
    const auto* t = o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
    const engine::SpriteRenderer* r = t ? t->spriteRenderer.Get() : nullptr;
    if (!r) return -1;
    for (size_t i = 0; i < t->sprites.size(); ++i)
        if (r->sprite == t->sprites[i]) return static_cast<int>(i);
    return -1;
}

// --- which cards the workshop box holds ---

TEST(WorkshopCardsTest, AttributesThenUnlockedItemsThenTheNextLockedOneAsTeaser) {
    // Works on the static table alone, without a game. With 25 stars the thresholds 1, 10 and 20
    // are met, which gives items 1, 2 and 6, and the nearest threshold above is the decoy's 30, so
    // item 3 is the teaser: 3 attributes + 3 items + 1 teaser = 7 cards. With 180 stars nothing is
    // left to tease and the count is 3 + 15 = 18.
    std::vector<CraftingData> list;
    CraftingManager::FillCraftingList(list);
    // First star requirements: turret 1, bomb 10, range 20, decoy 30, ..., medipack 180.
    const struct {
        int stars;
        size_t attributes;
        std::vector<int> items;
        int teaser;  // 0: none
    } cases[] = {
        {0, 2, {}, 1},         {1, 2, {1}, 2},
        {2, 3, {1}, 2},  // the sensor from the second star on
        {25, 3, {1, 2, 6}, 3}, {180, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        const MenuComponentDroneUpgrade::Cards cards = MenuComponentDroneUpgrade::ChooseCards(c.stars, list);
        ASSERT_EQ(cards.attributes.size(), c.attributes);
        EXPECT_EQ(cards.attributes[0], Attr::WEAPON);
        EXPECT_EQ(cards.attributes[1], Attr::POWER);
        if (c.attributes == 3) {
            EXPECT_EQ(cards.attributes[2], Attr::SENSOR);
        }
        std::vector<int> ids;
        for (const CraftingData* cd : cards.items) ids.push_back(cd->uniqueID);
        EXPECT_EQ(ids, c.items);
        // A null teaser is mapped to 0, which no item of the table rows uses as its id, so one
        // column can express both "this item" and "none".
        EXPECT_EQ(cards.teaser ? cards.teaser->uniqueID : 0, c.teaser);
        EXPECT_EQ(cards.Count(), static_cast<int>(c.attributes + c.items.size()) + (c.teaser ? 1 : 0));
    }
}

// Item 11 is set to 30 stars to tie with item 3. Since 25 stars unlock neither, the choice between
// them rests on list order alone, and a later item must need strictly fewer stars to replace an
// earlier one.
TEST(WorkshopCardsTest, TheFirstOfTwoEquallyNearItemsIsTheTeaserAndUndefinedItemsAreLeftOut) {
    std::vector<CraftingData> list;
    CraftingManager::FillCraftingList(list);
    // The physical armour (later in the list) needs as many stars as the decoy.
    for (CraftingData& cd : list)
        if (cd.uniqueID == 11) cd.baseStarRequirement = 30;
    CraftingData unknown;
    unknown.uniqueID = 40;  // a saved item the table does not define
    list.push_back(unknown);
    const MenuComponentDroneUpgrade::Cards cards = MenuComponentDroneUpgrade::ChooseCards(25, list);
    ASSERT_NE(cards.teaser, nullptr);
    EXPECT_EQ(cards.teaser->uniqueID, 3);
    // Items 1, 2 and 6 again. If the undefined item 40 were taken as unlocked there would be four.
    EXPECT_EQ(cards.items.size(), 3u);
}

class WorkshopTest : public screentest::ScreenTest {
protected:
    // Returns the manager's own entry, not a copy. Tests change its level directly and expect open
    // cards to follow, and they compare a card's craftingData with this pointer by identity.
    CraftingData* Item(Type t) { return gm.craftingManager->GetCraftingByType(t); }
    // The star total and the unlock flags are separate state: changing the total alone would leave
    // the items' flags as they were. Call this before making a card or opening a screen, because
    // the choice of cards depends on it.
    void SetStars(int stars) {
        pd->totalStarsCollected = stars;
        gm.craftingManager->UpdateUnlocks(stars);
    }
    // The four stocks live in two places, alien tech in the player's drone data and the three
    // materials in the crafting manager. Leaving out the last two arguments empties the rare and
    // legendary stocks; it does not keep their old values.
    void SetStocks(int tech, int normal, int rare = 0, int legendary = 0) {
        pd->droneUpgradeData.alienTechAvailable = tech;
        gm.craftingManager->normalCraftingMatsAvailable = normal;
        gm.craftingManager->rareCraftingMatsAvailable = rare;
        gm.craftingManager->legendaryCraftingMatsAvailable = legendary;
    }

    // Opens the building the way the game does and runs one frame before looking the screen up.
    // The result, and each card found through it, may be used only while that screen stays open.
    // Tests that tap a card run more frames first.
    MenuWeapons* OpenWeapons() {
        gm.CreateMenuWeapons(WorldMapSelectable::SelectableType::WEAPON_SHOP);
        Step();
        return ScreenOf<MenuWeapons>(gm.menuWeapons);
    }
    template <class T>
    static T* Find(MenuWeapons& m) {
        // Takes the first match among the screen's children, or null if there is none. That is
        // enough for the parts looked up here, the counters' row and the workshop box, of which a
        // test wants a single one.
        std::vector<T*> out;
        m.Object().GetComponentsInChildren(out);
        return out.empty() ? nullptr : out[0];
    }
    // The workshop box's cards in slot order.
    static std::vector<ItemDroneUpgrade*> Cards(MenuWeapons& m) {
        // Walks the grid until GetItem gives null, so a gap would end the list early. Without a
        // box the list is empty, and the callers' size check reports it. An entry without an
        // ItemDroneUpgrade is skipped, so an index here matches the slot only while the grid holds
        // nothing but such cards.
        std::vector<ItemDroneUpgrade*> out;
        auto* box = Find<MenuComponentDroneUpgrade>(m);
        ComponentBaseItemList* grid = box ? box->itemListComponent.Get() : nullptr;
        for (int i = 0; grid && grid->GetItem(i); ++i)
            if (auto* c = grid->GetItem(i)->GetComponent<ItemDroneUpgrade>()) out.push_back(c);
        return out;
    }
    // A lone card, as the box makes it.
    ItemDroneUpgrade* MakeCard(Attr ad, CraftingData* cd) {
        // Pass either an attribute with a null item, or Attr::NONE with an item. The check is an
        // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value;
        // the caller has to assert on the returned pointer.
        auto* card = PrefabFactory::CreateWith<ItemDroneUpgrade>(PrefabFactory::ITEM_DRONE_UPGRADE);
        EXPECT_NE(card, nullptr);
        if (card) card->Create(ad, cd, 320, 213, kScreenZ, 1);
        return card;
    }

    // The dialog, opened as a workshop card opens it, with its panel and card.
    ComponentBuyDroneUpgrade* OpenDialog(Attr ad, CraftingData* cd,
                                         HeroData::HeroID from = HeroData::HeroID::NONE) {
        // The origin decides which event opens the dialog. From a card it carries attribute and
        // item; from a hero's slot it carries item and hero, and ad is not used. Tests that open
        // it from a hero set gm.showMenuFamily first. The result is null if no dialog panel came
        // up.
        if (from == HeroData::HeroID::NONE)
            Send(EventType::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CARD, ad, cd);
        else
            Send(EventType::GAME_EVENT_SHOW_CRAFTING_MENU_FROM_CHARACTER, cd, from);
        Deliver();
        OpenFully(gm.menuDroneUpgrade);
        panel_ = DialogPanel();
        return panel_ ? panel_->card.Get() : nullptr;
    }
    // Looks the panel up afresh as the first entry of the dialog's column 0, and gives null when
    // the dialog is closed or empty. Use this instead of panel_ when the dialog was opened by a
    // tap, since a tap does not go through OpenDialog.
    MenuComponentBuyDroneUpgrade* DialogPanel() {
        auto* d = ScreenOf<MenuBuyDroneUpgrade>(gm.menuDroneUpgrade);
        if (!d || d->componentList[0].empty()) return nullptr;
        return d->componentList[0][0].component->GetComponent<MenuComponentBuyDroneUpgrade>();
    }
    // The number of cost entries the card shows.
    static int CostsShown(const ComponentBuyDroneUpgrade& c) {
        int n = 0;
        // An entry counts when both its price and its icon are visible, so one that shows just
        // half of the pair lowers the number and fails the test.
        for (size_t i = 0; i < 4; ++i) n += Active(c.costPriceText[i]) && Active(c.costIcon[i]) ? 1 : 0;
        return n;
    }
    // Runs the level-up animation to a seconds.
    void RunFor(float seconds) { Steps(static_cast<int>(seconds / kDt + 0.5f)); }

    // Set by OpenDialog and not cleared on closing, so it is valid only until the dialog it came
    // from closes. Stepping with the arrows keeps the same panel, which lets a test read its new
    // item through this pointer.
    MenuComponentBuyDroneUpgrade* panel_ = nullptr;
};

// --- the workshop box ---

TEST_F(WorkshopTest, TheWeaponsBuildingsLeftColumnHoldsCountersCardsAndPicture) {
    // Two stars are the smallest total that shows the sensor. They also unlock the turret (1 star)
    // but not the bomb (10), which makes 3 attributes + 1 item + 1 teaser = 5 cards.
    SetStars(2);
    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->componentList[0].size(), 3u);
    EXPECT_NE(m->componentList[0][0].component->GetComponent<MenuComponentCraftingMats>(), nullptr);
    EXPECT_NE(m->componentList[0][1].component->GetComponent<MenuComponentDroneUpgrade>(), nullptr);
    const std::vector<ItemDroneUpgrade*> cards = Cards(*m);
    // Collector, battery, sensor, the turret, and the bomb as the teaser.
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0]->dAtt, Attr::WEAPON);
    EXPECT_EQ(cards[1]->dAtt, Attr::POWER);
    EXPECT_EQ(cards[2]->dAtt, Attr::SENSOR);
    EXPECT_EQ(cards[3]->craftingData, Item(Type::HELPER_AUTO_TURRET));
    EXPECT_EQ(cards[4]->craftingData, Item(Type::HELPER_TIME_BOMB));
    // Attribute cards show their level from 1 and their value.
    EXPECT_EQ(TextOf(cards[0]->levelText), "1");
    // Attribute levels are stored from 0 but shown from 1, so the stored level 0 reads "1" while
    // its value is still looked up with 0.
    EXPECT_EQ(TextOf(cards[0]->droneUpgradeText), pd->droneUpgradeData.GetValueString(Attr::WEAPON, 0));
    // The turret is unlocked but never crafted: no plate, no number. The teaser shows its lock.
    EXPECT_TRUE(cards[3]->hasLevelText);
    EXPECT_FALSE(Active(cards[3]->levelIcon));
    EXPECT_EQ(cards[3]->levelLocked.Get(), nullptr);
    // A locked card differs in its parts and not just in what is visible: it has no number object
    // at all, and its plate is shown to carry the lock. An unlocked item at level 0 is the
    // reverse, with a number part that exists behind a hidden plate.
    EXPECT_FALSE(cards[4]->hasLevelText);
    EXPECT_TRUE(Active(cards[4]->levelLocked));
    EXPECT_TRUE(Active(cards[4]->levelIcon));
    EXPECT_EQ(cards[4]->levelText.Get(), nullptr);
}

// Two separate conditions are at work. On creation the badge is made if the tech reaches the level
// number; each frame its size then follows whether the tech reaches the price. At level 3 with
// price 5, a stock of 2 makes no badge, 3 makes one that stays at scale 0, and 5 grows it to 0.5.
TEST_F(WorkshopTest, AnAttributeCardsBadgeIsMadeByTheLevelNumberAndShowsByThePrice) {
    // Prices: level 0 costs 1, level 3 costs 5.
    const struct {
        int tech, level;
        bool made;
        float scale;
    } cases[] = {
        {0, 0, true, 0},     // made (0 >= 0) but not affordable: it stays at 0
        {3, 3, true, 0},     // the level number reached, the price not
        {5, 3, true, 0.5f},  // the price reached
        {2, 3, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tech << " tech, level " << c.level);
        // Stock and level have to be in place before the card is made, because whether a badge
        // exists is settled at that moment and not looked at again.
        pd->droneUpgradeData.alienTechAvailable = c.tech;
        pd->droneUpgradeData.SetAttribute(Attr::POWER, c.level);
        ItemDroneUpgrade* card = MakeCard(Attr::POWER, nullptr);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->hasUpgradeBadge, c.made);
        EXPECT_EQ(card->upgradeBadge.Get() != nullptr, c.made);
        Steps(12);
        // Where no badge was made the handle gives null, so its scale must not be read.
        if (c.made) {
            EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, c.scale);
        }
        // A later gain grows a badge that exists, and never makes one.
        pd->droneUpgradeData.alienTechAvailable = 100;
        // Twelve frames are enough for the badge to reach its final scale, which is why exact
        // values can be compared afterwards. With 100 tech the price 5 is covered in every row, so
        // what still differs is whether a badge was made at the start.
        Steps(12);
        if (c.made) {
            EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, 0.5f);
        }
        EXPECT_EQ(card->upgradeBadge.Get() != nullptr, c.made);
    }
}

// One card is kept through the whole test while the item behind it changes, to show that the card
// reads level, carrier and costs every frame and needs no event or rebuild.
TEST_F(WorkshopTest, AnItemCardFollowsItsLevelCarrierAndCosts) {
    // The star requirement rises with the level: 12 stars unlock the bomb but do not allow its
    // third level. Forty stars keep the badge from being held back by stars when the test is about
    // the stocks.
    SetStars(40);
    CraftingData* bomb = Item(Type::HELPER_TIME_BOMB);
    SetStocks(1000, 1000, 1000, 1000);
    ItemDroneUpgrade* card = MakeCard(Attr::NONE, bomb);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->hasUpgradeBadge);
    EXPECT_FALSE(Active(card->equipOverlay));
    EXPECT_FALSE(Active(card->equipMember));
    EXPECT_FALSE(Active(card->levelIcon));

    // The level is written straight into the shared item, without a purchase. The carrier goes
    // through AssignItem, which also has to update the hero's side of the link in heroUpgradeData.
    bomb->level = 1;
    gm.craftingManager->AssignItem(*bomb, HeroData::HeroID::MOM, pd->heroUpgradeData);
    Steps(12);
    EXPECT_TRUE(Active(card->levelIcon));
    EXPECT_EQ(TextOf(card->levelText), "1");
    EXPECT_EQ(TextOf(card->droneUpgradeText), bomb->GetPrimaryValueString());
    EXPECT_TRUE(Active(card->equipOverlay));
    EXPECT_TRUE(Active(card->equipMember));
    // The plate has two looks: variation 1 while somebody carries the item and 0 otherwise, as the
    // check after taking it away shows.
    EXPECT_EQ(VariationOf(card->levelIcon), 1);
    EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, 0.5f);

    // Short of normal materials, then at the top level: the badge shrinks away.
    gm.craftingManager->normalCraftingMatsAvailable = 0;
    Steps(12);
    // The other three stocks still hold 1000, so a single uncovered cost is enough to take the
    // badge away.
    EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, 0.0f);
    SetStocks(100000, 100000, 100000, 100000);
    Steps(12);
    EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, 0.5f);
    // The stocks stay full here, so it is not a shortage of material that removes the badge at the
    // top level.
    bomb->level = CraftingData::MAX_LEVEL;
    Steps(12);
    EXPECT_FLOAT_EQ(card->upgradeBadge.Get()->transform.localScale.x, 0.0f);

    // Assigning to NONE is how an item is taken off its carrier. One frame is enough for the
    // overlay and the plate, which switch at once, unlike the badge with its animated scale.
    gm.craftingManager->AssignItem(*bomb, HeroData::HeroID::NONE, pd->heroUpgradeData);
    Step();
    EXPECT_FALSE(Active(card->equipOverlay));
    EXPECT_EQ(VariationOf(card->levelIcon), 0);
}

// Goes through real taps on the open building, for one attribute card and one item card. The badge
// flag is set before the screen opens, so that finding it cleared afterwards can be put down to
// the tap.
TEST_F(WorkshopTest, ATappedCardOpensTheDialogForItsAttributeOrItemAndClearsTheBadge) {
    Listen();
    SetStars(2);
    pd->droneUpgradeData.showUpgradeBadge[static_cast<size_t>(Attr::SENSOR)] = true;
    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    Steps(30);
    const std::vector<ItemDroneUpgrade*> cards = Cards(*m);
    ASSERT_EQ(cards.size(), 5u);
    // The sensor's card, then (after the dialog closed) the teaser.
    TapButton(UpgradeParts::ButtonOf(cards[2]->droneButton));
    Deliver();
    ASSERT_TRUE(gm.showMenuDroneUpgrade);
    ComponentBuyDroneUpgrade* card = DialogPanel() ? DialogPanel()->card.Get() : nullptr;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->dAtt, Attr::SENSOR);
    // Attribute and item exclude each other: a dialog opened for an attribute must carry no item,
    // since the null item is what tells drone mode from crafting mode.
    EXPECT_EQ(card->craftingData, nullptr);
    EXPECT_FALSE(pd->droneUpgradeData.showUpgradeBadge[static_cast<size_t>(Attr::SENSOR)]);

    // The close request names the depth of the dialog, so the weapons building beneath it stays
    // open and the cards collected earlier can still be tapped. The frames that follow let the
    // closing finish; the flag is checked before the next tap.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, InputControlManager::MENU_DRONE_UPGRADE_Z);
    Deliver(40);
    ASSERT_FALSE(gm.showMenuDroneUpgrade);
    TapButton(UpgradeParts::ButtonOf(cards[4]->droneButton));
    Deliver();
    card = DialogPanel() ? DialogPanel()->card.Get() : nullptr;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->craftingData, Item(Type::HELPER_TIME_BOMB));
}

// Covers who gets a hand: the turret's card and the turret's dialog, not the bomb's. Unlike a
// weapon card, which settles this when it is made, a workshop card also reacts to a quest that
// starts later, so both cards are made before the quest is set.
TEST_F(WorkshopTest, DuringTheTurretQuestTheHandPointsAtTheTurretsCardAndTheDialogsButtons) {
    Listen();
    SetStars(12);
    CraftingData* turret = Item(Type::HELPER_AUTO_TURRET);
    ItemDroneUpgrade* turretCard = MakeCard(Attr::NONE, turret);
    ItemDroneUpgrade* bombCard = MakeCard(Attr::NONE, Item(Type::HELPER_TIME_BOMB));
    ASSERT_TRUE(turretCard && bombCard);
    Step();
    EXPECT_FALSE(turretCard->hasTutorialPointer);
    // The quest starts while the screen is open: the hand comes with the next frame.
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET;
    Step();
    EXPECT_TRUE(turretCard->hasTutorialPointer);
    EXPECT_NE(turretCard->tutorialPointer.Get(), nullptr);
    EXPECT_FALSE(bombCard->hasTutorialPointer);
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, turret);
    ASSERT_NE(card, nullptr);
    // Both hands exist from the opening on, although the turret is not crafted yet. Which of them
    // is visible is a separate matter, decided by their fade.
    EXPECT_NE(card->tutorialPointerCraft.Get(), nullptr);
    EXPECT_NE(card->tutorialPointerEquip.Get(), nullptr);
    // Another item's dialog during the quest has none.
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Deliver(40);
    card = OpenDialog(Attr::NONE, Item(Type::HELPER_TIME_BOMB));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->tutorialPointerCraft.IsValid());
    EXPECT_FALSE(card->tutorialPointerEquip.IsValid());
}

// Checks the lifetime of the hands. Each is a child of the button it points at, so it has to
// disappear when the button is rebuilt or the screen closes; a hand left behind would point at
// nothing.
TEST_F(WorkshopTest, TheTurretsHandsGoWithTheirButtonsAndScreens) {
    Listen();
    SetStars(12);
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_CRAFT_TURRET;
    CraftingData* turret = Item(Type::HELPER_AUTO_TURRET);
    // From the daughter's slot the arrows step to the bomb and back: the rebuilt buttons take the
    // hands with them, and the turret's rebuild makes new ones.
    gm.showMenuFamily = true;
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, turret, HeroData::HeroID::DAUGHTER);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->hasUpDownControl);
    // The handles are copied because the card overwrites its own fields on a rebuild. The copies
    // keep naming the first pair, and turn invalid once those objects are destroyed.
    const engine::ObjectHandle firstBuy = card->tutorialPointerCraft, firstEquip = card->tutorialPointerEquip;
    ASSERT_TRUE(firstBuy.IsValid() && firstEquip.IsValid());
    TapButton(card->upButton.Get());
    Deliver();
    ASSERT_EQ(card->craftingData, Item(Type::HELPER_TIME_BOMB));
    EXPECT_FALSE(firstBuy.IsValid());
    EXPECT_FALSE(firstEquip.IsValid());
    EXPECT_FALSE(card->tutorialPointerCraft.IsValid());
    TapButton(card->downButton.Get());
    Deliver();
    ASSERT_EQ(card->craftingData, turret);
    ASSERT_TRUE(card->tutorialPointerCraft.IsValid());
    // Being parented to the new button is what ties the new hand's life to it, so this has to hold
    // after each rebuild and not just after the first opening.
    EXPECT_EQ(card->tutorialPointerCraft->Parent(), card->upgradeButton.object.Get());
    EXPECT_EQ(card->tutorialPointerEquip->Parent(), card->equipButton.object.Get());
    const engine::ObjectHandle buy = card->tutorialPointerCraft;
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Deliver(40);
    ASSERT_FALSE(gm.showMenuDroneUpgrade);
    EXPECT_FALSE(buy.IsValid()) << "the dialog's hands go with it";
    // The flag was set by hand and no family screen was opened, so it has to be reset by hand
    // before the test goes on to another screen.
    gm.showMenuFamily = false;

    // The workshop card's hand goes with the weapons building's screen.
    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    Steps(2);
    // Just the handle is kept from the loop. The card pointers end with the screen, while a handle
    // can still be asked afterwards whether its object lives.
    engine::ObjectHandle hand;
    for (ItemDroneUpgrade* c : Cards(*m))
        if (c->craftingData == turret) hand = c->tutorialPointer;
    ASSERT_TRUE(hand.IsValid());
    Send(EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START);
    Deliver(40);
    ASSERT_FALSE(gm.showMenuWeapons);
    EXPECT_FALSE(hand.IsValid());
}

// The turret quest's hands on the real workshop and dialog: which are made, and which show.
struct TurretHandCase {
    // Becomes the last part of the test's name through the generator at the end of the suite, so
    // it has to be unique and made of letters and digits, as gtest requires.
    const char* name;
    TutorialData::TutorialQuest quest;
    // The quest's step. At 0 the hands may show; at 1, after the turret was equipped, the quest is
    // still the current one and the hands are still made, but they stay hidden.
    int progress;
    int turretLevel;
    // What is open over the dialog: nothing, the purchase confirm, the equip dialog.
    enum class Over { NOTHING, CONFIRM, EQUIP } over;
    // Whether the hand objects exist at all, which depends on the quest alone. When this is false
    // the three visibility columns are not looked at.
    bool made;
    // Visible after the fade: the card's hand (before the dialog opens), the buy and equip hands.
    bool card, buy, assign;
};

class TurretHandTest : public WorkshopTest, public testing::WithParamInterface<TurretHandCase> {
protected:
    // Shown and Hidden are two checks rather than one and its negation: a hand halfway through its
    // fade satisfies neither, and a hand that does not exist fails both. A row that expects
    // "hidden" therefore cannot pass because the hand was never made.
    static bool Shown(const engine::ObjectHandle& h) {
        const engine::SceneObject* o = h.Get();
        const TutorialPointer* p = o ? o->GetComponent<TutorialPointer>() : nullptr;
        EXPECT_NE(p, nullptr) << "no hand";
        return p && p->arrowStatus > 0.99f;
    }
    static bool Hidden(const engine::ObjectHandle& h) {
        const engine::SceneObject* o = h.Get();
        const TutorialPointer* p = o ? o->GetComponent<TutorialPointer>() : nullptr;
        EXPECT_NE(p, nullptr) << "no hand";
        return p && p->arrowStatus < 0.01f;
    }
};

// Follows a player's path: open the building, look at the card's hand, tap the card, optionally
// open a popup from the dialog, then look at the dialog's hands. The item's level, the quest and
// its progress are set before the screen opens. The full stocks make sure that the buy button can
// be tapped.
TEST_P(TurretHandTest, OnTheWorkshopAndItsDialog) {
    const TurretHandCase& c = GetParam();
    using Over = TurretHandCase::Over;
    Listen();
    SetStars(12);
    SetStocks(100000, 100000, 100000, 100000);
    CraftingData* turret = Item(Type::HELPER_AUTO_TURRET);
    turret->level = c.turretLevel;
    gm.tutorialManager->currentTutorialQuest = c.quest;
    gm.tutorialManager->tutorialQuestProgress = c.progress;

    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    ItemDroneUpgrade* turretCard = nullptr;
    for (ItemDroneUpgrade* card : Cards(*m))
        if (card->craftingData == turret) turretCard = card;
    ASSERT_NE(turretCard, nullptr);
    // Gives the fade time to finish, since the checks accept a hand only near either end of it.
    // The same wait follows after the dialog and its popup have opened.
    Steps(30);
    ASSERT_EQ(turretCard->tutorialPointer.IsValid(), c.made);
    if (c.made) {
        EXPECT_EQ(turretCard->tutorialPointer->Parent(), turretCard->droneButton.Get());
        EXPECT_EQ(turretCard->tutorialPointer->GetComponent<TutorialPointer>()->pointerLocation,
                  TutorialPointer::PointerLocation::CRAFTING_INFO);
        EXPECT_TRUE(c.card ? Shown(turretCard->tutorialPointer) : Hidden(turretCard->tutorialPointer));
    }

    // The card's tap opens the dialog, over which the card's hand fades.
    TapButton(UpgradeParts::ButtonOf(turretCard->droneButton));
    Deliver();
    OpenFully(gm.menuDroneUpgrade);
    MenuComponentBuyDroneUpgrade* panel = DialogPanel();
    ComponentBuyDroneUpgrade* dialog = panel ? panel->card.Get() : nullptr;
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->craftingData, turret);
    // The popup is opened with the dialog's own button, so the row has to fit it: the confirm is
    // used at level 0, the equip dialog at level 1, because the equip button stays disabled until
    // the item has been crafted once.
    if (c.over == Over::CONFIRM) {
        TapButton(dialog->upgradeButton.Get());
        Deliver();
        ASSERT_TRUE(gm.showMenuConfirm);
    } else if (c.over == Over::EQUIP) {
        TapButton(dialog->equipButton.Get());
        Deliver();
        ASSERT_TRUE(gm.showMenuEquip);
    }
    Steps(30);
    if (c.made) {
        EXPECT_TRUE(Hidden(turretCard->tutorialPointer)) << "the dialog is open";
    }
    ASSERT_EQ(dialog->tutorialPointerCraft.IsValid(), c.made);
    ASSERT_EQ(dialog->tutorialPointerEquip.IsValid(), c.made);
    // Without the quest the handles are invalid, and the lines below would follow null objects.
    if (!c.made) return;
    EXPECT_EQ(dialog->tutorialPointerCraft->Parent(), dialog->upgradeButton.object.Get());
    EXPECT_EQ(dialog->tutorialPointerEquip->Parent(), dialog->equipButton.object.Get());
    // Beside the buttons, pointing in at them: the buy button's from its right, the equip
    // button's from its left (below them a tall card leaves no room on the screen).
    const TutorialPointer* buyHand = dialog->tutorialPointerCraft->GetComponent<TutorialPointer>();
    const TutorialPointer* equipHand = dialog->tutorialPointerEquip->GetComponent<TutorialPointer>();
    // The positions are relative to the button that holds the hand. An x beyond half of the width
    // left after the spacer lies to the right of the buy button, and a negative x lies to the left
    // of the equip button. Rotation 180 turns the first hand to point back to the left, while 0
    // leaves the second pointing right.
    EXPECT_FLOAT_EQ(buyHand->rotation, 180);
    EXPECT_GT(buyHand->Object().transform.localPosition.x, (dialog->width - dialog->spacer) / 2);
    EXPECT_FLOAT_EQ(equipHand->rotation, 0);
    EXPECT_LT(equipHand->Object().transform.localPosition.x, 0);
    EXPECT_TRUE(c.buy ? Shown(dialog->tutorialPointerCraft) : Hidden(dialog->tutorialPointerCraft));
    EXPECT_TRUE(c.assign ? Shown(dialog->tutorialPointerEquip) : Hidden(dialog->tutorialPointerEquip));
}

using TQ = TutorialData::TutorialQuest;
using Over = TurretHandCase::Over;
// At step 0 the turret's level picks the hand: level 0 shows the one at the buy button, level 1
// the one at the equip button, and a popup over the dialog hides both. The card column stays true
// in the popup rows because that hand is checked before the dialog opens.
INSTANTIATE_TEST_SUITE_P(TurretQuest, TurretHandTest,
                         testing::Values(TurretHandCase{"NothingCrafted", TQ::TUTORIAL_QUEST_CRAFT_TURRET, 0,
                                                        0, Over::NOTHING, true, true, true, false},
                                         TurretHandCase{"TheConfirmIsUp", TQ::TUTORIAL_QUEST_CRAFT_TURRET, 0,
                                                        0, Over::CONFIRM, true, true, false, false},
                                         TurretHandCase{"Crafted", TQ::TUTORIAL_QUEST_CRAFT_TURRET, 0, 1,
                                                        Over::NOTHING, true, true, false, true},
                                         TurretHandCase{"TheEquipDialogIsUp", TQ::TUTORIAL_QUEST_CRAFT_TURRET,
                                                        0, 1, Over::EQUIP, true, true, false, false},
                                         TurretHandCase{"EquippedOnce", TQ::TUTORIAL_QUEST_CRAFT_TURRET, 1, 1,
                                                        Over::NOTHING, true, false, false, false},
                                         TurretHandCase{"AnotherLesson", TQ::TUTORIAL_QUEST_UPGRADE_WEAPONS,
                                                        0, 0, Over::NOTHING, false, false, false, false},
                                         TurretHandCase{"NoLesson", TQ::TUTORIAL_QUEST_NONE, 0, 0,
                                                        Over::NOTHING, false, false, false, false}),
                         [](const testing::TestParamInfo<TurretHandCase>& p) {
                             return std::string(p.param.name);
                         });

// --- the material counters ---

TEST(CraftingMatsCountDownTest, AThirteenthOfTheGapPlusOnePerFrameNeverBelowTheStock) {
    const struct {
        int shown, held, next;
    } cases[] = {
        {500, 370, 489},                                    // 130 spent: down by 11
        {382, 370, 381},                                    // a gap below 13: by 1
        {371, 370, 370}, {370, 370, 370}, {300, 370, 300},  // a gain is not counted up
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComponentCraftingMats::CountDown(c.shown, c.held), c.next) << c.shown;
}

// Runs the count-down on the real row. The array order is tech, normal, rare, legendary, so index
// 1 is the normal stock that the test changes.
TEST_F(WorkshopTest, TheCountersCountASpendingDownAndIgnoreAGain) {
    SetStocks(20, 500, 30, 4);
    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    auto* row = Find<ComponentCraftingMats>(*m);
    ASSERT_NE(row, nullptr);
    const std::vector<std::string> shown{TextOf(row->techText[0]), TextOf(row->techText[1]),
                                         TextOf(row->techText[2]), TextOf(row->techText[3])};
    EXPECT_EQ(shown, (std::vector<std::string>{"20", "500", "30", "4"}));
    gm.craftingManager->normalCraftingMatsAvailable = 370;
    Step();
    EXPECT_EQ(row->visualTech[1], 489);
    int frames = 1;
    // The limit of 100 frames turns a counter that stands still into a failed check instead of an
    // endless loop. The check inside looks at each single frame, because an overshoot that is
    // corrected later would not show at the end.
    while (row->visualTech[1] > 370 && frames < 100) {
        Step();
        ++frames;
        ASSERT_GE(row->visualTech[1], 370);
    }
    EXPECT_EQ(TextOf(row->techText[1]), "370");
    EXPECT_LT(frames, 40);
    // A gain leaves the shown number at 370 although the stock is 900: this row animates spending
    // and does not follow the stock upwards while it is open.
    gm.craftingManager->normalCraftingMatsAvailable = 900;
    Steps(5);
    EXPECT_EQ(TextOf(row->techText[1]), "370");
}

TEST_F(WorkshopTest, TappingAnIconNamesItsMaterialInATooltipAtTheIcon) {
    Listen();
    MenuWeapons* m = OpenWeapons();
    ASSERT_NE(m, nullptr);
    Steps(30);
    auto* row = Find<ComponentCraftingMats>(*m);
    ASSERT_NE(row, nullptr);
    // The index of the icon is what the event carries and what picks the text: 2 is the rare
    // material.
    TapButton(UpgradeParts::ButtonOf(row->techButton[2]));
    Deliver();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_ALIENTECH_INFO), 1);
    const std::vector<InfoTouchText*> tips = Tooltips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->headline, T("LOOT_MATS_RARE"));
    EXPECT_EQ(tips[0]->description, T("LOOT_MATS_RARE_DESC"));
    // An index no icon sends shows nothing.
    Send(EventType::GAME_EVENT_SHOW_ALIENTECH_INFO, 7);
    Deliver();
    // The count stays at 1 because the first tooltip is still up; the unknown index neither adds
    // one nor puts another in its place.
    EXPECT_EQ(Tooltips().size(), 1u);
}

// --- the dialog ---

TEST(BuyDroneUpgradeCostsTest, EachCostIsFollowedByAPlusWhileALaterCostIsAboveZero) {
    // The plus belongs to an entry when something after it costs more than zero, whatever the
    // entry's own value is. In 12, 0, 5, 0 the second entry becomes "0 +" because of the 5, and
    // the 5 gets none because a zero follows. The last entry has nothing after it and so gets no
    // plus.
    const struct {
        std::array<int, 4> costs;
        std::array<std::string, 4> texts;
    } cases[] = {
        {{7, 0, 0, 0}, {"7", "0", "0", "0"}},
        {{12, 0, 5, 0}, {"12 +", "0 +", "5", "0"}},
        {{0, 45, 5, 1}, {"0 +", "45 +", "5 +", "1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ComponentBuyDroneUpgrade::CostTexts(c.costs), c.texts);
}

// The purchase has three stages: the button asks for the confirm popup, the accept pays and raises
// the stored level at once, and the dialog's texts follow later in the animation. Stored level 2
// is shown as 3 and costs 3 tech, so 10 becomes 7.
TEST_F(WorkshopTest, DroneModeBuysALevelThroughTheConfirmAndRefreshesAtTheFlash) {
    Listen();
    pd->droneUpgradeData.SetAttribute(Attr::WEAPON, 2);  // price 3
    pd->droneUpgradeData.alienTechAvailable = 10;
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::WEAPON, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(CostsShown(*card), 1);
    EXPECT_EQ(TextOf(card->costPriceText[0]), "3");
    EXPECT_EQ(TextOf(card->currentLevelText), T("LEVEL") + " 3");
    EXPECT_EQ(TextOf(card->nextLevelText), T("LEVEL") + " 4");
    EXPECT_EQ(TextOf(card->upgradeButtonText), T("DRONE_IMPROVE"));
    EXPECT_FALSE(card->hasEquipButton);
    ASSERT_TRUE(Enabled(card->upgradeButton));

    TapButton(card->upgradeButton.Get());
    Deliver();
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_START_BUY_DRONE_UPGRADE), 1);
    EXPECT_TRUE(gm.showMenuConfirm);
    // The test sends the accept itself rather than tapping in the popup, which lets it send one
    // later that the popup would not normally lead to.
    Send(EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, Attr::WEAPON, Answer());
    Deliver();
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 7);
    EXPECT_EQ(pd->droneUpgradeData.GetAttribute(Attr::WEAPON), 3);
    // The single recorded close has the confirm's depth, so the purchase takes away the popup and
    // leaves the dialog open for the next level.
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START),
              std::vector<float>{InputControlManager::CONFIRM_SELECTION_Z});
    // The texts change with the flash, at 0.4 s.
    RunFor(0.3f);
    EXPECT_EQ(TextOf(card->currentLevelText), T("LEVEL") + " 3");
    RunFor(0.15f);
    // 0.3 s + 0.15 s = 0.45 s, just past the flash. The stored level has been 3 since the accept;
    // what changes now is the shown text. The new price is 5, and the 7 tech left still cover it.
    EXPECT_EQ(TextOf(card->currentLevelText), T("LEVEL") + " 4");
    EXPECT_EQ(TextOf(card->nextLevelText), T("LEVEL") + " 5");
    EXPECT_EQ(TextOf(card->headlineText), pd->droneUpgradeData.GetHeadline(Attr::WEAPON));
    EXPECT_EQ(TextOf(card->costPriceText[0]), "5");
    EXPECT_TRUE(Enabled(card->upgradeButton));
    EXPECT_TRUE(gm.showMenuDroneUpgrade);

    // An accept the stock no longer covers changes nothing but still closes the confirm.
    pd->droneUpgradeData.alienTechAvailable = 4;
    Step();
    EXPECT_TRUE(card->costVisualAffordable[0] == false);
    // The stock is checked again when the accept arrives and not just when the button is tapped,
    // since it can change in between: 4 tech do not cover the price of 5.
    Send(EventType::GAME_EVENT_CONFIRM_BUY_DRONE_UPGRADE, Attr::WEAPON, Answer());
    Deliver();
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 4);
    EXPECT_EQ(pd->droneUpgradeData.GetAttribute(Attr::WEAPON), 3);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), 2);
}

// Each row sets up the item, opens a new dialog and closes it again. An empty nextValueKey or a
// cost count of -1 means that this column is not checked. Items show their stored level as it is,
// without the added one of the attributes: at MAX_LEVEL the text ends in 6.
TEST_F(WorkshopTest, CraftingModeLooksByTheItemsState) {
    Listen();
    SetStars(12);  // turret and bomb unlocked; the range extender (20) not
    SetStocks(1000, 1000, 1000, 1000);
    const struct {
        const char* name;
        Type type;
        int level;
        std::string present, nextLevel, nextValueKey, label;
        bool buy, equip;
        int costs;
    } cases[] = {
        {"locked", Type::WEAPON_RANGE_EXTENDER, 0, T("CRAFTING_LOCKED"), T("LEVEL") + " 1", "", T("CRAFT"),
         false, false, 1},
        {"never crafted", Type::HELPER_TIME_BOMB, 0, T("CRAFTING_AVAILABLE"), T("LEVEL") + " 1", "",
         T("CRAFT"), true, false, 1},
        {"stars short", Type::HELPER_TIME_BOMB, 2, T("LEVEL") + " 2", T("LEVEL") + " 3",
         "CRAFTING_LOCKED_DESC", T("DRONE_IMPROVE"), false, true, -1},
        {"top level", Type::HELPER_TIME_BOMB, CraftingData::MAX_LEVEL, T("LEVEL") + " 6", T("CRAFTING_MAX"),
         "CRAFTING_MAX_DESC", T("DRONE_IMPROVE"), false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CraftingData* cd = Item(c.type);
        cd->level = c.level;
        ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, cd);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(TextOf(card->currentLevelText), c.present);
        EXPECT_EQ(TextOf(card->nextLevelText), c.nextLevel);
        if (!c.nextValueKey.empty()) {
            // rfind with position 0 tests whether the text starts with the given part. Just the
            // first eight characters of the template are compared, so the rest of the shown
            // description may differ from it.
            EXPECT_EQ(TextOf(card->nextDescriptionText).rfind(T(c.nextValueKey.c_str()).substr(0, 8), 0), 0u)
                << TextOf(card->nextDescriptionText);
        }
        EXPECT_EQ(TextOf(card->upgradeButtonText), c.label);
        EXPECT_EQ(Enabled(card->upgradeButton), c.buy);
        EXPECT_TRUE(card->hasEquipButton);
        EXPECT_EQ(Enabled(card->equipButton), c.equip);
        if (c.costs >= 0) {
            EXPECT_EQ(CostsShown(*card), c.costs);
        }
        if (!c.buy) {
            // The disabled button has to explain itself, and the stars come first: with 12 stars,
            // the range extender that needs 20 names the stars although its materials are covered
            // by the stocks of 1000.
            EXPECT_EQ(card->upgradeButton.Get()->disabledText,
                      T(pd->totalStarsCollected < cd->GetStarRequirement()
                            ? "INFO_PURCHASE_STARS_MISSING"
                            : "INFO_PURCHASE_ALIEN_RESOURCES_MISSING"));
        }
        // The dialog has to be gone before the next row, or the lookup could find the old card
        // instead of the one just asked for.
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
        Deliver(40);
        ASSERT_FALSE(gm.showMenuDroneUpgrade);
    }
    // The first item's locked text is its own.
    SetStars(0);
    CraftingData* turret = Item(Type::HELPER_AUTO_TURRET);
    // The unlock flag is cleared by hand, so this part does not depend on whether an item is
    // locked again when the star total drops.
    turret->unlocked = false;
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, turret);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card->currentDescriptionText), T("CRAFTING_LOCKED_FIRST_DESC"));
}

// With 200 stars, above the highest first requirement of 180, the stars are no obstacle to a first
// level. The accept has to take all four costs and raise the level together.
TEST_F(WorkshopTest, CraftingPaysAllFourStocksAndTheFirstLevelOpensTheEquipButton) {
    Listen();
    SetStars(200);
    CraftingData* boots = Item(Type::ARMOR_BOOTS);
    // The costs are read before the purchase because they belong to the next level; once the level
    // is raised the same calls answer for the one after it.
    const int tech = boots->GetAlientechCraftingCosts(), normal = boots->GetNormalCraftingCosts(),
              rare = boots->GetRareCraftingCosts(), legendary = boots->GetLegendaryCraftingCosts();
    ASSERT_GT(normal, 0);
    // Four different remainders, 1 to 4, so that a cost taken from the wrong stock shows up as a
    // wrong number.
    SetStocks(tech + 1, normal + 2, rare + 3, legendary + 4);
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, boots);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Enabled(card->upgradeButton));
    EXPECT_FALSE(Enabled(card->equipButton));
    TapButton(card->upgradeButton.Get());
    Deliver();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_START_BUY_CRAFTING_UPGRADE), 1);
    Send(EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE, boots, Answer());
    Deliver();
    EXPECT_EQ(boots->level, 1);
    EXPECT_EQ(pd->droneUpgradeData.alienTechAvailable, 1);
    EXPECT_EQ(gm.craftingManager->normalCraftingMatsAvailable, 2);
    EXPECT_EQ(gm.craftingManager->rareCraftingMatsAvailable, 3);
    EXPECT_EQ(gm.craftingManager->legendaryCraftingMatsAvailable, 4);
    // The payment above is checked without any wait, but the label, the level text and the equip
    // button change with the flash at 0.4 s, so the animation has to pass that point first.
    RunFor(0.45f);
    EXPECT_EQ(TextOf(card->upgradeButtonText), T("DRONE_IMPROVE"));
    EXPECT_TRUE(Enabled(card->equipButton));
    EXPECT_EQ(TextOf(card->currentLevelText), T("LEVEL") + " 1");

    // The next level's costs are not covered: the accept pays nothing.
    const int before = gm.craftingManager->normalCraftingMatsAvailable;
    Send(EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE, boots, Answer());
    Deliver();
    EXPECT_EQ(boots->level, 1);
    EXPECT_EQ(gm.craftingManager->normalCraftingMatsAvailable, before);
    // Nor at the top level, whatever the stocks: a level past it would make the save unloadable.
    boots->level = CraftingData::MAX_LEVEL;
    SetStocks(100000, 100000, 100000, 100000);
    Send(EventType::GAME_EVENT_CONFIRM_BUY_CRAFTING_UPGRADE, boots, Answer());
    Deliver();
    EXPECT_EQ(boots->level, CraftingData::MAX_LEVEL);
    EXPECT_EQ(gm.craftingManager->normalCraftingMatsAvailable, 100000);
}

// The same button sends a different event depending on where the dialog was opened. The workshop
// knows no hero and has to ask; a hero's slot already names one and can equip straight away.
TEST_F(WorkshopTest, TheEquipButtonAsksWhoFromTheWorkshopAndEquipsAtOnceFromAHerosSlot) {
    Listen();
    SetStars(40);
    CraftingData* bomb = Item(Type::HELPER_TIME_BOMB);
    bomb->level = 2;
    // From the workshop: the equip dialog for this item.
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, bomb);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->equipButton.Get()->clickEvent, EventType::GAME_EVENT_OPEN_EQUIP_MENU);
    TapButton(card->equipButton.Get());
    Deliver();
    EXPECT_TRUE(gm.showMenuEquip);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Deliver(40);

    // From the dad's slot on the family screen: equipped on him, and the dialog closes.
    gm.showMenuFamily = true;
    card = OpenDialog(Attr::NONE, bomb, HeroData::HeroID::DAD);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->equipButton.Get()->clickEvent, EventType::GAME_EVENT_EQUIP_ITEM_INSTANT);
    TapButton(card->equipButton.Get());
    Deliver();
    // The link is kept on both sides, the item naming its user and the hero naming the item by id.
    // Both have to change together, so both are checked.
    EXPECT_EQ(bomb->currentUser, HeroData::HeroID::DAD);
    EXPECT_EQ(pd->GetHeroUpgradeData(HeroData::HeroID::DAD)->heroHelperSelectedID, bomb->uniqueID);
    // The last recorded close is taken because the test's own close request, sent earlier with -1,
    // is in the list as well.
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START).back(),
              InputControlManager::MENU_DRONE_UPGRADE_Z);
    Deliver(40);
    EXPECT_FALSE(gm.showMenuDroneUpgrade);
    gm.showMenuFamily = false;
}

// The dialog is opened from the workshop, so it holds no hero, and the instant event is then sent
// directly, which that dialog's button would not do. Treating the absent hero as the new carrier
// would assign the item to NONE and take it from mom.
TEST_F(WorkshopTest, AnInstantEquipWithoutAHeroTakesNothingAway) {
    Listen();
    SetStars(40);
    CraftingData* bomb = Item(Type::HELPER_TIME_BOMB);
    bomb->level = 1;
    gm.craftingManager->AssignItem(*bomb, HeroData::HeroID::MOM, pd->heroUpgradeData);
    ASSERT_NE(OpenDialog(Attr::NONE, bomb), nullptr);
    Send(EventType::GAME_EVENT_EQUIP_ITEM_INSTANT, bomb);
    Deliver();
    EXPECT_EQ(bomb->currentUser, HeroData::HeroID::MOM);
}

// With 12 stars the helpers on offer are the turret and the bomb. Up goes to the next item and
// down to the one before, and the arrow that leads nowhere is disabled. The card is rebuilt in
// place, so the same card pointer stays usable after a step.
TEST_F(WorkshopTest, FromTheFamilyScreenTheArrowsStepThroughTheCategory) {
    Listen();
    gm.showMenuFamily = true;
    SetStars(12);  // helpers: turret and bomb
    CraftingData* turret = Item(Type::HELPER_AUTO_TURRET);
    CraftingData* bomb = Item(Type::HELPER_TIME_BOMB);
    ComponentBuyDroneUpgrade* card = OpenDialog(Attr::NONE, turret, HeroData::HeroID::DAUGHTER);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->hasUpDownControl);
    EXPECT_TRUE(Enabled(card->upButton));
    EXPECT_FALSE(Enabled(card->downButton));
    // Measured from the top edge because the card's height may change with the item's text.
    // Keeping this distance, and not the raw y, is what holds the arrow in place under the
    // player's finger.
    const float arrowFromTop = card->height - card->upButton.object.Get()->transform.localPosition.y;

    TapButton(card->upButton.Get());
    Deliver();
    EXPECT_EQ(panel_->craftingData, bomb);
    EXPECT_EQ(card->craftingData, bomb);
    EXPECT_EQ(TextOf(card->headlineText), bomb->GetHeadline());
    EXPECT_FALSE(Enabled(card->upButton));
    EXPECT_TRUE(Enabled(card->downButton));
    EXPECT_FLOAT_EQ(card->height - card->upButton.object.Get()->transform.localPosition.y, arrowFromTop);
    // Past the last item nothing happens.
    Send(EventType::GAME_EVENT_TOGGLE_CRAFT_ITEM_VIEW, true);
    Deliver();
    EXPECT_EQ(panel_->craftingData, bomb);
    Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Deliver(40);

    // Alone in its category (the only weapon improvement): no arrows.
    SetStars(25);
    card = OpenDialog(Attr::NONE, Item(Type::WEAPON_RANGE_EXTENDER), HeroData::HeroID::DAUGHTER);
    ASSERT_NE(card, nullptr);
    // The flag and the object are both checked: a lone item gets no arrow buttons at all, rather
    // than two disabled ones.
    EXPECT_FALSE(card->hasUpDownControl);
    EXPECT_EQ(card->upButton.object.Get(), nullptr);
    gm.showMenuFamily = false;
}

}  // namespace
