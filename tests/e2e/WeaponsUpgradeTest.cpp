// The weapons building and the upgrade pop-up in the real program: a returning player's save (cash
// and crystals to spend, a second weapon for dad) loads headless, the weapons building's screen is
// opened through the menu factory by a test driver (the world map's building taps are not built
// yet), and from there everything goes through scripted taps: dad's first weapon card opens its
// upgrade pop-up, IMPROVE opens the purchase confirm, its accept levels the weapon up, the
// pop-up's exit closes it, the second weapon's card opens it again and its main button makes it
// dad's weapon. The game's own exit then writes the autosave, which holds the new level and the
// new equipment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/ComponentUpgrade.h"
#include "screens/family/ItemInventoryWeapon.h"
#include "screens/family/MenuComponentUpgrade.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/family/MenuWeapons.h"
#include "screens/family/UpgradeParts.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuConfirm.h"
#include "state/HeroUpgradeData.h"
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

namespace {

using shots::PixelAt;
using shots::Rgb;
using EventType = GameEventManager::EventType;

// When the driver opens the weapons building, and when the game exits; seconds of game time.
constexpr double kOpenAt = 3.5;
constexpr double kExitAt = 13;
// When the driver reads the cards' layout: the screen is up, no card tapped yet.
constexpr double kLayoutAt = 4.4;
// Screen pixels of a card's text line above and below its glyphs.
constexpr float kLeading = 5;
// Where the script taps, screen pixels (y up as the router counts): dad's first and second weapon
// cards, the pop-up's IMPROVE and main button, the purchase confirm's accept, the pop-up's exit.
constexpr int kDadFirstX = 1451, kDadFirstY = 618;
constexpr int kDadSecondX = 1741, kDadSecondY = 618;
constexpr int kImproveX = 1284, kImproveY = 265;
constexpr int kMainX = 648, kMainY = 265;
constexpr int kAcceptX = 762, kAcceptY = 419;
constexpr int kExitX = 1574, kExitY = 841;

using e2e::Box;
using e2e::CardLayout;
using e2e::RectOf;
using e2e::ScreenOf;
using e2e::TextOf;

CardLayout LayoutOf(const ItemInventoryWeapon& c) {
    CardLayout l;
    l.name = "weapon " + std::to_string(c.weaponData->uniqueID);
    if (auto b = e2e::SpriteBox(c.weaponBackgroundBox)) l.card = *b;
    e2e::AddText(l, "damage", c.weaponDamageText);
    e2e::AddText(l, "energy", c.wepaonEnergyText);
    e2e::AddText(l, "level", c.levelText);
    e2e::AddPicture(l, "picture", c.weaponIcon);
    e2e::AddPicture(l, "underlay", c.weaponIconT6);
    e2e::AddPicture(l, "energy symbol", c.weaponEnergyIcon);
    e2e::AddPicture(l, "plate", c.levelIcon);
    e2e::AddPicture(l, "new badge", c.newBadge);
    e2e::AddPicture(l, "upgrade badge", c.upgradeBadge);
    for (const engine::ObjectHandle& icon : c.weaponInfoIcon) e2e::AddPicture(l, "info icon", icon);
    return l;
}

// What the run saw.
struct Record {
    double weaponsAt = -1, upgradeAt = -1, confirmAt = -1, levelUpAt = -1, upgradeClosedAt = -1,
           secondAt = -1, equippedAt = -1;
    Box dadFirst, dadSecond, improve, main, accept, exit;
    int upgradesOpened = 0;
    std::string header, mainLabel;
    // Every weapon card when the screen had come up.
    std::vector<CardLayout> cards;
};

ComponentUpgrade* CardOf(GameManager& gm) {
    auto* menu = ScreenOf<MenuUpgrade>(gm.menuUpgrade);
    auto* panel = menu ? ScreenOf<MenuComponentUpgrade>(menu->upgradePanel) : nullptr;
    return panel ? ScreenOf<ComponentUpgrade>(panel->upgradeComponent) : nullptr;
}

class UpgradeDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        if (now >= kOpenAt && !opened_) {
            opened_ = true;
            gm->CreateMenuWeapons(WorldMapSelectable::SelectableType::WEAPON_SHOP);
        }
        if (now >= kExitAt && !exited_) {
            exited_ = true;
            GameEventManager::instance->SendEvent(EventType::GAME_EVENT_EXIT_GAME, 0);
        }
        WatchWeapons(*gm, now);
        WatchUpgrade(*gm, now);
        WatchConfirm(*gm, now);
    }

private:
    void WatchWeapons(GameManager& gm, double now) {
        auto* weapons = ScreenOf<MenuWeapons>(gm.menuWeapons);
        if (!weapons) return;
        std::vector<ItemInventoryWeapon*> cards;
        weapons->Object().GetComponentsInChildren(cards);
        for (ItemInventoryWeapon* c : cards) {
            if (!c->weaponData) continue;
            if (c->weaponData->uniqueID == 2)
                record->dadFirst = RectOf(UpgradeParts::ButtonOf(c->weaponButton));
            if (c->weaponData->uniqueID == 8)
                record->dadSecond = RectOf(UpgradeParts::ButtonOf(c->weaponButton));
        }
        if (record->dadFirst.w > 0 && record->weaponsAt < 0) record->weaponsAt = now;
        if (now >= kLayoutAt && record->cards.empty())
            for (const ItemInventoryWeapon* c : cards)
                if (c->weaponData) record->cards.push_back(LayoutOf(*c));
    }

    void WatchUpgrade(GameManager& gm, double now) {
        ComponentUpgrade* card = gm.showMenuUpgrade ? CardOf(gm) : nullptr;
        if (!card || !card->weaponData) {
            if (wasOpen_ && record->upgradeClosedAt < 0 && record->levelUpAt >= 0)
                record->upgradeClosedAt = now;
            wasOpen_ = false;
            return;
        }
        const int id = card->weaponData->uniqueID;
        if (!wasOpen_) {
            wasOpen_ = true;
            record->upgradesOpened += 1;
            if (id == 2 && record->upgradeAt < 0) record->upgradeAt = now;
            if (id == 8 && record->secondAt < 0) record->secondAt = now;
        }
        auto* menu = ScreenOf<MenuUpgrade>(gm.menuUpgrade);
        if (menu && menu->statusValue >= menu->maxContentScale) {
            record->improve = RectOf(UpgradeParts::ButtonOf(card->improveButton));
            record->main = RectOf(UpgradeParts::ButtonOf(card->confirmButton));
            record->exit = RectOf(UpgradeParts::ButtonOf(menu->exitButton));
        }
        if (id == 2 && card->weaponData->level == 1 && record->levelUpAt < 0) record->levelUpAt = now;
        const HeroUpgradeData* dad = gm.GetPlayerData()->GetHeroUpgradeData(HeroData::HeroID::DAD);
        if (id == 8 && dad && dad->weaponSelectedID == 8 && record->equippedAt < 0) record->equippedAt = now;
        record->header = TextOf(card->headerText);
        record->mainLabel = TextOf(card->confirmButtonText);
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

    bool opened_ = false, exited_ = false, wasOpen_ = false;
};

// A returning player's data folder: area 1 open, 50,000 cash and 500 crystals, and dad owns his
// second weapon (8) besides his first.
void PrepareArmoury(GameManager& gm) {
    gm.playerData->AddCash(50'000);
    gm.playerData->AddCrystals(400);
    gm.weaponManager->GetWeaponByID(8)->SetCollected(true);
    gm.weaponManager->weaponUnlockCount = gm.weaponManager->GetWeaponUnlockCount();
}

// What the autosave holds: dad's first weapon's level times 10, plus 1 when dad carries his second
// weapon.
int ReadArmoury(GameManager& gm) {
    const WeaponData* first = gm.weaponManager->GetWeaponByID(2);
    const HeroUpgradeData* dad = gm.playerData->GetHeroUpgradeData(HeroData::HeroID::DAD);
    return (first ? first->level * 10 : 90) + (dad && dad->weaponSelectedID == 8 ? 1 : 0);
}

class WeaponsUpgradeTest : public e2e::InProcessRunTest {
protected:
    WeaponsUpgradeTest() : InProcessRunTest("quorbel-weapons-") {}
};

std::string Tap(double at, int x, int y) {
    return "@" + std::to_string(at) + "s tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

TEST_F(WeaponsUpgradeTest, ACardsPopupImprovesAWeaponAnotherEquipsOneAndTheAutosaveKeepsBoth) {
    ASSERT_EQ(e2e::InChild([&] { return e2e::WriteReturningSave((dir / "data").string(), PrepareArmoury); }),
              0);
    const std::string script = "# dad's first weapon, IMPROVE, the confirm's accept, the pop-up's exit\n" +
                               Tap(4.5, kDadFirstX, kDadFirstY) + Tap(6, kImproveX, kImproveY) +
                               Tap(7, kAcceptX, kAcceptY) + Tap(9.5, kExitX, kExitY) +
                               "# dad's second weapon and its main button\n" +
                               Tap(10.5, kDadSecondX, kDadSecondY) + Tap(11.8, kMainX, kMainY);
    engine::RunOptions options = Options(script, kExitAt + 2,
                                         {{"weapons", 4.4},
                                          {"upgrade", 5.8},
                                          {"confirm", 6.8},
                                          {"levelup", 9.3},
                                          {"second", 11.6},
                                          {"equipped", 12.5}});
    options.skipTutorials = true;
    options.now = "2025-03-01T12:00:00";
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("UpgradeDriver")->AddComponent<UpgradeDriver>()->record =
                    &record;
            }),
        0);

    // The building came up with dad's two cards; each tap opened what it should.
    ASSERT_GT(record.weaponsAt, kOpenAt) << "the weapons building never opened";
    EXPECT_TRUE(record.dadFirst.Holds(kDadFirstX, kDadFirstY));
    EXPECT_TRUE(record.dadSecond.Holds(kDadSecondX, kDadSecondY));
    ASSERT_GT(record.upgradeAt, 4.5) << "the first card's tap opened no pop-up";
    EXPECT_LT(record.upgradeAt, 4.7);
    EXPECT_TRUE(record.improve.Holds(kImproveX, kImproveY));
    EXPECT_TRUE(record.main.Holds(kMainX, kMainY));
    EXPECT_TRUE(record.exit.Holds(kExitX, kExitY));
    ASSERT_GT(record.confirmAt, 6) << "IMPROVE opened no purchase confirm";
    EXPECT_TRUE(record.accept.Holds(kAcceptX, kAcceptY));
    ASSERT_GT(record.levelUpAt, 7) << "the accept did not level the weapon up";
    EXPECT_LT(record.levelUpAt, 7.2);
    EXPECT_GT(record.upgradeClosedAt, 9.5);
    ASSERT_GT(record.secondAt, 10.5) << "the second card's tap opened no pop-up";
    EXPECT_EQ(record.upgradesOpened, 2);
    ASSERT_GT(record.equippedAt, 11.8) << "the main button did not equip the second weapon";
    EXPECT_EQ(record.mainLabel, "Equipped");

    // The cards of all three heroes, dad's first with the plate of the weapon he carries: each
    // card's texts stay on it, clear of each other and of its pictures' edges. The damage and the
    // energy lines sit closer than their full line heights; their glyphs stay clear.
    ASSERT_EQ(record.cards.size(), 4u) << "one weapon each, and dad's second";
    for (const CardLayout& c : record.cards) e2e::ExpectTextsClear(c, kLeading);

    // What lands on disk: the game's exit saved dad's first weapon at level 1 (shown as 2) and his
    // second weapon in his hands.
    EXPECT_EQ(e2e::InChild([&] { return e2e::ReadAutosave((dir / "data").string(), ReadArmoury); }), 11);

    // What the player saw: the building's blueprint cards, the pop-up's blue buttons (the improve
    // button active, the main button grey for the weapon dad carries), the confirm's blue accept.
    const engine::Image weapons = Load("weapons"), upgrade = Load("upgrade"), confirm = Load("confirm"),
                        equipped = Load("equipped");
    ASSERT_EQ(weapons.width, 1920);
    const Rgb card = PixelAt(weapons, kDadSecondX, kDadSecondY - 60);
    EXPECT_GT(card.b, card.r + 60) << "the blueprint's blue";
    const Rgb improve = PixelAt(upgrade, kImproveX - 150, kImproveY);
    EXPECT_GT(improve.b, improve.r + 100) << "IMPROVE is active";
    const Rgb main = PixelAt(upgrade, kMainX - 150, kMainY);
    EXPECT_LT(std::abs(main.b - main.r), 40) << "the equipped weapon's main button is grey";
    const Rgb accept = PixelAt(confirm, kAcceptX - 120, kAcceptY);
    EXPECT_GT(accept.b, accept.r + 100) << "the confirm's accept is blue";
    // After "Equip" the second weapon's main button greys too.
    const Rgb after = PixelAt(equipped, kMainX - 150, kMainY);
    EXPECT_LT(std::abs(after.b - after.r), 40);
}

}  // namespace
