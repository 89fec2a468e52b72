#pragma once

#include <array>
#include <string>

#include "combat/units/HeroData.h"
#include "engine/scene/ObjectHandle.h"
#include "screens/family/FamilyWidgets.h"
#include "screens/family/LevelUpFlash.h"
#include "state/DroneUpgradeData.h"
#include "ui/BaseComponent.h"

class CraftingData;
class MenuBaseComponent;
class MenuComponentBuyDroneUpgrade;

// The card of the drone and crafting dialog: one drone attribute (paid in alien tech) or one
// workshop item (paid in alien tech and the three materials, gated by stars), with its present and
// next level side by side, the cost row, the buy button, and for an item the equip button, the
// carrier's portrait and, opened from the family screen, arrows to the other items of its
// category. A level bought while it is open plays a flash and refreshes the texts in place.
class ComponentBuyDroneUpgrade : public BaseComponent {
public:
    static constexpr float LEVEL_UP_START_HEIGHT = 500;
    static constexpr float LEVEL_UP_ANIMATION_TIME = 1;
    // How far outside the button they point at the tutorial hands' fingertips rest, card units;
    // their swing of 15 either way stops just short of the button.
    static constexpr float HAND_OFFSET = 24;
    // Face and outline of a cost the stock covers, and of one it does not.
    static constexpr engine::Color AFFORDABLE_FACE{1, 1, 1, 1}, AFFORDABLE_OUTLINE{0.1f, 0.1f, 0.1f, 1};
    static constexpr engine::Color SHORT_FACE{1, 0.4f, 0.3f, 1}, SHORT_OUTLINE{0.2f, 0.1f, 0.1f, 1};

    // Builds the card for panel p: drone mode for attribute a (cd null), crafting mode for cd (a
    // NONE); font size fs, width w, spacing sp, touch scale sc (reference pixels).
    void Create(MenuBaseComponent* p, DroneUpgradeData::Attributes a, CraftingData* cd, float fs, float w,
                float sp, float sc);
    // Rebuilds the card for another item; the arrows stay.
    void Recreate(CraftingData* cd);
    // Starts the level-up animation at the next frame.
    void OnLevelUp(MenuComponentBuyDroneUpgrade* p);
    // The next level can be bought now (stock, stars, unlock and maximum level).
    bool IsPurchaseAvailable() const;
    // Recolours each cost text whose affordability changed.
    void UpdateVisualAffordable();
    // The cost row's texts: each cost, with " +" while a later cost is above 0.
    static std::array<std::string, 4> CostTexts(const std::array<int, 4>& costs);

    float GetHeight() override { return height; }
    void Update(float dt) override;
    // Disposes the buy and equip buttons and the arrows.
    void Dispose() override;
    void Show() override;
    void Hide() override;

    bool DroneMode() const { return craftingData == nullptr; }

    engine::ObjectHandle headlineText, descriptionText, droneIcon;
    engine::ObjectHandle currentLevelText, currentDescriptionText, currentBox;
    engine::ObjectHandle nextLevelText, nextDescriptionText, nextBox;
    std::array<engine::ObjectHandle, 4> costIcon, costPriceText;
    std::array<int, 4> costValue{};
    std::array<float, 4> textHeightCosts{}, textWidthCosts{};
    std::array<bool, 4> costVisualAffordable{true, true, true, true};
    engine::ObjectHandle userIcon;
    HeroData::HeroID visualUserID = HeroData::HeroID::NONE;
    familywidgets::BarButton equipButton, upgradeButton;
    engine::ObjectHandle equipButtonText, upgradeButtonText;
    bool hasEquipButton = false;
    engine::ObjectHandle tutorialPointerCraft, tutorialPointerEquip;
    // The two flash sprites on the picture, the animation's timer and its flags.
    LevelUpFlash levelUp;
    float height = 0, width = 0, fontSize = 0, spacer = 0, scale = 1;
    std::string imageString;
    float imageScale = 1.2f, imageWidth = 0, imageHeight = 0, totalImageWidth = 0;
    float headerHeight = 0, descriptionHeight = 0, boxHeight = 0, currentBoxHeight = 0, nextBoxHeight = 0;
    int visualAttributePoints = 0;
    DroneUpgradeData::Attributes dAtt = DroneUpgradeData::Attributes::NONE;
    CraftingData* craftingData = nullptr;
    familywidgets::BarButton upButton, downButton;
    engine::ObjectHandle upButtonIcon, downButtonIcon;
    bool hasUpDownControl = false;
    float originButtonPosY = 0;

private:
    void Build();
    void LayOutCosts(float y);
    void SetCosts();
    void RefreshTexts();
    std::string LockedText() const;
    std::string NextValueText() const;
    std::string CurrentLevelText() const;
    std::string NextLevelText() const;
    void UpdateUser();
    void UpdateArrows();
    MenuBaseComponent* panel_ = nullptr;
    float touchZ_ = 0;
    float costRowY_ = 0;
};
