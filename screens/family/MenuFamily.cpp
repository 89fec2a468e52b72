/*
 * Fills the family screen with the living-room picture in column 0 and three hero panels in column
 * 1. Names and images are set on a panel before it is created, and the heights are updated once
 * everything has been added.
 */
#include "screens/family/MenuFamily.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "screens/family/MenuComponentCharacter.h"
#include "ui/MenuComponentMenuImage.h"

namespace {

constexpr float kImageStartHeight = 512;
constexpr float kCharacterStartHeight = 256;

}  // namespace

void MenuFamily::InitComponents() {
    ScrollableMenu::InitComponents();
    if (auto* image =
            PrefabFactory::CreateWith<MenuComponentMenuImage>(PrefabFactory::MENU_COMPONENT_MENU_IMAGE)) {
        image->SetImageName("Menu/menu_art_living_912");
        image->SetTopImage("Menu/menu_art_living_lights_400");
        const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
        // The flower is added from a highest beaten difficulty of 3 upwards; without a player
        // record it stays out.
        if (pd && pd->highestDifficultyBeaten > 2)
            image->SetAddImage("Menu/menu_art_living2_flower", -342, -14);
        image->CreateWithoutBox(this, 0, kImageStartHeight);
        AddComponent(&image->Object(), 0);
        imagePanel = image->Object().Handle();
    }
    for (int i = 0; i < 3; ++i) {
        auto* panel =
            PrefabFactory::CreateWith<MenuComponentCharacter>(PrefabFactory::MENU_COMPONENT_CHARACTER);
        if (!panel) continue;
        // The loop index is used as the HeroID, so the values 0 to 2 must be the three heroes.
        panel->SetHeroID(static_cast<HeroData::HeroID>(i));
        panel->CreateWithBox(this, 1, MenuBaseComponent::MENU_BOX_BEIGE, kCharacterStartHeight);
        AddComponent(&panel->Object(), 1);
    }
    // The picture's height is updated after the hero panels are in place.
    if (engine::SceneObject* o = imagePanel.Get())
        if (auto* image = o->GetComponent<MenuComponentMenuImage>()) image->UpdateHeight();
    UpdateHeight(0);
}

void MenuFamily::ResetScrollPosition() {
    // Clears the speeds and leaves the positions untouched.
    for (float& speed : scrollSpeed) speed = 0;
}
