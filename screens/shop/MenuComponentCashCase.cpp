/*
 * Builds the shop's cash-case box and carries out its purchases. AddComponents sizes and fills a
 * grid with one card per entry of AMOUNTS, then joins the event bus. A card's button starts a
 * confirm elsewhere, and the confirm's answer comes back here as an event carrying the amount. Buy
 * then checks the price, moves the crystals and cash in the player record, and plays the burst on
 * the matching card.
 */
#include "screens/shop/MenuComponentCashCase.h"

#include <string>

#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "engine/scene/SceneObject.h"
#include "hud/CashSpawn.h"
#include "screens/shop/ItemCashCase.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "state/PlayerData.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentText.h"
#include "ui/ComponentValueText.h"

namespace {

using EventType = GameEventManager::EventType;
namespace Parts = ShopCardParts;

constexpr float kMoneyIconScale = 1.25f;

// Null until both the game manager and its player record exist, so callers test the result.
PlayerData* Record() { return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr; }

}  // namespace

int MenuComponentCashCase::GetPriceForAmount(int a) { return ShopRules::CashCasePrice(a); }

ComponentBaseItemList* MenuComponentCashCase::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

void MenuComponentCashCase::AddComponents() {
    // The card size comes first because the grid and each card are built from it.
    itemWidth = ShopRules::CardWidth(width, innerSpacer);
    itemHeight = ShopRules::PackageCardHeight(itemWidth);
    ComponentBaseItemList* grid = Parts::AppendGrid(*this, itemWidth, itemHeight, AMOUNTS.size(), itemList);
    const PlayerData* pd = Record();
    if (auto* value = PrefabFactory::CreateWith<ComponentValueText>(PrefabFactory::COMPONENT_VALUE_TEXT)) {
        // Without a player record the value line shows 0.
        value->Create(GameTexts::GetText("CASH_CASES_DESCRIPTION_NEW"), "HUD/icon_money_96", kMoneyIconScale,
                      pd ? pd->GetCashCaseValue() : 0, GameManager::GetDefaultH2Size(), innerSpacer);
        value->SetColor({1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1});
        AppendComponent(value);
        descriptionText = value->Object().Handle();
    }
    if (auto* header = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT)) {
        header->Create(GameTexts::GetText("BUY_CASH_CASES"), GameManager::GetDefaultH1Size(), innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    cashCaseList.clear();
    for (size_t i = 0; i < AMOUNTS.size(); ++i) {
        auto* card = PrefabFactory::CreateWith<ItemCashCase>(PrefabFactory::ITEM_CASH_CASE);
        // A card that cannot be made leaves its grid slot unused; the others keep their index i.
        if (!card) continue;
        card->Create(GetPriceForAmount(AMOUNTS[i]), AMOUNTS[i], itemWidth, itemHeight, scale,
                     ScreenTouchBaseZ());
        if (grid) grid->AddItem(&card->Object(), static_cast<int>(i));
        cashCaseList.emplace_back(card);
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentCashCase::OnObjectClicked(engine::SceneObject* o) {
    const ItemCashCase* card = o ? o->GetComponent<ItemCashCase>() : nullptr;
    const PlayerData* pd = Record();
    // Clicks on objects that carry no ItemCashCase are ignored.
    if (!card || !pd) return;
    Parts::ShowCardTooltip(*card, card->scale, ShopRules::CashCaseTip(card->amount, pd->GetCashCaseValue()));
}

void MenuComponentCashCase::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

void MenuComponentCashCase::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_CONFIRM_BUY_CASH_CASE) return;
    // A package can be bought again and again, so only the confirm's answer tells a second accept
    // of the same confirm from a new purchase: it is paid once.
    if (PurchaseRequest::IsOpen(ge) && Buy(ge.eventObject.AsInt())) PurchaseRequest::Book(ge);
    // The confirm closes whether the purchase was made, refused or already booked. A refused one
    // is not booked, because Book runs only after Buy returns true.
    InventoryPanelSupport::CloseConfirm();
}

// Returns true only when the crystals have been taken and the cash paid. The price is worked out
// again from the amount, not taken from the event.
bool MenuComponentCashCase::Buy(int amount) {
    PlayerData* pd = Record();
    const int price = GetPriceForAmount(amount);
    // Only the cards' packages have a price; anything else would be cash for nothing.
    if (!pd || price <= 0 || pd->crystals < price) return false;
    // One case's value, read before the payment and used for both the payment and the burst.
    const int64_t value = pd->GetCashCaseValue();
    pd->RemoveCrystals(price);
    // Five cases worth 2000 each add 10000.
    pd->AddCash(amount * value);
    // The payment is already done, so a missing card only loses the animation. The search stops at
    // the first card with this amount.
    for (const engine::Ref<ItemCashCase>& ref : cashCaseList) {
        ItemCashCase* card = ref.Get();
        if (!card || card->amount != amount) continue;
        if (auto* spawn = PrefabFactory::CreateWith<CashSpawn>(PrefabFactory::CASH_SPAWN)) {
            spawn->Object().SetParent(&card->Object());
            spawn->Object().transform.localPosition = {0, 0, -5};
            spawn->Object().transform.localScale = {1, 1, 1};
            spawn->Create(itemWidth * 0.5f, itemHeight * 0.7f, amount, value);
        }
        break;
    }
    Parts::Play(SoundManager::SFX::PURCHASE);
    // GameManager::instance cannot be null here, since Record returned a player record through it.
    // A pack of 5 is reported as "cash_case_5" with its crystal price.
    if (AnalyticsManager* am = GameManager::instance->GetAnalyticsManager())
        am->SendEventSpendCrystals("cash_case_" + std::to_string(amount), price);
    return true;
}
