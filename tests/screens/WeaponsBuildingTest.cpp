// The weapons building's screen and its weapon cards: the hero panels and their order, which
// weapons a panel lists, the card's blueprint and buy strip, and how the card follows its weapon
// (level, equipped frame, new and upgrade badges) and what its buttons send.

#include "screens/family/MenuWeapons.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "hud/HUDManager.h"
#include "screens/family/ItemInventoryPortrait.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "screens/family/MenuComponentWeaponShop.h"
#include "screens/family/UpgradeParts.h"
#include "state/HeroUpgradeData.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/PurchaseDefaultButton.h"

namespace {

using screentest::EventType;
using SelectableType = WorldMapSelectable::SelectableType;

class WeaponsBuildingTest : public screentest::ScreenTest {
protected:
    WeaponData* Weapon(int id) { return gm.weaponManager->GetWeaponByID(id); }

    MenuWeapons* Open() {
        gm.CreateMenuWeapons(SelectableType::WEAPON_SHOP);
        Step();
        return ScreenOf<MenuWeapons>(gm.menuWeapons);
    }
    // The hero panels of column 1, top to bottom.
    static std::vector<MenuComponentWeaponShop*> Panels(MenuWeapons& m) {
        std::vector<MenuComponentWeaponShop*> out;
        m.Object().GetComponentsInChildren(out);
        return out;
    }
    // The cards of a panel's grid in cell order.
    template <class T>
    static std::vector<T*> Cards(MenuComponentWeaponShop& p) {
        std::vector<T*> out;
        ComponentBaseItemList* grid = p.itemListComponent.Get();
        for (int i = 0; grid && grid->GetItem(i); ++i)
            if (T* t = grid->GetItem(i)->GetComponent<T>()) out.push_back(t);
        return out;
    }
    // A lone card of weapon wd, w card units wide, as the shop's offers make one.
    ItemInventoryWeapon* MakeCard(WeaponData* wd, float w = 320, float h = 300) {
        auto* card = PrefabFactory::CreateWith<ItemInventoryWeapon>(PrefabFactory::ITEM_INVENTORY_WEAPON);
        EXPECT_NE(card, nullptr);
        card->Create(wd, w, h, kScreenZ, 1);
        return card;
    }
    static bool Active(const engine::ObjectHandle& h) {
        const engine::SceneObject* o = h.Get();
        return o && o->ActiveSelf();
    }
};

TEST_F(WeaponsBuildingTest, ThreeHeroPanelsListThePortraitThenTheOwnedWeaponsInTableOrder) {
    // Dad owns 2, 11 and 8 (collected in that order); mom owns only her first; the daughter none.
    Weapon(11)->SetCollected(true);
    Weapon(8)->SetCollected(true);
    Weapon(1)->collected = false;
    gm.weaponManager->weaponUnlockCount = gm.weaponManager->GetWeaponUnlockCount();
    MenuWeapons* m = Open();
    ASSERT_NE(m, nullptr);
    const std::vector<MenuComponentWeaponShop*> panels = Panels(*m);
    ASSERT_EQ(panels.size(), 3u);
    const HeroData::HeroID order[] = {HeroData::HeroID::DAUGHTER, HeroData::HeroID::DAD,
                                      HeroData::HeroID::MOM};
    const std::vector<std::vector<int>> weapons{{}, {2, 8, 11}, {3}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MenuComponentWeaponShop& p = *panels[i];
        EXPECT_EQ(p.heroID, order[i]);
        EXPECT_EQ(p.menuColumn, 1);
        EXPECT_FLOAT_EQ(p.itemWidth, (p.width - 6 * p.innerSpacer) / 3);
        EXPECT_FLOAT_EQ(p.itemHeight, p.itemWidth * 2 / 3);
        const auto portraits = Cards<ItemInventoryPortrait>(p);
        ASSERT_EQ(portraits.size(), 1u);
        EXPECT_EQ(portraits[0]->heroId, order[i]);
        std::vector<int> ids;
        for (ItemInventoryWeapon* c : Cards<ItemInventoryWeapon>(p)) ids.push_back(c->weaponData->uniqueID);
        EXPECT_EQ(ids, weapons[i]);
        EXPECT_GT(p.height, p.itemHeight);
    }
    // Top to bottom in column 1, the picture panel in column 0.
    EXPECT_GT(panels[0]->Object().WorldPosition().y, panels[1]->Object().WorldPosition().y);
    EXPECT_GT(panels[1]->Object().WorldPosition().y, panels[2]->Object().WorldPosition().y);
    std::vector<MenuComponentMenuImage*> pictures;
    m->Object().GetComponentsInChildren(pictures);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->menuColumn, 0);
    EXPECT_EQ(pictures[0]->centerImageGfxName, MenuWeapons::PICTURE);
}

TEST_F(WeaponsBuildingTest, ATappedCardAsksForTheUpgradePopupOfItsWeapon) {
    Listen();
    MenuWeapons* m = Open();
    ASSERT_NE(m, nullptr);
    ItemInventoryWeapon* card = Cards<ItemInventoryWeapon>(*Panels(*m)[1]).at(0);
    recorder.events.clear();
    TapButton(UpgradeParts::ButtonOf(card->weaponButton));
    ASSERT_EQ(recorder.Count(EventType::GAME_EVENT_SHOW_UPGRADE_WEAPON), 1);
    EXPECT_EQ(recorder.events.front().eventObject.As<WeaponData>(), Weapon(2));
    Step();
    EXPECT_TRUE(gm.showMenuUpgrade);
    // The screen closes with its exit request, popups and all its buttons out of the router.
    Send(EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START);
    Deliver();
    EXPECT_FALSE(gm.showMenuWeapons);
}

TEST_F(WeaponsBuildingTest, TheBlueprintFollowsTheRarityAndTheBuyStripOnlyASaleCard) {
    struct Case {
        int id;
        bool forSale;
    };
    for (const Case& c : std::vector<Case>{{2, false}, {8, true}}) {
        SCOPED_TRACE(c.id);
        ItemInventoryWeapon* card = MakeCard(Weapon(c.id), 320, 300);
        EXPECT_EQ(card->forSale, c.forSale);
        EXPECT_FLOAT_EQ(card->buttonHeight, c.forSale ? 300 - 224 - 4 : 0);
        EXPECT_FLOAT_EQ(card->weaponButton->transform.localPosition.y, c.forSale ? 300 - 224 : 0);
        EXPECT_EQ(card->startButton.IsValid(), c.forSale);
        if (c.forSale) {
            EXPECT_EQ(WidgetTest::TextOf(card->startButtonText),
                      HUDManager::GetNumberText(Weapon(c.id)->GetPurchasePrice()));
            // The price's icon sits left of it, the pair around the card's middle.
            EXPECT_LT(card->startButtonIcon->transform.localPosition.x,
                      card->startButtonText->transform.localPosition.x);
            EXPECT_LT(card->startButtonIcon->transform.localPosition.x, 160);
        }
    }
    EXPECT_EQ(ItemInventoryWeapon::BackgroundFor(2), "blueprint_rare_320x224");
    EXPECT_EQ(ItemInventoryWeapon::BackgroundFor(3), "blueprint_legendary_320x224");
    EXPECT_EQ(ItemInventoryWeapon::BackgroundFor(1), "blueprint_default_320x224");
    EXPECT_EQ(ItemInventoryWeapon::BackgroundFor(0), "blueprint_default_320x224");
    EXPECT_EQ(ItemInventoryWeapon::RoundedDamage(2.5f), 2);
    EXPECT_EQ(ItemInventoryWeapon::RoundedDamage(3.5f), 4);
}

TEST_F(WeaponsBuildingTest, ACardFollowsLevelEquipmentAndItsBadgesEveryFrame) {
    WeaponData* w = Weapon(8);
    w->SetCollected(true);
    w->isNew = true;
    ItemInventoryWeapon* card = MakeCard(w, 320, 224);
    ASSERT_TRUE(card->hasNewBadge);
    EXPECT_FALSE(card->isEquipped);
    EXPECT_FALSE(Active(card->weaponEquippedOwner));
    // New: no upgrade badge, however rich the player.
    pd->AddCash(100'000'000);
    pd->AddCrystals(100'000);
    Steps(3);
    EXPECT_FALSE(card->upgradeBadge.IsValid());
    // Once the upgrade card has seen it, the badge grows to full size in a sixth of a second.
    w->isNew = false;
    Step();
    EXPECT_FALSE(Active(card->newBadge));
    Steps(12);
    ASSERT_TRUE(card->upgradeBadge.IsValid());
    EXPECT_FLOAT_EQ(card->upgradeBadge->transform.localScale.x, 0.5f);
    // Equipped elsewhere: the frame and the plate switch within a frame.
    pd->GetHeroUpgradeData(HeroData::HeroID::DAD)->weaponSelectedID = 8;
    Step();
    EXPECT_TRUE(card->isEquipped);
    EXPECT_TRUE(Active(card->weaponEquippedOwner));
    // A level-up shows at once; at the top level the badge shrinks away.
    w->level = w->GetMaxLevel() - 1;
    Steps(12);
    EXPECT_EQ(WidgetTest::TextOf(card->levelText), HUDManager::GetNumberText(w->GetMaxLevel()));
    EXPECT_FLOAT_EQ(card->upgradeBadge->transform.localScale.x, 0);
    // A card for sale never gets the upgrade badge.
    ItemInventoryWeapon* sale = MakeCard(Weapon(11), 320, 300);
    Steps(12);
    EXPECT_FALSE(sale->upgradeBadge.IsValid());
}

TEST_F(WeaponsBuildingTest, AWeaponWithoutAbilitiesHasEmptyInfoIconsAndAStoreCopyItsUnderlay) {
    WeaponData* w = Weapon(2);
    w->hasStoreDependency = true;
    ItemInventoryWeapon* card = MakeCard(w, 320, 224);
    for (const engine::ObjectHandle& icon : card->weaponInfoIcon) EXPECT_TRUE(icon.IsValid());
    EXPECT_TRUE(card->weaponIconT6.IsValid());
    EXPECT_FALSE(MakeCard(Weapon(3), 320, 224)->weaponIconT6.IsValid());
}

TEST_F(WeaponsBuildingTest, TheTutorialAsksForAHandOnlyOnACardMadeDuringItsQuest) {
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_UPGRADE_WEAPONS;
    EXPECT_TRUE(MakeCard(Weapon(2))->hasTutorialPointer);
    EXPECT_FALSE(MakeCard(Weapon(3))->hasTutorialPointer);
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_NONE;
    EXPECT_FALSE(MakeCard(Weapon(2))->hasTutorialPointer);
}

}  // namespace
