/*
 * Lays out a package card upwards from its buy button: the button bar's height is worked out
 * first, and the background, picture and amount text are placed relative to its top. Sizes meant
 * for 304-wide art are multiplied by card width / 304. The button is assembled last, and a click
 * on it sends the event, amount and price that were handed to Build. Dispose later passes the
 * teardown on to that button.
 */
#include "screens/shop/ItemCaseCard.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopCardParts.h"
#include "ui/MenuSprites.h"
#include "ui/PurchaseDefaultButton.h"
#include "ui/TiledBar.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Parts = ShopCardParts;

constexpr float kArtWidth = 304;
constexpr float kAmountFontSize = 42;
constexpr float kPriceFontSize = 35;
constexpr float kIconScale = 0.7f;
constexpr float kIconWidth = 96;
constexpr float kButtonOverScale = 0.15f;

}  // namespace

void ItemCaseCard::Build(int p, int a, float w, float h, float s, float tz, const std::string& pictureGfx,
                         bool centredPicture, EventType et) {
    BaseItem::Create(w, h, tz);
    price = p;
    amount = a;
    scale = s;
    // A 152-wide card gives c = 0.5, which makes the bar 56 high instead of 112.
    const float c = w / kArtWidth;
    buttonHeight = BUTTON_BAR_HEIGHT * c;
    if (engine::SceneObject* bg = MenuSprites::MakeSprite("GFX/HUD/bg_shop_case_304x232", &Object(),
                                                          {0, buttonHeight + 4, 0}, {c, c, 1}))
        cashBackgroundBox = bg->Handle();
    if (engine::SceneObject* pic = MenuSprites::MakeSprite(pictureGfx, &Object(), {}, {c, c, 1})) {
        // A centred picture sits in the middle of the space above the bar, raised by 16: with w =
        // 304 and h = 348 that is 128 + 118 = 246. Otherwise half its drawn height is added, so
        // its lower edge stays 12 above the bar whatever the picture's size.
        const float y = centredPicture ? buttonHeight + 16 + (h - buttonHeight) / 2
                                       : c * MenuSprites::SizeOf(pic).y / 2 + buttonHeight + 4 + 8;
        pic->transform.localPosition = {w / 2, y, -0.1f};
        cashGFX = pic->Handle();
    }
    descriptionText = MenuText::Make(
        PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(), "\u00d7 " + HUDManager::GetNumberText(a),
        Parts::Centered(kAmountFontSize * c), {w / 2, 32 * c + buttonHeight + 4, -0.1f}, TEXT_DEFAULT_SCALE);

    engine::SceneObject* b = PrefabFactory::Create(PrefabFactory::PURCHASE_DEFAULT_BUTTON);
    // Without the button prefab the card remains a plain display, and the button handles stay
    // empty.
    if (!b) return;
    b->SetParent(&Object());
    b->transform.localPosition = {3, 0, -0.1f};
    button = b->Handle();
    auto* bar = PrefabFactory::CreateWith<TiledBar>(PrefabFactory::TILED_BAR);
    if (!bar) return;
    bar->Create({Parts::BAR, Parts::BAR_INACTIVE}, w, buttonHeight, 0);
    bar->Object().SetParent(b);
    bar->Object().transform.localPosition = {0, 0, 0};
    buttonBar = bar->Object().Handle();
    engine::SceneObject* icon = MenuSprites::MakeSprite("GFX/HUD/icon_crystal_96", &bar->Object(), {},
                                                        {kIconScale * c, kIconScale * c, 1});
    if (icon) buttonIcon = icon->Handle();
    // The price keeps its font size and takes the card factor through the text scale; the amount
    // text above does the reverse.
    const float textScale = c * GameManager::DEFAULT_TEXT_SIZE;
    buttonText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &bar->Object(),
                                HUDManager::GetNumberText(p), Parts::Left(kPriceFontSize), {}, textScale);
    // r is where the price would start if it were centred alone. The text then moves right by half
    // the icon's drawn width to make room for the icon. With w = 304 and a 60-wide price, r is
    // 122, the text starts at 155.6 and the icon is placed at 114.
    const float r = w / 2 - MenuText::Measure(buttonText, textScale).x / 2;
    MenuText::Place(buttonText, {r + kIconScale * kIconWidth * c / 2, buttonHeight / 2, -0.1f});
    if (icon) icon->transform.localPosition = {r - 8, buttonHeight / 2, -0.1f};
    if (auto* pb = b->GetComponent<PurchaseDefaultButton>()) {
        pb->CreateDynamic(&bar->Object(), w, buttonHeight, s, tz);
        pb->SetContentHolderExtraSizeMultiplier(kButtonOverScale);
        pb->SetClickEvent(et, a, p);
        pb->AddSwitchableComponent(&bar->Object());
        if (engine::SceneObject* t = buttonText.Get()) pb->AddSwitchableComponent(t);
        if (icon) pb->AddSwitchableComponent(icon);
    }
}

void ItemCaseCard::Dispose() {
    if (DefaultButton* b = Parts::ButtonOf(button)) b->Dispose();
}
