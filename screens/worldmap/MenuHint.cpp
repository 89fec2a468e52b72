/*
 * Shows one hint in a panel and hands the hint back if the dialog is killed too early.
 */
#include "screens/worldmap/MenuHint.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentHint.h"

namespace {

// The box's height before the panel fits it to its widgets.
constexpr float kStartHeight = 256;

}  // namespace

void MenuHint::InitComponents() {
    StaticOverlayMenu::InitComponents();
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MENU_COMPONENT_HINT);
    MenuComponentHint* panel = object ? object->GetComponent<MenuComponentHint>() : nullptr;
    if (!panel) {
        // Not in a column yet, so an object without the component is destroyed here.
        if (object) object->Destroy();
        return;
    }
    panel->SetHint(hintID);
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE_SIMPLE, kStartHeight);
    AddComponent(object, 0);
    UpdateHeight(0);
    hintPanel = object->Handle();
}

void MenuHint::OnKill() {
    // Nothing is given back once the dialog is closing or has lived at least
    // MIN_LIFETIME_FOR_TOUCH_CLOSE.
    if (closing || lifeTime >= MIN_LIFETIME_FOR_TOUCH_CLOSE) return;
    GameManager* gm = GameManager::instance;
    if (gm && gm->hintManager) gm->hintManager->ReturnUnseenHint(hintID);
}
