/*
 * Builds the crafting-material cards and carries out their purchase. AddComponents makes the grid,
 * the header and one card per entry of kSizes, then registers for game events, because the accept
 * of the confirm arrives as an event. That event brings only a pack size, and Buy works out the
 * price, the tier and the card from that number. The order of kSizes, kCurrency and the switch in
 * Buy therefore has to agree. Dispose ends the registration.
 */
#include "screens/shop/MenuComponentCraftCase.h"

#include <array>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "core/PurchaseRequest.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/ItemCraftCase.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "screens/worldmap/InventoryPanelSupport.h"
#include "state/CraftingManager.h"
#include "state/PlayerData.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentText.h"
#include "worldmap/WorldMapCash.h"

namespace {

using EventType = GameEventManager::EventType;
using Currency = WorldMapCash::Currency;
namespace Parts = ShopCardParts;

// A pack is known by its size alone, so the three sizes must differ: Buy turns 50 back into index
// 1, the rare tier. The index is also the grid slot and the tier handed to the card.
constexpr std::array<int, 3> kSizes{MenuComponentCraftCase::PACKAGE_SIZE_NORMAL,
                                    MenuComponentCraftCase::PACKAGE_SIZE_RARE,
                                    MenuComponentCraftCase::PACKAGE_SIZE_LEGENDARY};
// Same order as kSizes, since it is indexed by a card's tier.
constexpr std::array<Currency, 3> kCurrency{Currency::MATS_NORMAL, Currency::MATS_RARE,
                                            Currency::MATS_LEGENDARY};
constexpr float kLabelScale = 2;

PlayerData* Record() { return GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr; }

}  // namespace

int MenuComponentCraftCase::GetPriceForAmount(int a) { return ShopRules::CraftCasePrice(a); }

ComponentBaseItemList* MenuComponentCraftCase::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

void MenuComponentCraftCase::AddComponents() {
    itemWidth = ShopRules::CardWidth(width, innerSpacer);
    itemHeight = ShopRules::PackageCardHeight(itemWidth);
    ComponentBaseItemList* grid = Parts::AppendGrid(*this, itemWidth, itemHeight, kSizes.size(), itemList);
    if (auto* header = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT)) {
        header->Create(GameTexts::GetText("BUY_CRAFT_CASES"), GameManager::GetDefaultH1Size(), innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    craftCaseList.clear();
    // The slot comes from i and not from the number of cards made, so a card that could not be
    // created leaves its own slot empty and the others keep their slot numbers.
    for (size_t i = 0; i < kSizes.size(); ++i) {
        auto* card = PrefabFactory::CreateWith<ItemCraftCase>(PrefabFactory::ITEM_CRAFT_CASE);
        if (!card) continue;
        card->Create(GetPriceForAmount(kSizes[i]), static_cast<int>(i), kSizes[i], itemWidth, itemHeight,
                     scale, ScreenTouchBaseZ());
        if (grid) grid->AddItem(&card->Object(), static_cast<int>(i));
        craftCaseList.emplace_back(card);
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentCraftCase::OnObjectClicked(engine::SceneObject* o) {
    const ItemCraftCase* card = o ? o->GetComponent<ItemCraftCase>() : nullptr;
    if (card) Parts::ShowCardTooltip(*card, card->scale, ShopRules::CraftCaseTip(card->tier, card->amount));
}

void MenuComponentCraftCase::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}

// IsOpen is asked before Buy, so a request that is no longer open never reaches the payment. Book
// follows only when Buy returned true, so a refused purchase is not booked.
void MenuComponentCraftCase::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType != EventType::GAME_EVENT_CONFIRM_BUY_CRAFT_CASE) return;
    // A package can be bought again and again, so only the confirm's answer tells a second accept
    // of the same confirm from a new purchase: it is paid once.
    if (PurchaseRequest::IsOpen(ge) && Buy(ge.eventObject.AsInt())) PurchaseRequest::Book(ge);
    // Runs after a refused or repeated accept too, so the confirm does not stay open when nothing
    // was bought.
    InventoryPanelSupport::CloseConfirm();
}

// All refusals come before the first change, so a false result leaves crystals and materials as
// they were. At a price of 125, a player with exactly 125 crystals can buy and one with 124
// cannot.
bool MenuComponentCraftCase::Buy(int size) {
    PlayerData* pd = Record();
    CraftingManager* cm = GameManager::instance ? GameManager::instance->GetCraftingManager() : nullptr;
    const int price = GetPriceForAmount(size);
    // Only the cards' packs have a price; anything else would be materials for nothing.
    if (!pd || !cm || price <= 0 || pd->crystals < price) return false;
    pd->RemoveCrystals(price);
    // Turns the size back into a tier: 25 matches index 2 and ends in the default branch,
    // legendary. A size missing from kSizes would keep tier 0 and be granted as normal materials,
    // so each size with a price must be listed there as well.
    int tier = 0;
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] == size) tier = static_cast<int>(i);
    switch (tier) {
        case 0:
            cm->AddNormalCraftingMats(size);
            break;
        case 1:
            cm->AddRareCraftingMats(size);
            break;
        default:
            cm->AddLegendaryCraftingMats(size);
            break;
    }
    // The purchase is complete at this point. Without a live card of this size it still stands;
    // only the analytics event and the rising label are left out.
    for (size_t i = 0; i < craftCaseList.size(); ++i) {
        ItemCraftCase* card = craftCaseList[i].Get();
        if (!card || card->amount != size) continue;
        // The instance needs no null test here, because a non-null pd can only have come from it.
        if (AnalyticsManager* am = GameManager::instance->GetAnalyticsManager())
            am->SendEventSpendCrystals("alien_stuff_t" + std::to_string(i) + "_" + std::to_string(size),
                                       price);
        if (auto* label = PrefabFactory::CreateWith<WorldMapCash>(PrefabFactory::WORLD_MAP_CASH)) {
            // The modulo keeps the index inside kCurrency whatever tier the card holds.
            label->SetAlternativeCurrency(kCurrency[static_cast<size_t>(card->tier) % kCurrency.size()]);
            label->CreateCash(size);
            label->Object().SetParent(&card->Object());
            // Local to the card, which was made the parent just before: half the width and height,
            // so a card of 200 by 240 gets the label at 100, 120.
            label->Object().transform.localPosition = {card->width / 2, card->height / 2, -5};
            label->Object().transform.localScale = {kLabelScale, kLabelScale, 1};
        }
        break;
    }
    Parts::Play(SoundManager::SFX::PURCHASE);
    return true;
}
