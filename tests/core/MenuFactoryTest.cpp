// The menu factory: the width shares, every screen at its input depth, size, scene depth and with
// its configuration, a second request ignored, and each screen closed by its protocol with its
// show flag cleared (full-screen menus by the five dispose operations).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/InputControlManager.h"
#include "engine/app/Screen.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuEquip.h"
#include "screens/family/MenuHeroSheet.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/worldmap/MenuConfig.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/worldmap/MenuHint.h"
#include "screens/worldmap/MenuLegal.h"
#include "screens/worldmap/MenuLevelSelect.h"
#include "state/CraftingManager.h"
#include "state/RecipeManager.h"
#include "combat/units/WeaponManager.h"
#include "tests/screens/ScreenTestSupport.h"
#include "ui/ScrollableMenu.h"

namespace {

using screentest::EventType;
using ST = WorldMapSelectable::SelectableType;
using ICM = InputControlManager;

class MenuFactoryTest : public screentest::ScreenTest {};

// The overlay share scales k by how much narrower the screen is than 16:9. For 1024x768 that is
// 0.65 * (16/9) / (4/3) = 0.8667, so the box keeps its proportion to the height. The level select
// starts from 0.5625 in the same way and adds 0.1 * (1 - height / 1080): at 1536x864 this is
// 0.5625 + 0.1 * 0.2 = 0.5825, and at 1080 it adds nothing.
TEST_F(MenuFactoryTest, WidthSharesKeepTheBoxSizeToTheScreenHeight) {
    struct Case {
        int w, h;
        float k, share, levelSelect;
    };
    const std::vector<Case> cases{
        {1920, 1080, 0.65f, 0.65f, 0.5625f},  // 16:9: the fraction k of the width
        {1024, 768, 0.65f, 0.8666667f, 0.75f + 0.1f * (1 - 768.0f / 1080)},  // 4:3: wider
        {1920, 1080, 0.5f, 0.5f, 0.5625f},                                   // the confirm dialog
        {1536, 864, 0.7f, 0.7f, 0.5825f},  // default scale 0.8 widens the level select
        {1280, 720, 0.75f, 0.75f, 0.5625f + 0.1f / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " k " << c.k);
        // Both share functions take no size as an argument and read the current screen, so it must
        // be set before they are called.
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(GameManager::OverlayWidthShare(c.k), c.share, 1e-5);
        EXPECT_NEAR(GameManager::LevelSelectWidthShare(), c.levelSelect, 1e-5);
    }
}

// Each row opens one screen, checks its placement, asks for it again and closes it before the next
// row starts. The closing matters for the rows too: both upgrade rows use the same handle and
// flag, so the second would be ignored if the first were still open.
TEST_F(MenuFactoryTest, EveryScreenOpensAtItsDepthsOnceAndClosesByItsProtocol) {
    Listen();
    // These pointers go into the screens and are compared by address later, so the lists must not
    // be changed while the table is in use.
    RecipeData* recipe = &gm.recipeManager->recipeList.at(0);
    WeaponData* weapon = &gm.weaponManager->weaponList.at(0);
    CraftingData* item = &gm.craftingManager->craftingList.at(0);
    struct Case {
        const char* name;
        std::function<void()> open;
        // A reference to the game manager's own handle. The table is built before any screen
        // exists, so a copy would stay empty.
        engine::ObjectHandle& handle;
        // Also a reference, so that it shows the flag changing when the screen opens and closes.
        bool& flag;
        // Serves twice: as the expected touch depth of the screen, and as the value sent with the
        // overlay close event to say which depth is meant.
        float touchZ;
        float share;  // of the screen width
        // Position in the scene, separate from the touch depth: several overlays share 17.5 here
        // although each takes input at its own depth.
        float sceneZ;
        bool fullScreen;
        // The screen's own configuration, checked after opening.
        std::function<bool(engine::SceneObject&)> configured;
    };
    const auto none = [](engine::SceneObject&) { return true; };
    const std::vector<Case> cases{
        {"storage", [&] { gm.CreateMenuStorage(ST::STORAGE); }, gm.menuStorage, gm.showMenuStorage,
         ICM::SCROLLABLE_MENU_Z, 1, 0, true, none},
        {"production 2", [&] { gm.CreateMenuFoodProduction(ST::PRODUCTION_2); }, gm.menuFoodProduction,
         gm.showMenuFoodProduction, ICM::SCROLLABLE_MENU_Z, 1, 0, true,
         [](engine::SceneObject& o) {
             // The building id counts from zero, so PRODUCTION_2 becomes 1.
             return o.GetComponent<MenuFoodProduction>()->foodProductionBuildingID == 1;
         }},
        {"family", [&] { gm.CreateMenuFamily(ST::HOME); }, gm.menuFamily, gm.showMenuFamily,
         ICM::SCROLLABLE_MENU_Z, 1, 0, true, none},
        {"shop", [&] { gm.CreateMenuShop(ST::SHOP); }, gm.menuShop, gm.showMenuShop, ICM::SCROLLABLE_MENU_Z,
         1, 0, true, none},
        {"weapons", [&] { gm.CreateMenuWeapons(ST::WEAPON_SHOP); }, gm.menuWeapons, gm.showMenuWeapons,
         ICM::SCROLLABLE_MENU_Z, 1, 0, true, none},
        {"level select", [&] { gm.CreateMenuLevelSelect(3); }, gm.menuLevelSelect, gm.showMenuLevelSelect,
         ICM::MENU_LEVEL_SELECT_Z, 0.5625f, 20, false,
         [](engine::SceneObject& o) { return o.GetComponent<MenuLevelSelect>()->levelZone == 3; }},
        {"hero sheet", [&] { gm.CreateMenuHeroSheet(HeroData::HeroID::MOM); }, gm.menuHeroSheet,
         gm.showMenuHeroSheet, ICM::HERO_SHEET_Z, 0.65f, 17.5f, false,
         [](engine::SceneObject& o) {
             return o.GetComponent<MenuHeroSheet>()->heroID == HeroData::HeroID::MOM;
         }},
        {"upgrade of a recipe", [&] { gm.CreateMenuUpgrade(recipe, nullptr, ST::PRODUCTION_1); },
         gm.menuUpgrade, gm.showMenuUpgrade, ICM::MENU_UPGRADE_Z, 0.65f, 17.5f, false,
         [&](engine::SceneObject& o) {
             auto* m = o.GetComponent<MenuUpgrade>();
             // One dialog serves recipes and weapons, and the pointer that is not null tells
             // which. The recipe form takes a share of 0.65, the weapon form in the next row 0.75.
             return m->recipeData == recipe && !m->weaponData && m->selectableType == ST::PRODUCTION_1;
         }},
        {"upgrade of a weapon", [&] { gm.CreateMenuUpgrade(nullptr, weapon, ST::WEAPON_SHOP); },
         gm.menuUpgrade, gm.showMenuUpgrade, ICM::MENU_UPGRADE_Z, 0.75f, 17.5f, false,
         [&](engine::SceneObject& o) { return o.GetComponent<MenuUpgrade>()->weaponData == weapon; }},
        {"drone upgrade",
         [&] {
             gm.CreateMenuDroneUpgrade(DroneUpgradeData::Attributes::SENSOR, item, HeroData::HeroID::DAD);
         },
         gm.menuDroneUpgrade, gm.showMenuDroneUpgrade, ICM::MENU_DRONE_UPGRADE_Z, 0.7f, 17.5f, false,
         [&](engine::SceneObject& o) {
             auto* m = o.GetComponent<MenuBuyDroneUpgrade>();
             return m->craftingData == item && m->selectedFromUser == HeroData::HeroID::DAD &&
                    m->dAttribute == DroneUpgradeData::Attributes::SENSOR;
         }},
        {"equip", [&] { gm.CreateMenuEquip(item, true); }, gm.menuEquip, gm.showMenuEquip, ICM::MENU_EQUIP_Z,
         0.6f, 12.5f, false,
         [&](engine::SceneObject& o) {
             auto* m = o.GetComponent<MenuEquip>();
             return m->craftingData == item && m->isWorkshop;
         }},
        {"settings in a mission", [&] { gm.CreateMenuConfig(true); }, gm.menuConfig, gm.showMenuConfig,
         ICM::CONFIG_SELECTION_Z, 0.6f, 15, false,
         [](engine::SceneObject& o) { return o.GetComponent<MenuConfig>()->isPlayfield; }},
        {"notifications", [&] { gm.CreateMenuNotifications(); }, gm.menuNotifications,
         gm.showMenuNotifications, ICM::CONFIG_NOTIFICATIONS_Z, 0.65f, 12.5f, false, none},
        {"more", [&] { gm.CreateMenuMore(); }, gm.menuMore, gm.showMenuMore, ICM::CONFIG_MORE_Z, 0.65f, 12.5f,
         false, none},
        {"hint", [&] { gm.CreateMenuHint(HintManager::GraphicalHint::EGGS); }, gm.menuHint, gm.showMenuHint,
         ICM::HINT_Z, 0.6f, 15, false,
         [](engine::SceneObject& o) {
             return o.GetComponent<MenuHint>()->hintID == HintManager::GraphicalHint::EGGS;
         }},
        {"legal consent", [&] { gm.CreateMenuLegal(); }, gm.menuLegal, gm.showMenuLegal, ICM::CONFIG_LEGAL_Z,
         0.65f, -5, false,
         [](engine::SceneObject& o) {
             auto* m = o.GetComponent<MenuLegal>();
             // Opened without arguments, the legal screen is the consent form: it has no exit
             // button at all, not merely a hidden one.
             return m->dontShowExit && !m->exitButton.IsValid();
         }},
        {"confirm", [&] { gm.CreateMenuConfirmBuyBoosts(); }, gm.menuConfirm, gm.showMenuConfirm,
         ICM::CONFIRM_SELECTION_Z, 0.5f, 10, false, none},
    };
    // The expected positions assume a screen of 1920 by 1080, the same size that gives the level
    // select its share of 0.5625.
    const float H = 1080;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous row recorded, so events of an earlier screen do not mix with
        // this one.
        recorder.events.clear();
        c.open();
        ASSERT_TRUE(c.flag);
        engine::SceneObject* object = c.handle.Get();
        ASSERT_NE(object, nullptr);
        // A copy, unlike c.handle, so it goes on naming this very object even if the manager's
        // handle changes later.
        const engine::ObjectHandle opened = c.handle;
        // Found through the common base class, which lets one loop check screens of different
        // types.
        const auto* screen = object->GetComponent<BaseMenu>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(c.configured(*object));
        EXPECT_FLOAT_EQ(screen->touchBaseZ, c.touchZ);
        EXPECT_NEAR(screen->totalScreenSizePercentage, c.share, 1e-5);
        EXPECT_EQ(object->transform.localScale, (engine::Vec3{1, 1, 1}));
        if (c.fullScreen) {
            EXPECT_EQ(screen->menuColumns, 2);
            // Full-screen menus hang from the lower edge of the upper HUD, so their y is the
            // screen height less the height of that bar.
            EXPECT_FLOAT_EQ(object->transform.localPosition.y, H - screen->upperHudHeight);
        } else {
            EXPECT_EQ(screen->menuColumns, 1);
            // Centred, except the level select, which stands at the right edge.
            const float left = c.touchZ == ICM::MENU_LEVEL_SELECT_Z ? 1 - c.share : (1 - c.share) / 2;
            EXPECT_NEAR(screen->offsetX[0], left * 1920, 0.01);
        }
        EXPECT_FLOAT_EQ(object->transform.localPosition.z, c.sceneZ);

        // A second request leaves the first screen as it is.
        c.open();
        // The same handle means that the request neither replaced the screen nor built another
        // beside it.
        EXPECT_EQ(c.handle, opened);

        // The screen has to finish opening before it is told to close.
        OpenFully(c.handle);
        // The two kinds listen to different events. Full-screen menus get -1 in place of a depth,
        // while an overlay is addressed by its touch depth.
        if (c.fullScreen)
            Send(EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START, -1.0f);
        else
            Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, c.touchZ);
        // Closing takes several frames, so flag and object are checked after these steps and not
        // right after the event.
        Steps(20);
        EXPECT_FALSE(c.flag);
        EXPECT_FALSE(opened.IsValid());
    }
    // The weapons row is the last full-screen one in the table, so its building is the expected
    // value after the overlays that follow.
    EXPECT_EQ(gm.menuSelectableType, ST::WEAPON_SHOP) << "the building of the full-screen menu opened last";
}

TEST_F(MenuFactoryTest, TheResultScreenKeepsItsModeUntilItSaysItHasGone) {
    Listen();
    // Opened as DRONE and then requested as LEVEL: the mode tells whether the second call touched
    // the screen that is already there.
    gm.CreateLevelResultScreen(LevelResultScreen::ResultMode::DRONE);
    ASSERT_TRUE(gm.showLevelResultScreen);
    const engine::ObjectHandle first = gm.levelResultScreen;
    gm.CreateLevelResultScreen(LevelResultScreen::ResultMode::LEVEL);
    EXPECT_EQ(gm.levelResultScreen, first);
    EXPECT_EQ(ScreenOf<LevelResultScreen>(first)->resultMode, LevelResultScreen::ResultMode::DRONE);
    // The flag is cleared by the screen's own closing event, so the event has to be delivered
    // before the flag is read.
    Send(EventType::GAME_EVENT_CLOSE_LEVEL_RESULT_SCREEN);
    Deliver();
    EXPECT_FALSE(gm.showLevelResultScreen);
}

TEST_F(MenuFactoryTest, TheDroneDialogClearsTheBadgeOfItsAttributeOnly) {
    // POWER owns the third badge. NONE belongs to no badge and must leave the three as they are,
    // without writing outside the vector.
    for (const auto att : {DroneUpgradeData::Attributes::POWER, DroneUpgradeData::Attributes::NONE}) {
        SCOPED_TRACE(static_cast<int>(att));
        pd->droneUpgradeData.showUpgradeBadge.assign(3, true);
        // The pass before ends by destroying the object directly instead of sending a close event.
        // The flag is therefore reset by hand, or the next request could be ignored as a second
        // one.
        gm.showMenuDroneUpgrade = false;
        gm.CreateMenuDroneUpgrade(att, nullptr, HeroData::HeroID::NONE);
        ASSERT_TRUE(gm.showMenuDroneUpgrade);
        const bool none = att == DroneUpgradeData::Attributes::NONE;
        // The last entry is false for POWER and true for NONE; the first two stay true in both
        // passes.
        EXPECT_EQ(pd->droneUpgradeData.showUpgradeBadge, (std::vector<bool>{true, true, none}));
        gm.menuDroneUpgrade->Destroy();
        // Lets the destroy take effect before the next pass opens the dialog again.
        Step();
    }
}

}  // namespace
