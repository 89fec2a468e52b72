/*
 * Builds a fixed row of six icon and amount pairs and shows those with a positive amount. Create
 * works in two passes: the first makes the pairs and adds up the width of the shown ones, the
 * second walks them from the left edge of the centred group. The passes can't be merged, because
 * the first position depends on the total.
 */
#include "ui/ComponentPrice.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "hud/HUDManager.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

// The index alone ties an amount to its icon, so this order has to match ENTRY_ICON.
std::array<int64_t, ComponentPrice::ENTRY_COUNT> ComponentPrice::Amounts(const CostObject& co) {
    return {co.cash, co.crystals, co.alienTech, co.craftNormal, co.craftRare, co.craftLegendary};
}

std::string ComponentPrice::EntryText(const std::array<int64_t, ENTRY_COUNT>& amounts, int i) {
    std::string text = HUDManager::GetNumberText(amounts[i]);
    // One later positive amount is enough, so the search stops at the first. With amounts {500, 0,
    // 20, 0, 0, 0}, entry 0 gets the " +" because of entry 2, and entry 2 gets none.
    for (int k = i + 1; k < ENTRY_COUNT; ++k) {
        if (amounts[k] > 0) {
            text += " +";
            break;
        }
    }
    return text;
}

void ComponentPrice::Create(const CostObject& co, float fs, float w, float h, float s, float sc) {
    width = w;
    height = h;
    costObject = co;
    spacer = s;
    scale = sc;
    fontSize = fs;
    costValue = Amounts(co);

    if (engine::SceneObject* band = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        band->SetParent(&Object());
        band->transform.localPosition = {0, 0, 0};
        // The band sprite is 32 pixels square, so a width of 320 needs scale 10.
        band->transform.localScale = {w / 32, h / 32, 1};
        if (auto* renderer = band->GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = MenuSprites::LoadCached(BACKGROUND_SPRITE);
            renderer->color =
                positiveCashIncome ? engine::Color{0.5f, 1, 0.75f, 0.4f} : engine::Color{1, 1, 1, 0.25f};
        }
        background = band->Handle();
    }

    const float textScale = GameManager::DEFAULT_TEXT_SIZE;
    MenuText::Style style;
    style.fontSize = fs;
    float total = 0;
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        costPriceText[i] = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                                          EntryText(costValue, i), style, {0, 0, -0.1f}, textScale);
        const engine::Vec2 measured = MenuText::Measure(costPriceText[i], textScale);
        textWidthCosts[i] = measured.x;
        textHeightCosts[i] = measured.y;
        engine::SceneObject* icon = MenuSprites::MakeSprite(
            std::string("GFX/HUD/") + ENTRY_ICON[i], &Object(), {0, 0, -0.1f}, {ICON_SCALE, ICON_SCALE, 1});
        costIcon[i] = icon ? icon->Handle() : engine::ObjectHandle();
        // Hidden entries add no width. Two shown texts 80 and 40 wide with s = 16 give (80 + 60 +
        // 8) + (40 + 60 + 8) = 256.
        if (costValue[i] > 0) total += textWidthCosts[i] + ICON_SLOT + s / 2;
    }

    // The shown entries are centred as a group.
    float a = w / 2 - total / 2;
    // With that total of 256 in a band 400 wide, a starts at 200 - 128 = 72. The first icon sits
    // at 72 + 30 = 102, its text at 72 + 60 + 4 = 136, and the next shown entry begins at 72 + 148
    // = 220.
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        const bool shown = costValue[i] >= 1;
        if (engine::SceneObject* icon = costIcon[i].Get()) {
            icon->transform.localPosition = {a + ICON_SLOT / 2, h / 2, -0.1f};
            icon->SetActive(shown);
        }
        MenuText::Place(costPriceText[i], {a + ICON_SLOT + s / 4, h / 2, -0.1f});
        if (engine::SceneObject* text = costPriceText[i].Get()) text->SetActive(shown);
        // Only a shown entry moves a on, so hidden ones leave no hole in the row.
        if (shown) a += textWidthCosts[i] + ICON_SLOT + s / 2;
    }
}
