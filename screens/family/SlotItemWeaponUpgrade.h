#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/UpgradeSlotItem.h"

class WeaponData;

// The upgrade slot of a weapon's card. For an owned weapon it previews the next level
// ("NEXT_LEVEL", or "MAX_LEVEL" at the top); for a weapon not yet owned it shows the hero's
// equipped weapon to compare with ("CURRENTLY_EQUIPPED_WEAPON", its name and level, its damage at
// level 1 once improved). Its info buttons send GAME_EVENT_SHOW_WEAPON_NEXT_LEVEL_INFO, or
// GAME_EVENT_SHOW_WEAPON_COMPARE_EQUIPPED_INFO when comparing.
class SlotItemWeaponUpgrade : public engine::Behaviour, public UpgradeSlotItem {
public:
    UpgradeSlotItem* Create(ComponentUpgrade* p, float w, float minH, float s, float sc) override;
    engine::SceneObject* GetContent() override { return contentHolder.Get(); }
    float GetHeight() override { return height; }
    float GetWidth() override { return width; }
    void Refresh() override;
    void OnLevelUp() override {}
    void DisposeButtons() override { Dispose(); }
    void Dispose();

    // The level whose values are shown.
    int PreviewLevel() const;

    engine::ObjectHandle contentHolder;
    engine::ObjectHandle currentlyEquippedText;
    engine::ObjectHandle upgradeBackgroundBox;
    engine::ObjectHandle nextLevelText;
    engine::ObjectHandle weaponDamageCurrentLevelText, weaponDamageCurrentLevelDOTIcon;
    engine::ObjectHandle weaponDamageLevel1Text, weaponDamageLevel1DOTIcon;
    engine::ObjectHandle weaponCritText;
    engine::ObjectHandle weaponEnergyText, weaponEnergyIcon, weaponEnergyNumber;
    std::array<engine::ObjectHandle, 3> weaponInfoButton;
    ComponentUpgrade* parent = nullptr;
    float width = 0, height = 0, scale = 1, spacer = 0;
    // The weapon whose values are shown: the card's, or the hero's equipped one.
    WeaponData* weaponData = nullptr;
    bool compareWithSelected = false;
    // 1 when previewing the next level, 0 when comparing.
    int previewLevelOffset = 0;

private:
    bool HasLevel1Line() const;
    std::string TitleText() const;
};
