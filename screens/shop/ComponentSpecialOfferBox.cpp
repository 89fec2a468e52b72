/*
 * Lays out a special offer's panel from the bottom up: buy button, wrapped text, picture, and a
 * frame around them. The text is measured first, because its height moves the picture and sets the
 * panel's height. The offer is remembered by its index in the player record, and RefreshOffer
 * turns that index back into the offer for the button's event. DeactivateOffer changes the look
 * after a purchase, and Dispose disposes the button.
 */
#include "screens/shop/ComponentSpecialOfferBox.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"
#include "state/SpecialOffer.h"
#include "ui/DefaultButton.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/TiledBar.h"
#include "ui/TiledBox.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Parts = ShopCardParts;

const std::string kFrame = "HUD/box_violet_192";
constexpr float kButtonOverScale = 0.12f;
constexpr engine::Color kTextOutline = engine::Color::FromBytes(51, 51, 51, 255);
constexpr float kBoughtOpacity = 0.25f;

}  // namespace

void ComponentSpecialOfferBox::Create(MenuBaseComponent* p, SpecialOffer* so, float s, float w) {
    menuComponentParent = engine::Ref<MenuBaseComponent>(p);
    specialOffer = Parts::IndexOfSpecialOffer(so);
    width = w;
    spacer = s;
    // Scale that fits the picture between the side margins: w = 1640 and s = 20 give (1640 - 40) /
    // 800 = 2, so the picture is 336 high and the button 240.
    const float k = (w - 2 * s) / PICTURE_WIDTH;
    buttonHeight = BUTTON_HEIGHT * k;
    const float ts = GameManager::DEFAULT_TEXT_SIZE;
    ShopRules::Bundle bundle;
    // Without an offer the bundle keeps its default values and the upper text stays unchanged.
    if (so) {
        upperTextString = GameTexts::GetText(ShopRules::ReasonTextKey(so->specialOfferReason));
        bundle = ShopRules::BundleOf(so->specialOfferFlavor);
    }
    gfxString = bundle.picture;
    lowerTextString = bundle.textKey.empty()
                          ? std::string()
                          : GameTexts::Replace(GameTexts::GetText(bundle.textKey), "$NUMBER",
                                               HUDManager::GetNumberText(bundle.number));
    MenuText::Style text;
    text.outline = kTextOutline;
    text.fontSize = GameManager::GetDefaultH3Size();
    // The label is scaled by ts, so the available pixel width is divided by ts to get text units.
    text.wrapWidth = (w - 2 * s) / ts;
    offerTextLower =
        MenuText::Make(PrefabFactory::EMPTY_MULTILINE_TEXT_PREFAB, &Object(), lowerTextString, text, {}, ts);
    // Height of the text after wrapping; it can only be known once the label exists.
    const float l = MenuText::Measure(offerTextLower, ts).y;
    // The position is the text's vertical middle, so half its height is added and its lower edge
    // lies s above buttonHeight.
    MenuText::Place(offerTextLower, {s, l / 2 + s + buttonHeight, -0.1f});
    if (!gfxString.empty())
        if (engine::SceneObject* pic = MenuSprites::MakeSprite(
                gfxString, &Object(), {w / 2, PICTURE_HEIGHT * k / 2 + l + 2 * s + buttonHeight, -0.1f},
                {k, k, 1}))
            offerGfx = pic->Handle();
    // The label stands in the middle of the bar, which is narrower than the panel by the margins.
    const float barW = w - 4 * s;
    // The bar starts at 2 * s and is w - 4 * s wide, which leaves the same margin on the right.
    // Touch scale and depth come from the panel, with 1 and 0 as the bases when there is none.
    const Parts::LabelButton b = Parts::MakeLabelButton(
        &Object(), {2 * s, s / 2, -0.1f}, barW, buttonHeight, GameTexts::GetText("BUY"),
        GameManager::GetDefaultH2Size(), {barW / 2, buttonHeight / 2, -0.1f}, ts, w, p ? p->scale : 1,
        (p ? p->ScreenTouchBaseZ() : 0) + 1, kButtonOverScale);
    button = b.button;
    buttonBar = b.bar;
    buttonText = b.text;
    // Needs both the offer's index and the button handle, so it runs after they are set.
    RefreshOffer();
    // With w = 820, s = 10 and l = 50, k is 1 and the height is 120 + 168 + 50 + 35 = 373. The
    // picture's upper edge is then at 358, which leaves 1.5 * s above it.
    height = buttonHeight + PICTURE_HEIGHT * k + l + 3.5f * s;
    // The frame is made last because it needs the final height; it lies at z 0 while the contents
    // lie at -0.1.
    if (auto* frame = PrefabFactory::CreateWith<TiledBox>(PrefabFactory::TILED_BOX)) {
        frame->Create({kFrame}, w, height, 0);
        frame->Object().SetParent(&Object());
        frame->Object().transform.localPosition = {0, 0, 0};
        frame->Object().transform.localScale = {1, 1, 1};
        offerBox = frame->Object().Handle();
    }
}

void ComponentSpecialOfferBox::RefreshOffer() {
    // The event holds the offer found at this moment, so call this again after the record's offer
    // list has changed.
    if (DefaultButton* b = Parts::ButtonOf(button))
        b->SetClickEvent(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, Parts::SpecialOfferAt(specialOffer));
}

void ComponentSpecialOfferBox::Dispose() {
    if (DefaultButton* b = Parts::ButtonOf(button)) b->Dispose();
}

void ComponentSpecialOfferBox::DeactivateOffer() {
    // Clears whatever purchase is pending in the record, without comparing it with this panel's
    // offer.
    if (PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr)
        pd->specialOfferPurchase = nullptr;
    MenuText::SetText(buttonText, GameTexts::GetText("JUST_BOUGHT"));
    // Only the bar is tinted, so the label keeps its full opacity.
    if (engine::SceneObject* o = buttonBar.Get())
        if (auto* bar = o->GetComponent<TiledBar>()) bar->SetColor({1, 1, 1, kBoughtOpacity});
}
