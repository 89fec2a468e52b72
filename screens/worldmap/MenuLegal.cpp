#include "screens/worldmap/MenuLegal.h"

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/MenuComponentLegal.h"

void MenuLegal::Create(float tz, float s, float o, int c) {
    touchBaseZ = tz;
    widthShare = s;
    offsetShare = o;
    engine::SceneObject* panel = PrefabFactory::Create(PrefabFactory::MENU_COMPONENT_LEGAL);
    if (!panel) return;
    panel->SetParent(&Object());
    auto* component = panel->GetComponent<MenuComponentLegal>();
    if (!component) return;
    legalComponent = engine::Ref<MenuComponentLegal>(component);
    component->Create(this, tz);
}

void MenuLegal::CreateWithNoExit(float tz, float s, float o) {
    dontShowExit = true;
    Create(tz, s, o, 1);
}

void MenuLegal::Dispose() {
    if (MenuComponentLegal* panel = legalComponent.Get()) panel->Dispose();
    Object().Destroy();
}
