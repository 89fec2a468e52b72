// The menu factory: the only place where screens are made.

#include <string>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "screens/family/MenuBuyDroneUpgrade.h"
#include "screens/family/MenuEquip.h"
#include "screens/family/MenuFamily.h"
#include "screens/family/MenuHeroSheet.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/family/MenuWeapons.h"
#include "screens/worldmap/MenuConfig.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "screens/worldmap/MenuHint.h"
#include "screens/worldmap/MenuLegal.h"
#include "screens/worldmap/MenuLevelSelect.h"
#include "screens/worldmap/MenuMore.h"
#include "screens/worldmap/MenuNotifications.h"
#include "screens/worldmap/MenuShop.h"
#include "screens/worldmap/MenuStorage.h"
#include "state/CustomerManager.h"
#include "state/PlayerData.h"
#include "worldmap/WorldMapManager.h"

namespace {

using SelectableType = WorldMapSelectable::SelectableType;
using ICM = InputControlManager;

// Width shares k of a 16:9 screen.
constexpr float kHeroSheetWidth = 0.65f;
constexpr float kUpgradeRecipeWidth = 0.65f;
// The largest of these shares. On a 4:3 screen OverlayWidthShare turns it into 0.75 * 0.75 /
// 0.5625 = 1, the full width with no margin left at the sides.
constexpr float kUpgradeWeaponWidth = 0.75f;
constexpr float kDroneUpgradeWidth = 0.7f;
constexpr float kEquipWidth = 0.6f;
constexpr float kConfigWidth = 0.6f;
constexpr float kNotificationsWidth = 0.65f;
constexpr float kMoreWidth = 0.65f;
constexpr float kHintWidth = 0.6f;
constexpr float kLegalWidth = 0.65f;
// Scene depth of the legal overlay: in front of everything.
constexpr float kLegalZ = -5;

// How an overlay is created.
enum class OverlayKind : int { PLAIN = 0, NO_EXIT = 1 };

// The screen component T of a new object from its template; null (logged once by the factory, or
// here when the template lacks the class) with nothing left behind.
template <class T>
T* MakeScreen(const std::string& path) {
    engine::SceneObject* object = PrefabFactory::Create(path);
    if (!object) return nullptr;
    if (T* screen = object->GetComponent<T>()) return screen;
    engine::Log::Error("Template without its screen : " + path);
    object->Destroy();
    return nullptr;
}

// Places a created screen and keeps its handle.
void Place(engine::SceneObject& object, engine::Vec3 p, engine::ObjectHandle& handle) {
    object.transform.localPosition = p;
    object.transform.localScale = {1, 1, 1};
    // Later calls reach the screen through this handle and test what Get() returns, so no raw
    // pointer to the object is kept.
    handle = object.Handle();
}

// An overlay of width share k (of a 16:9 screen), centred, at input depth tz and scene depth z.
template <class T, class Configure>
T* OpenOverlay(const std::string& path, float tz, float k, float z, engine::ObjectHandle& handle, bool& flag,
               Configure&& configure, OverlayKind kind = OverlayKind::PLAIN) {
    T* screen = MakeScreen<T>(path);
    // On failure neither the handle nor the flag has changed, so the menu still counts as closed
    // and a later call can try again.
    if (!screen) return nullptr;
    // The caller's values go in before the screen is created, so that its Create can already build
    // from them.
    configure(*screen);
    const float s = GameManager::OverlayWidthShare(k);
    // Both ways centre the overlay by giving half of the remaining width as the left offset: with
    // s = 0.6 the offset is 0.2, which leaves 0.2 on the right as well.
    if (kind == OverlayKind::NO_EXIT)
        screen->CreateWithNoExit(tz, s, (1 - s) / 2);
    else
        screen->Create(tz, s, (1 - s) / 2, 1);
    Place(screen->Object(), {0, 0, z}, handle);
    // The Create methods return early on this flag, and OnBackKey and Update read such flags too,
    // so it is set only once the screen exists and is placed.
    flag = true;
    return screen;
}

// For screens that need no values before they are created.
template <class T>
T* OpenOverlay(const std::string& path, float tz, float k, float z, engine::ObjectHandle& handle,
               bool& flag) {
    return OpenOverlay<T>(path, tz, k, z, handle, flag, [](T&) {});
}

void PlaySound(GameManager& gm, SoundManager::SFX sfx) {
    if (SoundManager* sound = gm.GetSoundManager()) sound->PlaySFX(sfx);
}

}  // namespace

// --- sizes ---

float GameManager::OverlayWidthShare(float k) {
    // Dividing by 0.5625 (9/16) makes the width in pixels depend on the screen height alone. For k
    // = 0.65, a 1920x1080 screen gives 0.65 and a 2400x1080 screen gives 0.52, and both come to
    // 1248 pixels. Screens narrower than 16:9 get a share larger than k.
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return k * (h / w) / 0.5625f;
}

float GameManager::LevelSelectWidthShare() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float scale = instance ? instance->GetDefaultScale() : 1.0f;
    // A share of h / w makes the panel as wide as the screen is high: 0.5625 at 1920x1080, which
    // is 1080 pixels.
    float share = h / w;
    // Scales below 1 widen the panel a little: a scale of 0.8 adds 0.1 * 0.2 = 0.02, so 0.5625
    // becomes 0.5825. Scales of 1 and above change nothing, and neither does a missing instance,
    // which counts as 1.
    if (scale < 1) share += 0.1f * (1 - scale);
    return share;
}

// --- full-screen menus ---

namespace {

// A full-screen menu below the HUD bar; the world map goes out of sight.
template <class T, class Configure>
void OpenFullScreen(GameManager& gm, const std::string& path, SelectableType st, engine::ObjectHandle& handle,
                    bool& flag, Configure&& configure) {
    if (flag) return;
    // Set before the screen is made, so code that runs during its creation already finds the new
    // selection here.
    gm.menuSelectableType = st;
    T* screen = MakeScreen<T>(path);
    if (!screen) return;
    configure(*screen);
    // Width share 1 at offset 0 fills the whole width, so unlike the overlays this needs no
    // correction for the screen's shape.
    screen->Create(ICM::SCROLLABLE_MENU_Z, 1, 0, 2);
    // The menu's origin is lowered by the height of the HUD bar: a screen 1080 high with a bar of
    // 120 puts it at y = 960.
    Place(screen->Object(), {0, static_cast<float>(engine::Screen::Height()) - screen->upperHudHeight, 0},
          handle);
    flag = true;
    // Done last, so the map stays in sight when the template could not be made. DisposeFullScreen
    // is the counterpart that brings it back.
    gm.UpdateWorldmapVisibility(false);
}

template <class T>
void OpenFullScreen(GameManager& gm, const std::string& path, SelectableType st, engine::ObjectHandle& handle,
                    bool& flag) {
    OpenFullScreen<T>(gm, path, st, handle, flag, [](T&) {});
}

void DisposeFullScreen(GameManager& gm, engine::ObjectHandle& handle, bool& flag) {
    // Closing a menu that is not open does nothing; in particular it does not bring the map back
    // into sight.
    if (!flag) return;
    // The object may already be gone. The handle, the flag and the map are still restored below,
    // or the menu could never be opened again.
    if (engine::SceneObject* object = handle.Get()) {
        // Looking the screen up as ScrollableMenu lets one function close all of the full-screen
        // menus. Dispose has to run while the object still exists, so it comes before Destroy.
        if (auto* menu = object->GetComponent<ScrollableMenu>()) menu->Dispose();
        object->Destroy();
    }
    handle = {};
    flag = false;
    gm.UpdateWorldmapVisibility(true);
}

}  // namespace

void GameManager::CreateMenuStorage(SelectableType st) {
    OpenFullScreen<MenuStorage>(*this, PrefabFactory::MENU_STORAGE, st, menuStorage, showMenuStorage,
                                [st](MenuStorage& m) { m.SetWorldMapSelectable(st); });
}

void GameManager::CreateMenuFoodProduction(SelectableType st) {
    OpenFullScreen<MenuFoodProduction>(*this, PrefabFactory::MENU_FOOD_PRODUCTION, st, menuFoodProduction,
                                       showMenuFoodProduction, [st](MenuFoodProduction& m) {
                                           // PRODUCTION_1 selects building 0; every other type
                                           // passed in selects building 1.
                                           m.foodProductionBuildingID =
                                               st == SelectableType::PRODUCTION_1 ? 0 : 1;
                                       });
}

void GameManager::CreateMenuFamily(SelectableType st) {
    OpenFullScreen<MenuFamily>(*this, PrefabFactory::MENU_FAMILY, st, menuFamily, showMenuFamily);
}

void GameManager::CreateMenuShop(SelectableType st) {
    OpenFullScreen<MenuShop>(*this, PrefabFactory::MENU_SHOP, st, menuShop, showMenuShop);
}

void GameManager::CreateMenuWeapons(SelectableType st) {
    OpenFullScreen<MenuWeapons>(*this, PrefabFactory::MENU_WEAPONS, st, menuWeapons, showMenuWeapons);
}

void GameManager::DisposeMenuStorage() { DisposeFullScreen(*this, menuStorage, showMenuStorage); }
void GameManager::DisposeMenuProduction() {
    DisposeFullScreen(*this, menuFoodProduction, showMenuFoodProduction);
}
void GameManager::DisposeMenuFamily() { DisposeFullScreen(*this, menuFamily, showMenuFamily); }
void GameManager::DisposeMenuShop() { DisposeFullScreen(*this, menuShop, showMenuShop); }
void GameManager::DisposeMenuWeapons() { DisposeFullScreen(*this, menuWeapons, showMenuWeapons); }

// Shows or hides the map and its customers together; either manager may be absent. The
// showWorldMap flag is not changed here, which is why IsInWorldMap tests the flags of the menus as
// well.
void GameManager::UpdateWorldmapVisibility(bool show) {
    if (WorldMapManager* wm = worldMapManager.Get()) {
        if (show)
            wm->Show();
        else
            wm->Hide();
    }
    if (CustomerManager* cm = customerManager.Get()) {
        if (show)
            cm->Show();
        else
            cm->Hide();
    }
}

// --- overlays ---

void GameManager::CreateMenuLevelSelect(int levelZone) {
    if (showMenuLevelSelect) return;
    auto* screen = MakeScreen<MenuLevelSelect>(PrefabFactory::MENU_LEVEL_SELECT);
    if (!screen) return;
    screen->SetLevelZone(levelZone);
    // Flush against the right edge; the world map stays in sight beside it.
    const float w = LevelSelectWidthShare();
    // The left offset is whatever the panel leaves free: a share of 0.5625 starts it at 0.4375, so
    // that it ends exactly at 1.
    screen->Create(ICM::MENU_LEVEL_SELECT_Z, w, 1 - w, 1);
    Place(screen->Object(), {0, 0, WorldMapManager::MENU_LEVEL_SELECT}, menuLevelSelect);
    showMenuLevelSelect = true;
}

// The map was not hidden for this panel, so unlike DisposeFullScreen this does not call
// UpdateWorldmapVisibility.
void GameManager::DisposeMenuLevelSelect() {
    if (!showMenuLevelSelect) return;
    if (engine::SceneObject* object = menuLevelSelect.Get()) {
        if (auto* screen = object->GetComponent<MenuLevelSelect>()) screen->Dispose();
        object->Destroy();
    }
    menuLevelSelect = {};
    showMenuLevelSelect = false;
}

void GameManager::CreateMenuHeroSheet(HeroData::HeroID id) {
    if (showMenuHeroSheet) return;
    // The card sound plays only when the sheet really opened, not when its template failed.
    if (OpenOverlay<MenuHeroSheet>(PrefabFactory::MENU_HERO_SHEET, ICM::HERO_SHEET_Z, kHeroSheetWidth,
                                   WorldMapManager::MENU_OVERLAY_Z, menuHeroSheet, showMenuHeroSheet,
                                   [id](MenuHeroSheet& m) { m.heroID = id; }))
        PlaySound(*this, SoundManager::SFX::CARD_KLICK);
}

void GameManager::CreateMenuUpgrade(RecipeData* rd, WeaponData* wd, SelectableType st) {
    if (showMenuUpgrade) return;
    // A weapon gets the wider dialog, even if a recipe is passed along with it. Both pointers go
    // on to SetData as they came.
    const float k = wd ? kUpgradeWeaponWidth : kUpgradeRecipeWidth;
    if (OpenOverlay<MenuUpgrade>(PrefabFactory::MENU_UPGRADE, ICM::MENU_UPGRADE_Z, k,
                                 WorldMapManager::MENU_OVERLAY_Z, menuUpgrade, showMenuUpgrade,
                                 [&](MenuUpgrade& m) {
                                     m.SetData(rd, wd);
                                     m.selectableType = st;
                                 }))
        PlaySound(*this, SoundManager::SFX::CARD_KLICK);
}

void GameManager::CreateMenuDroneUpgrade(DroneUpgradeData::Attributes att, CraftingData* cd,
                                         HeroData::HeroID id) {
    if (showMenuDroneUpgrade) return;
    if (!OpenOverlay<MenuBuyDroneUpgrade>(PrefabFactory::MENU_BUY_DRONE_UPGRADE, ICM::MENU_DRONE_UPGRADE_Z,
                                          kDroneUpgradeWidth, WorldMapManager::MENU_OVERLAY_Z,
                                          menuDroneUpgrade, showMenuDroneUpgrade,
                                          [&](MenuBuyDroneUpgrade& m) {
                                              m.craftingData = cd;
                                              m.selectedFromUser = id;
                                              m.dAttribute = att;
                                          }))
        return;
    // The badge of a drone attribute goes once its dialog has been seen.
    const int a = static_cast<int>(att);
    // NONE stands for no attribute and has no badge. The index is checked at both ends before use:
    // with a list of 4 badges, only 0 to 3 are written.
    if (att != DroneUpgradeData::Attributes::NONE && playerData && a >= 0 &&
        a < static_cast<int>(playerData->droneUpgradeData.showUpgradeBadge.size()))
        playerData->droneUpgradeData.showUpgradeBadge[static_cast<size_t>(a)] = false;
    PlaySound(*this, SoundManager::SFX::CARD_KLICK);
}

void GameManager::CreateMenuEquip(CraftingData* cd, bool isWorkshop) {
    if (showMenuEquip) return;
    if (OpenOverlay<MenuEquip>(PrefabFactory::MENU_EQUIP, ICM::MENU_EQUIP_Z, kEquipWidth,
                               WorldMapManager::MENU_EQUIP_Z, menuEquip, showMenuEquip, [&](MenuEquip& m) {
                                   m.craftingData = cd;
                                   m.isWorkshop = isWorkshop;
                               }))
        PlaySound(*this, SoundManager::SFX::CARD_KLICK);
}

// While showMenuConfig is set, Update skips the mission step. The music is paused only if the menu
// was opened from the playfield and its screen was really made.
void GameManager::CreateMenuConfig(bool isPlayfield) {
    if (showMenuConfig) return;
    if (OpenOverlay<MenuConfig>(PrefabFactory::MENU_CONFIG, ICM::CONFIG_SELECTION_Z, kConfigWidth,
                                WorldMapManager::MENU_CONFIG_Z, menuConfig, showMenuConfig,
                                [isPlayfield](MenuConfig& m) { m.isPlayfield = isPlayfield; }) &&
        isPlayfield)
        if (SoundManager* sound = GetSoundManager()) sound->PauseMusic();
}

// OnBackKey tests this screen and the one from CreateMenuMore ahead of the config menu, so with
// both open the back key asks this one to close first.
void GameManager::CreateMenuNotifications() {
    if (showMenuNotifications) return;
    OpenOverlay<MenuNotifications>(PrefabFactory::MENU_NOTIFICATIONS, ICM::CONFIG_NOTIFICATIONS_Z,
                                   kNotificationsWidth, WorldMapManager::MENU_NOTIFICATION_Z,
                                   menuNotifications, showMenuNotifications);
}

void GameManager::CreateMenuMore() {
    if (showMenuMore) return;
    OpenOverlay<MenuMore>(PrefabFactory::MENU_MORE, ICM::CONFIG_MORE_Z, kMoreWidth,
                          WorldMapManager::MENU_MORE_Z, menuMore, showMenuMore);
}

// While this is open, Update holds back the mission step, and on the world map the customers.
void GameManager::CreateMenuHint(HintManager::GraphicalHint hint) {
    if (showMenuHint) return;
    OpenOverlay<MenuHint>(PrefabFactory::MENU_HINT, ICM::HINT_Z, kHintWidth, WorldMapManager::MENU_HINT_Z,
                          menuHint, showMenuHint, [hint](MenuHint& m) { m.hintID = hint; });
}

// Made without an exit, and not among the screens that OnBackKey asks to close. With none of those
// open, the back key saves and quits the game instead.
void GameManager::CreateMenuLegal() {
    if (showMenuLegal) return;
    if (OpenOverlay<MenuLegal>(
            PrefabFactory::MENU_LEGAL, ICM::CONFIG_LEGAL_Z, kLegalWidth, kLegalZ, menuLegal, showMenuLegal,
            [](MenuLegal&) {}, OverlayKind::NO_EXIT))
        engine::Log::Info("Legal screen shown");
}

void GameManager::CreateLevelResultScreen(LevelResultScreen::ResultMode rm) {
    // Update calls this in each frame in which a harvest or reward is waiting on the map, so
    // without this test the screens would pile up.
    if (showLevelResultScreen) return;
    auto* screen = MakeScreen<LevelResultScreen>(PrefabFactory::LEVEL_RESULT_SCREEN);
    if (!screen) return;
    screen->Create(rm);
    Place(screen->Object(), {0, 0, 0}, levelResultScreen);
    // While this is set, Update starts no requested stage and puts off the check for a newer cloud
    // backup, and MayStartTutorialScreen allows no lesson on the map.
    showLevelResultScreen = true;
}
