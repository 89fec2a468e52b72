#pragma once

#include <array>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseComponent.h"

class MenuBaseComponent;

// The workshop's row of spendable stocks: alien tech and the normal, rare and legendary crafting
// materials, each as an icon button and a number. A tap on an icon names and explains its
// material in a tooltip. Numbers count down to the stock after a purchase; gains show the next
// time the screen is built.
class ComponentCraftingMats : public BaseComponent, public GameEventReceiver {
public:
    static constexpr int MATERIALS = 4;
    // Icons below "GFX/HUD/" and the tooltip's keys, by material: alien tech, normal, rare,
    // legendary.
    static constexpr std::array<const char*, MATERIALS> ICONS{
        "icon_alientech3_96", "icon_alientech_yellow_96", "icon_alientech_blue_96",
        "icon_alientech_purple_96"};
    static constexpr std::array<const char*, MATERIALS> HEADLINES{"LOOT_ALIENTECH", "LOOT_MATS_NORMAL",
                                                                  "LOOT_MATS_RARE", "LOOT_MATS_LEGENDARY"};
    static constexpr std::array<const char*, MATERIALS> DESCRIPTIONS{
        "LOOT_ALIENTECH_DESC", "LOOT_MATS_NORMAL_DESC", "LOOT_MATS_RARE_DESC", "LOOT_MATS_LEGENDARY_DESC"};
    // Input depth of the tooltip.
    static constexpr float TOOLTIP_Z = -20;

    // The next shown amount when `shown` counts down toward `held`: a thirteenth of the gap plus
    // one per frame, never below held; a number at or below held stays.
    static int CountDown(int shown, int held);

    // Builds the row for panel p: font size fs, left margin s, width w; ts (the panel's scale) is
    // kept only.
    void Create(MenuBaseComponent* p, float fs, float s, float ts, float w);
    float GetHeight() override { return height; }
    // Counts the shown numbers down.
    void Update(float dt) override;
    // Disposes the four icon buttons and leaves the bus.
    void Dispose() override;
    void Show() override;
    void Hide() override;
    // The tooltip of the tapped icon.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    std::array<engine::ObjectHandle, MATERIALS> techText, techIcon, techButton;
    std::array<int, MATERIALS> visualTech{};
    float offsetY = -10;
    float height = 0;
    float width = 0;
    float spacer = 0;
    float iconWidth = 112;
    float iconSpacer = 12;
    float iconScale = 1;
    float fontSize = 0;
    float fontSizeAntiScale = 1;
    float touchScale = 1;

private:
    bool registered_ = false;
};
