/*
 * Builds a crystal pack card and plays the crystal fly-in once its purchase has gone through. A
 * click only announces the start of the purchase, with the amount and price; the card itself
 * grants nothing. It listens on the event bus from the end of Create until Dispose, and recognises
 * its own pack by the crystal amount in the finish event.
 */
#include "screens/shop/ItemDiamondsSale.h"

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDManager.h"
#include "screens/shop/ShopCardParts.h"
#include "ui/DefaultButton.h"
#include "ui/MenuSprites.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Parts = ShopCardParts;

constexpr float kArtWidth = 304;
constexpr float kAmountFontSize = 42;
constexpr float kLabelFontSize = 34;
constexpr float kButtonOverScale = 0.1f;

}  // namespace

std::string ItemDiamondsSale::PictureOf(int n) {
    // Picture 3 gives "GFX/Shop/icon_hud_shop_03_280"; the zero is fixed text, so the pattern
    // suits single digits.
    return "GFX/Shop/icon_hud_shop_0" + std::to_string(n) + "_280";
}

void ItemDiamondsSale::Create(const std::string& ps, float p, int a, int gfx, float w, float h, float s,
                              float tz) {
    BaseItem::Create(w, h, tz);
    priceString = ps;
    price = p;
    ammount = a;
    scale = s;
    const float c = w / kArtWidth;
    buttonHeight = BUTTON_BAR_HEIGHT * c;
    if (engine::SceneObject* bg = MenuSprites::MakeSprite("GFX/HUD/bg_shop_304x232", &Object(),
                                                          {0, buttonHeight + 4, 0}, {c, c, 1}))
        diamondBackgroundBox = bg->Handle();
    if (engine::SceneObject* pic = MenuSprites::MakeSprite(PictureOf(gfx), &Object(), {}, {c, c, 1})) {
        // The picture can be placed only after it is made, because its height is needed: half of
        // it is added so that the lower edge sits 12 above the bar.
        pic->transform.localPosition = {w / 2, c * MenuSprites::SizeOf(pic).y / 2 + buttonHeight + 4 + 8,
                                        -0.1f};
        diamondGFX = pic->Handle();
    }
    descriptionText = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                                     HUDManager::GetNumberText(a), Parts::Centered(kAmountFontSize * c),
                                     {w / 2, 36 * c + buttonHeight + 4, -0.1f}, TEXT_DEFAULT_SCALE);
    const Parts::LabelButton b = Parts::MakeLabelButton(
        &Object(), {0, 0, -0.1f}, w, buttonHeight, ps, kLabelFontSize, {(w - 8) / 2, buttonHeight / 2, -0.1f},
        c * TEXT_DEFAULT_SCALE, w, s, tz + 1, kButtonOverScale);
    button = b.button;
    buttonBar = b.bar;
    buttonText = b.text;
    // The crystal amount sent here is also what OnEventReceived compares with, so it serves as the
    // pack's identity.
    if (DefaultButton* db = Parts::ButtonOf(button))
        db->SetClickEvent(EventType::GAME_EVENT_BUY_DIAMONDS_START, a, p);
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void ItemDiamondsSale::Dispose() {
    if (DefaultButton* b = Parts::ButtonOf(button)) b->Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void ItemDiamondsSale::OnEventReceived(const GameEventManager::GameEvent& ge) {
    // The type is tested first, so the payload is read as a number only for the finish event.
    // Cards with another amount ignore it.
    if (ge.eventType != EventType::GAME_EVENT_BUY_DIAMONDS_FINISH || ge.eventObject.AsInt() != ammount)
        return;
    auto* spawn = PrefabFactory::CreateWith<CrystalSpawn>(PrefabFactory::CRYSTAL_SPAWN);
    if (!spawn) return;
    spawn->Object().transform.localPosition = {0, 0, -5};
    spawn->Object().transform.localScale = {1, 1, 1};
    // The spawn is bound to the card by handle rather than made its child.
    spawn->SetBinding(Object().Handle());
    // The crystals start from the middle of the picture area: for a 304 x 348 card that is x = 152
    // and y = 112 + 4 + 118 = 234.
    spawn->Create(width / 2, buttonHeight + 4 + (height - buttonHeight) / 2, ammount);
}
