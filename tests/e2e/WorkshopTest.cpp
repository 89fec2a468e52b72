// The workshop in the real program: a returning player's save (stars that unlock the first two
// crafting items, alien tech and materials to spend) loads headless, and from the world map
// everything goes through scripted taps: the weapons building opens its screen, the drone's
// collector card opens the drone and crafting dialog, its improve button asks the purchase
// confirm, the accept buys the level (the dialog stays open and flashes to the new level), and the
// dialog's exit closes it. Then the turret's card opens the dialog in crafting mode, where "Craft"
// and the confirm's accept make its first level. The game's own exit then writes the autosave,
// which holds both levels and the alien tech that is left. On the screen as first shown, no text
// of a card crosses the edge of one of its pictures or another text.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentBuyDroneUpgrade.h"
#include "screens/family/ComponentCraftingMats.h"
#include "screens/family/ItemDroneUpgrade.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuComponentBuyDroneUpgrade.h"
#include "screens/family/MenuWeapons.h"
#include "screens/family/UpgradeParts.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "state/PlayerData.h"
#include "state/SaveGame.h"
#include "tests/e2e/CardLayout.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tests/state/NewGameSupport.h"
#include "tutorial/TutorialManager.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"
#include "ui/PurchaseDefaultButton.h"
#include "worldmap/WorldMapManager.h"

namespace {

using shots::PixelAt;
using shots::Rgb;
using EventType = GameEventManager::EventType;
using Attr = DroneUpgradeData::Attributes;

// The save: the collector at level 4 (its next level costs 7 alien tech), 60 alien tech (the
// drone's harvest of the hour away adds a few).
constexpr int kCollectorLevel = 4;
constexpr int kAlienTech = 60;
const int kPrice = DroneUpgradeData::GetUpgradePriceAtLevel(kCollectorLevel);
// When the game exits; seconds of game time.
constexpr double kExitAt = 15.5;
// Where the script taps, screen pixels (y up as the router counts): the weapons building on the
// map, the collector's card, the dialog's improve button, the confirm's accept, the dialog's exit;
// then the turret's card and its dialog's craft button (the confirm's accept stays where it was).
constexpr int kBuildingX = 497, kBuildingY = 730;
constexpr int kCardX = 170, kCardY = 760;
constexpr int kImproveX = 1200, kImproveY = 250;
constexpr int kAcceptX = 762, kAcceptY = 419;
constexpr int kExitX = 1530, kExitY = 900;
constexpr int kTurretX = 123, kTurretY = 560;
constexpr int kCraftX = 1200, kCraftY = 200;

using e2e::Box;
using e2e::RectOf;
using e2e::ScreenOf;
using e2e::TextOf;

using e2e::CardLayout;

CardLayout LayoutOf(const ItemDroneUpgrade& c) {
    CardLayout l;
    l.name = c.craftingData ? c.craftingData->gfxLarge : "drone " + std::to_string(static_cast<int>(c.dAtt));
    if (auto b = e2e::SpriteBox(c.droneBackgroundBox)) l.card = *b;
    e2e::AddText(l, "value", c.droneUpgradeText);
    e2e::AddText(l, "level", c.levelText);
    for (const auto& [name, h] : {std::pair{"picture", c.droneUpgrade}, std::pair{"icon", c.droneUpgradeIcon},
                                  std::pair{"plate", c.levelIcon}, std::pair{"lock", c.levelLocked},
                                  std::pair{"portrait", c.equipMember}, std::pair{"badge", c.upgradeBadge}})
        e2e::AddPicture(l, name, h);
    return l;
}

// What the run saw.
struct Record {
    double mapAt = -1, weaponsAt = -1, dialogAt = -1, confirmAt = -1, boughtAt = -1, refreshedAt = -1,
           dialogClosedAt = -1, craftDialogAt = -1, craftedAt = -1;
    float buildingX = 0, buildingY = 0;
    Box card, improve, accept, exit, turretCard, craft;
    std::string craftLabelBefore, craftLabelAfter;
    int dialogsOpened = 0;
    // Alien tech in the frame before the purchase (the drone's harvest of the time away is in it).
    int techBefore = -1;
    std::string levelBefore, levelAfter, counterAfter;
    // The cards when the screen had come up.
    std::vector<CardLayout> cards;
};

// When the driver reads the cards' layout: the screen is up, the card not yet tapped.
constexpr double kLayoutAt = 5.3;

class WorkshopDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading) return;
        if (gm->showWorldMap && record->mapAt < 0) WatchMap(*gm, now);
        if (now >= kExitAt && !exited_) {
            exited_ = true;
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME, 0);
        }
        WatchWeapons(*gm, now);
        WatchDialog(*gm, now);
        WatchConfirm(*gm, now);
    }

private:
    void WatchMap(GameManager& gm, double now) {
        WorldMapManager* wm = gm.GetWorldMapManager();
        if (!wm) return;
        for (const WorldMapManager::LayoutEntry& e : WorldMapManager::Layout())
            if (e.type == WorldMapSelectable::SelectableType::WEAPON_SHOP) {
                record->buildingX = wm->cityPosition.x + wm->cityScale.x * e.x;
                record->buildingY = wm->cityPosition.y + wm->cityScale.y * e.y;
            }
        record->mapAt = now;
    }

    void WatchWeapons(GameManager& gm, double now) {
        auto* weapons = ScreenOf<MenuWeapons>(gm.menuWeapons);
        if (!weapons) return;
        std::vector<ItemDroneUpgrade*> cards;
        weapons->Object().GetComponentsInChildren(cards);
        for (ItemDroneUpgrade* c : cards) {
            if (c->dAtt == Attr::WEAPON) record->card = RectOf(UpgradeParts::ButtonOf(c->droneButton));
            if (c->craftingData &&
                c->craftingData->craftingType == CraftingData::CraftingType::HELPER_AUTO_TURRET)
                record->turretCard = RectOf(UpgradeParts::ButtonOf(c->droneButton));
        }
        std::vector<ComponentCraftingMats*> rows;
        weapons->Object().GetComponentsInChildren(rows);
        if (!rows.empty()) record->counterAfter = TextOf(rows[0]->techText[0]);
        if (record->card.w > 0 && record->weaponsAt < 0) record->weaponsAt = now;
        if (now >= kLayoutAt && record->cards.empty())
            for (const ItemDroneUpgrade* c : cards) record->cards.push_back(LayoutOf(*c));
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
            if (!card->craftingData && record->dialogAt < 0) {
                record->dialogAt = now;
                record->levelBefore = TextOf(card->currentLevelText);
            }
            if (card->craftingData && record->craftDialogAt < 0) {
                record->craftDialogAt = now;
                record->craftLabelBefore = TextOf(card->upgradeButtonText);
            }
        }
        if (card->craftingData) {
            WatchCrafting(*card, *menu, now);
            return;
        }
        if (menu->statusValue >= menu->maxContentScale) {
            record->improve = RectOf(card->upgradeButton.Get());
            record->exit = RectOf(UpgradeParts::ButtonOf(menu->exitButton));
        }
        const DroneUpgradeData& drone = gm.GetPlayerData()->droneUpgradeData;
        if (drone.GetAttribute(Attr::WEAPON) == kCollectorLevel + 1 && record->boughtAt < 0)
            record->boughtAt = now;
        if (record->boughtAt < 0) record->techBefore = drone.alienTechAvailable;
        const std::string shown = TextOf(card->currentLevelText);
        if (record->boughtAt >= 0 && shown != record->levelBefore && record->refreshedAt < 0) {
            record->refreshedAt = now;
            record->levelAfter = shown;
        }
    }

    void WatchCrafting(ComponentBuyDroneUpgrade& card, MenuBuyDroneUpgrade& menu, double now) {
        if (menu.statusValue >= menu.maxContentScale) record->craft = RectOf(card.upgradeButton.Get());
        if (card.craftingData->level == 1 && record->craftedAt < 0) record->craftedAt = now;
        record->craftLabelAfter = TextOf(card.upgradeButtonText);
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

    bool exited_ = false, wasOpen_ = false;
};

// A returning player's data folder: 12 stars (the turret and the bomb unlocked), the collector at
// level 4, alien tech and materials.
void PrepareWorkshop(GameManager& gm) {
    gm.playerData->totalStarsCollected = 12;
    gm.craftingManager->UpdateUnlocks(12);
    gm.playerData->droneUpgradeData.SetAttribute(Attr::WEAPON, kCollectorLevel);
    gm.playerData->droneUpgradeData.alienTechAvailable = kAlienTech;
    gm.craftingManager->normalCraftingMatsAvailable = 240;
    gm.craftingManager->rareCraftingMatsAvailable = 12;
}

class WorkshopTest : public e2e::InProcessRunTest {
protected:
    WorkshopTest() : InProcessRunTest("quorbel-workshop-") {}
};

std::string Tap(double at, int x, int y) {
    return "@" + std::to_string(at) + "s tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

TEST_F(WorkshopTest, TheCollectorsCardBuysALevelThroughItsDialogAndTheAutosaveKeepsIt) {
    const std::string data = (dir / "data").string();
    ASSERT_EQ(e2e::InChild([&] { return e2e::WriteReturningSave(data, PrepareWorkshop); }), 0);
    const std::string script =
        "# the weapons building on the map, the collector's card\n" + Tap(4, kBuildingX, kBuildingY) +
        Tap(5.5, kCardX, kCardY) + "# the dialog's improve, the confirm's accept, the dialog's exit\n" +
        Tap(7, kImproveX, kImproveY) + Tap(8, kAcceptX, kAcceptY) + Tap(10, kExitX, kExitY) +
        "# the turret's card, its craft button, the confirm's accept\n" + Tap(11, kTurretX, kTurretY) +
        Tap(12.5, kCraftX, kCraftY) + Tap(13.5, kAcceptX, kAcceptY);
    engine::RunOptions options = Options(script, kExitAt + 1.5,
                                         {{"map", 3.9},
                                          {"workshop", 5.4},
                                          {"dialog", 6.9},
                                          {"confirm", 7.9},
                                          {"bought", 9.5},
                                          {"closed", 10.9},
                                          {"crafting", 12.4},
                                          {"crafted", 15}});
    options.now = "2025-03-01T12:00:00";
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("WorkshopDriver")->AddComponent<WorkshopDriver>()->record =
                    &record;
            }),
        0);

    // Each tap opened what it should.
    ASSERT_GT(record.mapAt, 0) << "the world map never came up";
    EXPECT_NEAR(record.buildingX, kBuildingX, 20);
    EXPECT_NEAR(record.buildingY + 75, kBuildingY, 30);
    ASSERT_GT(record.weaponsAt, 4) << "the building's tap opened no screen";
    EXPECT_LT(record.weaponsAt, 4.3);
    EXPECT_TRUE(record.card.Holds(kCardX, kCardY)) << record.card;
    ASSERT_GT(record.dialogAt, 5.5) << "the card's tap opened no dialog";
    EXPECT_LT(record.dialogAt, 5.7);
    EXPECT_TRUE(record.improve.Holds(kImproveX, kImproveY)) << record.improve;
    EXPECT_TRUE(record.exit.Holds(kExitX, kExitY)) << record.exit;
    ASSERT_GT(record.confirmAt, 7) << "improve opened no purchase confirm";
    EXPECT_TRUE(record.accept.Holds(kAcceptX, kAcceptY)) << record.accept;
    ASSERT_GT(record.boughtAt, 8) << "the accept bought no level";
    EXPECT_LT(record.boughtAt, 8.2);
    // The dialog stayed open and took the new level with its flash.
    EXPECT_EQ(record.levelBefore, "Level 5");
    EXPECT_EQ(record.levelAfter, "Level 6");
    EXPECT_GT(record.refreshedAt, record.boughtAt + 0.35);
    EXPECT_LT(record.refreshedAt, record.boughtAt + 0.5);
    EXPECT_GT(record.dialogClosedAt, 10);
    EXPECT_EQ(record.dialogsOpened, 2);
    // The turret: never crafted, so its dialog offered "Craft", and after the accept "Improve".
    EXPECT_TRUE(record.turretCard.Holds(kTurretX, kTurretY)) << record.turretCard;
    ASSERT_GT(record.craftDialogAt, 11) << "the turret's card opened no dialog";
    EXPECT_TRUE(record.craft.Holds(kCraftX, kCraftY)) << record.craft;
    ASSERT_GT(record.craftedAt, 13.5) << "the accept crafted nothing";
    EXPECT_EQ(record.craftLabelBefore, "Craft");
    EXPECT_EQ(record.craftLabelAfter, "Improve");
    // The counter of alien tech counted down to what is left.
    ASSERT_GE(record.techBefore, kAlienTech);
    EXPECT_LT(record.techBefore - kPrice, 200);
    EXPECT_EQ(record.counterAfter, std::to_string(record.techBefore - kPrice));

    // What lands on disk: the exit saved the new level and the alien tech left.
    EXPECT_EQ(e2e::InChild([&] {
                  return e2e::ReadAutosave(data, [](GameManager& gm) {
                      return gm.playerData->droneUpgradeData.GetAttribute(Attr::WEAPON);
                  });
              }),
              kCollectorLevel + 1);
    EXPECT_EQ(e2e::InChild([&] {
                  return e2e::ReadAutosave(data, [](GameManager& gm) {
                      return gm.playerData->droneUpgradeData.alienTechAvailable;
                  });
              }),
              record.techBefore - kPrice);
    EXPECT_EQ(e2e::InChild([&] {
                  return e2e::ReadAutosave(data, [](GameManager& gm) {
                      return gm.craftingManager
                          ->GetCraftingByType(CraftingData::CraftingType::HELPER_AUTO_TURRET)
                          ->level;
                  });
              }),
              1);

    // Each card's texts stay on the card and clear of each other; a text lies either off a picture
    // or wholly on it (the level number on its plate), never across a picture's edge.
    ASSERT_EQ(record.cards.size(), 6u) << "three drone parts, two crafted items and the teaser";
    for (const CardLayout& c : record.cards) e2e::ExpectTextsClear(c);

    // What the player saw.
    const engine::Image workshop = Load("workshop"), dialog = Load("dialog"), bought = Load("bought");
    ASSERT_EQ(workshop.width, 1920);
    const Rgb card = PixelAt(workshop, kCardX, kCardY);
    EXPECT_GT(card.b, card.r + 40) << "the drone's blueprint";
    const Rgb improve = PixelAt(dialog, kImproveX - 150, kImproveY);
    EXPECT_GT(improve.b, improve.r + 100) << "improve is active";
    const Rgb after = PixelAt(bought, kImproveX - 150, kImproveY);
    EXPECT_GT(after.b, after.r + 100) << "the next level is affordable too";
}

}  // namespace
