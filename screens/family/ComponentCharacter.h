#pragma once

#include <array>
#include <memory>
#include <string>

#include "combat/units/HeroData.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/FamilyWidgets.h"
#include "ui/BaseComponent.h"

class CraftingData;
class HeroUpgradeData;
class ShinyFX;

// One hero's card on the family screen: portrait, level and experience bar, unspent points, two or
// three attribute values, a button to the hero sheet, a button with the hero's weapon (to its
// upgrade card) and the three equipment slots (helper, weapon improvement, armour) that open the
// crafting dialog. It owns no game state: it reads the hero's record once when built and then
// follows it once per frame.
class ComponentCharacter : public BaseComponent {
public:
    // Scale of an equipped item's icon in its slot, times the portrait scale.
    static constexpr float CRAFT_ICON_SCALE = 1.1f;

    // The card's size rules for a card w wide with spacer s on a screen whose aspect correction is
    // c (GameManager::GetAspectRatioCorrection, averaged with 1).
    struct Layout {
        float portraitScale = 1;
        float height = 0;
        int attributesShown = 3;
    };
    static Layout ComputeLayout(float w, float s, float c);

    // --- life cycle ---
    // Builds the card for hero id, w wide (reference pixels), spacer s, touch scale sc.
    void Create(HeroData::HeroID id, float w, float s, float sc);
    float GetHeight() override { return height; }
    // Leaves the input router with all five buttons.
    void Dispose() override;
    void Show() override;
    void Hide() override;

    // --- per frame ---
    // Follows the record: attribute values, points, weapon, damage, the weapon's upgrade badge and
    // the equipment slots.
    void Update(float dt) override;

    // --- attribute columns (v = 0 life, 1 endurance, 2 combat) ---
    std::string GetAttributeImage(int v) const;
    std::string GetAttributeText(int v) const;
    std::string GetAttributeDescText(int v) const;
    // Sets column i's texts from the record, if the column exists.
    void UpdateAttribute(int i);
    // Marks which slots have an unlocked item of their category and the first such item of each.
    void UpdateCategoryAvailable();

    // --- state ---
    engine::ObjectHandle levelText, heroPortrait, levelBarInner, levelBarOuter, levelHolder;
    engine::ObjectHandle improvementsIcon, improvementsText, improvementsBarBG;
    familywidgets::BarButton detailButton;
    engine::ObjectHandle detailButtonText;
    // Slot 0 helper, 1 weapon improvement, 2 armour.
    std::array<familywidgets::BarButton, 3> equipmentButton;
    std::array<engine::ObjectHandle, 3> equipmentIcon;
    std::array<CraftingData*, 3> equipmentCraftingData{};
    std::array<CraftingData*, 3> firstEquippable{};
    std::array<bool, 3> equipmentCategoryAvailable{};
    familywidgets::BarButton weaponButton;
    engine::ObjectHandle weaponButtonText, weaponButtonIcon, weaponUpgradeBadge;
    std::array<engine::ObjectHandle, 3> attributeIconBG, attributeIcon, attributeText, attributeDesc;
    std::array<engine::ObjectHandle, 3> shinyFX;
    // The record's values as last shown.
    int visualHealthChecksum = 0;
    int visualStaminaChecksum = 0;
    int visualCritChecksum = 0;
    int visualImprovementsAvailable = 0;
    int visualWeaponID = 0;
    int visualWeaponDamage = 0;
    // Reference pixels.
    float height = 0;
    float spacer = 0;
    float scale = 1;
    float width = 0;
    float portraitScale = 1;
    float weaponIconSize = 192;
    float wepaonIconScale = 0.45f;
    float confirmButtonWidth = 0;
    float confirmButtonHeight = 0;
    bool hasWeaponUpgradeBadge = false;
    // Pop-in state of the badge, 0..1.
    float weaponUpgradeBatchStatus = 0;
    int attributesShown = 3;
    bool hasShiny = false;
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
    // The live record in the player record (looked up again each frame), and the display-only hero
    // the sprite paths and the weapon come from.
    std::unique_ptr<HeroData> heroData;
    float aspectCorrection = 1;

private:
    HeroUpgradeData* Hero() const;
    void SetSlot(int i, CraftingData* item);
    void PlaceWeaponRow();
};
