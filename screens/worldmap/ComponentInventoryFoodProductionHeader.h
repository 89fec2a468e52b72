#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"
#include "worldmap/WorldMapSelectable.h"

class DefaultButton;
class MenuBaseComponent;
class TiledBar;

// The strip on top of a production queue: the title on the left; on the right the finish-now
// button with the crystal cost of finishing the whole queue, a cook icon with the queue's remaining
// time, and the speed-up button with the multiplier the next advertisement would give. It changes
// nothing itself: its buttons send the requests GAME_EVENT_START_FINISH_FOOD_PRODUCTION_MENU and
// GAME_EVENT_START_WATCH_ADS_MENU with the building type, and every shown value is read again from
// the production queues and the player record each frame.
//
// Made from PrefabFactory::COMPONENT_INVENTORY_FOOD_PRODUCTION_HEADER by the queue box.
class ComponentInventoryFoodProductionHeader : public BaseComponent {
public:
    // Growth and shrink of the finish-now button, scale units per second.
    static constexpr float FINISH_BUTTON_SCALE_SPEED = 6;
    // Icon reference width and the gap between the parts, reference pixels.
    static constexpr float ICON_WIDTH = 96;
    static constexpr float ICON_SPACER = 12;
    // The finish-now button moves only when the time text's width changed by more than this.
    static constexpr float TEXT_WIDTH_TOLERANCE = 12;
    // Font size of the cost text.
    static constexpr float COST_FONT_SIZE = 30;
    // Largest multiplier icon there is.
    static constexpr int MAX_SPEED_ICON = 4;
    static inline const std::string BAR = "HUD/default_blue_bar_128x88";
    static inline const std::string BAR_INACTIVE = "HUD/default_blue_bar_inactive_128x88";
    static inline const std::string COOK_ICON = "GFX/HUD/icon_cook_96";
    static inline const std::string CRYSTAL_ICON = "GFX/HUD/icon_crystal_96";
    static inline const std::string SPEED_ICON = "GFX/Menu/fastforward_";

    // --- life cycle ---
    // The header for box p with title text at font size fs (s, the box's spacing, is not used),
    // touch scale ts, width w, for building st.
    void Create(MenuBaseComponent* p, const std::string& text, float fs, float s, float ts, float w,
                WorldMapSelectable::SelectableType st);
    float GetHeight() override { return height; }
    // Both buttons leave the input router.
    void Dispose() override;
    void Show() override;
    void Hide() override;

    // --- per frame ---
    // Remaining time, cost and the finish-now button's growth, boost colour, speed-up icon and bar.
    void Update(float dt) override;

    // --- rules ---
    // The multiplier the speed-up button shows for a stored boost multiplier: one more, 2 to 4.
    static int NextSpeedIcon(float storedMultiplier);
    // The production line of a building: 0 for the first production building, 1 for any other.
    static int LineOf(WorldMapSelectable::SelectableType st);

    // --- state ---
    engine::ObjectHandle headerText, productionTimeText, productionTimeIcon;
    engine::ObjectHandle adsButton, adsButtonBackground, adsButtonIcon;
    engine::ObjectHandle finishButton, finishButtonBackground, finishButtonIcon, finishButtonText;
    // Current scale of the finish-now button, 0..1.
    float finishButtonScale = 0;
    float height = 0;
    float width = 0;
    float touchScale = 1;
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::PRODUCTION_1;
    float finishIconScale = 1, adsIconScale = 1;
    float iconWidth = ICON_WIDTH, iconSpacer = ICON_SPACER;
    float buttonHeight = 0, finishButtonWidth = 0, adsButtonWidth = 0;
    float fontSize = 0;
    float fontSizeAntiScale = 0;
    // Whole seconds shown.
    int visualProductionTime = 0;
    // Width of the time text as last used to place the finish-now button.
    float productionTextWidth = 0;
    int visualCrystalCosts = 0;
    int visualProductionSpeed = 2;
    bool visualProductionBoostPossible = true;
    bool visualProductionBoosted = false;

private:
    float K() const;
    float FinishButtonX() const;
    void PlaceCostAndIcon();
    void PlaceFinishButton();
    void PlaceTimeIcon(float textWidth);
    DefaultButton* Button(const engine::ObjectHandle& h) const;
    TiledBar* Bar(const engine::ObjectHandle& h) const;
};
