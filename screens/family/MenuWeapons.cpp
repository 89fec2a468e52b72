/*
 * Fills the two columns of the weapons screen: the workshop picture goes into column 0, then one
 * boxed panel per hero into column 1, in the order of the list in the loop.
 */
#include "screens/family/MenuWeapons.h"

#include "core/PrefabFactory.h"
#include "screens/family/MenuComponentWeaponShop.h"
#include "ui/MenuComponentMenuImage.h"

void MenuWeapons::InitComponents() {
    ScrollableMenu::InitComponents();
    // The workshop's materials counters and drone cards join column 0 above the picture once they
    // are built.
    auto* picture =
        PrefabFactory::CreateWith<MenuComponentMenuImage>(PrefabFactory::MENU_COMPONENT_MENU_IMAGE);
    if (picture) {
        picture->SetImageName(PICTURE);
        picture->SetBackground(PICTURE_BACKGROUND);
        picture->CreateWithoutBox(this, 0, 512);
        AddComponent(&picture->Object(), 0);
    }
    for (HeroData::HeroID id : {HeroData::HeroID::DAUGHTER, HeroData::HeroID::DAD, HeroData::HeroID::MOM}) {
        auto* panel =
            PrefabFactory::CreateWith<MenuComponentWeaponShop>(PrefabFactory::MENU_COMPONENT_WEAPON_SHOP);
        if (!panel) continue;
        // The panel learns its hero before CreateWithBox, while it still holds no content for
        // another one.
        panel->heroID = id;
        panel->CreateWithBox(this, 1, MenuBaseComponent::MENU_BOX_BEIGE, 256);
        AddComponent(&panel->Object(), 1);
    }
    // Runs once the hero panels are in column 1, and before column 0 takes its new height.
    if (picture) picture->UpdateHeight();
    UpdateHeight(0);
}
