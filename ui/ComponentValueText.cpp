/*
 * Lays the row out from left to right: the measured label gives the height, the icon is sized from
 * it, and the number goes after the icon's scaled width. The places are worked out once, in
 * Create, so the label's setters leave the icon and the number where they are.
 */
#include "ui/ComponentValueText.h"

#include "core/PrefabFactory.h"
#include "hud/HUDManager.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

void ComponentValueText::Create(const std::string& text, const std::string& iGfx, float ies, int64_t v,
                                float fs, float s) {
    spacer = s;
    iconExtraScale = ies;
    fontSize = fs;
    iconGfx = iGfx;
    value = v;
    MenuText::Style style;
    style.fontSize = fs;
    const MenuText::Line line = MenuText::MakeLeftLine(&Object(), text, style, TEXT_DEFAULT_SCALE);
    headerText = line.text;
    height = line.size.y;
    const float lw = line.size.x;

    // The icon is as high as the label times its extra scale; the number follows it.
    float iconWidth = 0;
    if (engine::SceneObject* picture =
            MenuSprites::MakeSprite("GFX/" + iGfx, &Object(), {0, 0, -0.1f}, {1, 1, 1})) {
        icon = picture->Handle();
        const engine::Vec2 size = MenuSprites::SizeOf(picture);
        if (size.y > 0) {
            // For a label 20 high, ies 1.5 and a 64 x 32 sprite, i is 1.5 * 20 / 32 = 0.9375 and
            // iconWidth becomes 60.
            const float i = ies * height / size.y;
            iconWidth = size.x * i;
            picture->transform.localScale = {i, i, 1};
        }
        picture->transform.localPosition = {lw + iconWidth / 2 + ICON_GAP, height / 2, -0.1f};
    }
    // Without a sprite iconWidth stays 0 but both gaps remain, so the number is placed at lw + 16.
    valueText =
        MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(), HUDManager::GetNumberText(v),
                       style, {lw + iconWidth + 2 * ICON_GAP, height / 2, -0.1f}, TEXT_DEFAULT_SCALE);
}

void ComponentValueText::SetText(const std::string& text) { MenuText::SetText(headerText, text); }

void ComponentValueText::SetFontSize(float fs) { MenuText::SetFontSize(headerText, fs); }

void ComponentValueText::SetColor(engine::Color c1, engine::Color c2) {
    MenuText::SetColors(headerText, MenuText::ToBytes(c1), MenuText::ToBytes(c2));
}

void ComponentValueText::ScaleDownTextWidth(float maxWidth) {
    // Stores the returned size, so the next call starts from it.
    fontSize = MenuText::ScaleDownToWidth(headerText, TEXT_DEFAULT_SCALE, fontSize, maxWidth);
}
