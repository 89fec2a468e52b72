#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scene/ObjectHandle.h"
#include "state/CostObject.h"
#include "ui/BaseComponent.h"

// A price of several currencies in one row: for each amount of a CostObject above 0 its currency
// icon and the amount, joined by " +", centred on a light translucent band (a green one for an
// income). Takes no input, sends nothing and does not change after Create.
//
// Made from PrefabFactory::COMPONENT_PRICE; SetPositiveCashIncome (optional) comes before Create.
class ComponentPrice : public BaseComponent {
public:
    // The six entries, in this order: cash, crystals, alien tech, normal, rare and legendary
    // crafting materials.
    static constexpr int ENTRY_COUNT = 6;
    // Icons of the entries, below "GFX/HUD/".
    static constexpr std::array<const char*, ENTRY_COUNT> ENTRY_ICON{
        "icon_money_96",          "icon_crystal_96",         "icon_alientech3_96", "icon_alientech_yellow_96",
        "icon_alientech_blue_96", "icon_alientech_purple_96"};
    // The band, a 32 x 32 white square anchored at its lower-left corner.
    static inline const std::string BACKGROUND_SPRITE = "GFX/HUD/white32x32_bottom_left";
    // Room of an entry's icon, reference pixels: the icon is centred half of it in.
    static constexpr float ICON_SLOT = 60;
    // The icons are drawn at this share of their size.
    static constexpr float ICON_SCALE = 0.5f;

    // --- life cycle ---
    // The band shows an income (green) instead of a price.
    void SetPositiveCashIncome() { positiveCashIncome = true; }
    // The row for co at font size fs in a band w x h; s spaces the entries; sc is kept.
    void Create(const CostObject& co, float fs, float w, float h, float s, float sc);

    float GetHeight() override { return height; }

    // The six amounts of a price in entry order.
    static std::array<int64_t, ENTRY_COUNT> Amounts(const CostObject& co);
    // The text of entry i: the amount as the HUD formats numbers, with " +" when a later entry has an
    // amount above 0.
    static std::string EntryText(const std::array<int64_t, ENTRY_COUNT>& amounts, int i);

    // --- state ---
    std::array<engine::ObjectHandle, ENTRY_COUNT> costIcon;
    std::array<engine::ObjectHandle, ENTRY_COUNT> costPriceText;
    std::array<int64_t, ENTRY_COUNT> costValue{};
    // Measured size of each entry's text, reference pixels.
    std::array<float, ENTRY_COUNT> textHeightCosts{};
    std::array<float, ENTRY_COUNT> textWidthCosts{};
    engine::ObjectHandle background;
    float width = 0;
    float height = 0;
    float spacer = 0;
    float fontSize = 0;
    float scale = 1;
    CostObject costObject;
    bool positiveCashIncome = false;
};
