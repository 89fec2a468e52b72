// The menu factory: the only place where screens are made.

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PrefabFactory.h"
#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "screens/worldmap/MenuLegal.h"
#include "state/ServerConfig.h"

namespace {

// Width share of an overlay that takes the fraction k of a 16:9 landscape screen's width and
// keeps that size relative to the screen height on any other aspect ratio.
float OverlayWidthShare(float k) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return k * (h / w) / 0.5625f;
}

// Share of the legal overlay.
constexpr float kLegalWidth = 0.65f;
// Scene depth of the legal overlay: in front of everything.
constexpr float kLegalZ = -5;

// The confirm overlay from its template; its handle and show flag are set once it exists.
void OpenMenuConfirm(engine::ObjectHandle& menuConfirm, bool& showMenuConfirm) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MENU_CONFIRM);
    if (!object) return;
    object->transform.localScale = {1, 1, 1};
    menuConfirm = object->Handle();
    showMenuConfirm = true;
}

}  // namespace

void GameManager::CreateMenuLegal() {
    if (showMenuLegal) return;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MENU_LEGAL);
    if (!object) return;
    const float s = OverlayWidthShare(kLegalWidth);
    if (MenuLegal* menu = object->GetComponent<MenuLegal>())
        menu->CreateWithNoExit(InputControlManager::CONFIG_LEGAL_Z, s, (1 - s) / 2);
    object->transform.localPosition = {0, 0, kLegalZ};
    object->transform.localScale = {1, 1, 1};
    menuLegal = object->Handle();
    showMenuLegal = true;
    engine::Log::Info("Legal screen shown");
}

void GameManager::CreateLevelResultScreen(LevelResultScreen::ResultMode rm) {
    if (showLevelResultScreen) return;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::LEVEL_RESULT_SCREEN);
    if (!object) return;
    if (LevelResultScreen* screen = object->GetComponent<LevelResultScreen>()) screen->Create(rm);
    object->transform.localPosition = {0, 0, 0};
    object->transform.localScale = {1, 1, 1};
    levelResultScreen = object->Handle();
    showLevelResultScreen = true;
}

void GameManager::CreateMenuConfirmRateMe() {
    if (showMenuConfirm) return;
    OpenMenuConfirm(menuConfirm, showMenuConfirm);
}

void GameManager::CreateMenuRestoreBackupSavegame() {
    if (showMenuConfirm) return;
    // Counts as declined unless the player accepts.
    if (serverConfig) serverConfig->restoreBackupDeclined = true;
    OpenMenuConfirm(menuConfirm, showMenuConfirm);
}

void GameManager::CreateMenuConfirmDiscardImprovements() {
    if (showMenuConfirm) return;
    OpenMenuConfirm(menuConfirm, showMenuConfirm);
}

void GameManager::CreateMenuConfig(bool isPlayfield) {}

void GameManager::CreateMenuNotifications() {}

void GameManager::CreateMenuMore() {}
