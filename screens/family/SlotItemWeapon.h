#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/LevelUpFlash.h"
#include "screens/family/UpgradeSlotItem.h"

class WeaponData;

// The basic slot of a weapon's upgrade card: from the bottom up the description, the weapon's
// picture with damage, critical chance and energy cost beside it, and three info buttons that
// send GAME_EVENT_SHOW_WEAPON_CURRENT_LEVEL_INFO with the button and its row. It plays the
// level-up flash on the picture.
class SlotItemWeapon : public engine::Behaviour, public UpgradeSlotItem {
public:
    static constexpr float LEVEL_UP_START_HEIGHT = LevelUpFlash::LEVEL_UP_START_HEIGHT;
    static constexpr float LEVEL_UP_ANIMATION_TIME = LevelUpFlash::LEVEL_UP_ANIMATION_TIME;

    UpgradeSlotItem* Create(ComponentUpgrade* p, float w, float minH, float s, float sc) override;
    engine::SceneObject* GetContent() override { return contentHolder.Get(); }
    float GetHeight() override { return height; }
    float GetWidth() override { return width; }
    void Refresh() override;
    void OnLevelUp() override { flash.OnLevelUp(); }
    void DisposeButtons() override { Dispose(); }
    // The three info buttons leave the input router.
    void Dispose();
    void Update(float dt) override;

    engine::ObjectHandle contentHolder;
    engine::ObjectHandle weaponIcon, weaponIconT6Underlay;
    engine::ObjectHandle weaponDamageText, weaponDamageDOTIcon;
    engine::ObjectHandle weaponCritText;
    engine::ObjectHandle weaponEnergyText, weaponEnergyIcon, weaponEnergyNumber;
    engine::ObjectHandle descriptionText;
    std::array<engine::ObjectHandle, 3> weaponInfoButton;
    float weaponIconScale = 1.125f, weaponIconHeight = 0, weaponIconWidth = 0;
    LevelUpFlash flash;
    ComponentUpgrade* parent = nullptr;
    float width = 0, height = 0, scale = 1, spacer = 0;
    WeaponData* weaponData = nullptr;
};
