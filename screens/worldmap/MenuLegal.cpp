/*
 * Puts the consent panel into column 0 of the overlay and keeps its handle.
 */
#include "screens/worldmap/MenuLegal.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentLegal.h"
#include "ui/MenuBaseComponent.h"

namespace {

// The box's height before the panel fits it to its widgets.
constexpr float kStartHeight = 256;

}  // namespace

void MenuLegal::InitComponents() {
    StaticOverlayMenu::InitComponents();
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::MENU_COMPONENT_LEGAL);
    MenuComponentLegal* panel = object ? object->GetComponent<MenuComponentLegal>() : nullptr;
    if (!panel) {
        // The object has not joined a column yet, so it is destroyed here; the overlay then has no
        // panel and legalPanel stays empty.
        if (object) object->Destroy();
        return;
    }
    panel->CreateWithBox(this, 0, MenuBaseComponent::MENU_BOX_BLUE, kStartHeight, false);
    AddComponent(object, 0);
    legalPanel = object->Handle();
}
