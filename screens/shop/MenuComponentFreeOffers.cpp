/*
 * Shows one card for each gift in the player record and adds cards when the set grows.
 * AddComponents makes the grid and the header, and AddMissingCards fills the grid. The same method
 * runs again on the update event, so it counts the cards already there instead of starting over.
 * Existing cards are neither removed nor rebuilt by it.
 */
#include "screens/shop/MenuComponentFreeOffers.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/ComponentOfferHeader.h"
#include "screens/shop/ItemFreeOffer.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/PlayerData.h"
#include "ui/ComponentBaseItemList.h"

ComponentBaseItemList* MenuComponentFreeOffers::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

void MenuComponentFreeOffers::AddComponents() {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    itemWidth = ShopRules::CardWidth(width, innerSpacer);
    itemHeight = ShopRules::PackageCardHeight(itemWidth);
    const int count = pd ? static_cast<int>(pd->freeOffers.size()) : 0;
    // The returned grid is not kept, because AddMissingCards finds it again through itemList.
    ShopCardParts::AppendGrid(*this, itemWidth, itemHeight, count, itemList);
    if (auto* header =
            PrefabFactory::CreateWith<ComponentOfferHeader>(PrefabFactory::COMPONENT_OFFER_HEADER)) {
        header->Create(this, GameTexts::GetText("FREE_OFFERS"), GameManager::GetDefaultH1Size(), innerSpacer,
                       width - 2 * innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    AddMissingCards();
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

// Can be called repeatedly: with 3 gifts and 3 cards it returns without touching the height, with
// 3 gifts and no card it fills slots 0 to 2.
void MenuComponentFreeOffers::AddMissingCards() {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    ComponentBaseItemList* grid = Grid();
    if (!pd || !grid) return;
    const int count = static_cast<int>(pd->freeOffers.size());
    // Counts cards from the front up to the first empty slot. The list's size alone will not do,
    // since a slot may hold no card.
    int cards = 0;
    while (cards < static_cast<int>(grid->itemList.size()) && grid->GetItem(cards)) ++cards;
    if (cards >= count) return;
    for (int i = cards; i < count; ++i) {
        auto* card = PrefabFactory::CreateWith<ItemFreeOffer>(PrefabFactory::ITEM_FREE_OFFER);
        if (!card) continue;
        // The card finds its gift by id, which is its place in the set.
        FreeOffer fo = pd->freeOffers[static_cast<size_t>(i)];
        // Written to the local copy, so the gift in the record keeps its own id.
        fo.id = i;
        card->Create(fo, itemWidth, itemHeight, scale, ScreenTouchBaseZ());
        // A grid laid out for fewer gifts lacks the slot: with an empty list, i = 0 is not below
        // size 0, so a slot is appended before the card goes in.
        if (i >= static_cast<int>(grid->itemList.size())) grid->AddItemSlot();
        grid->AddItem(&card->Object(), i);
    }
    UpdateHeight();
}

void MenuComponentFreeOffers::OnEventReceived(const GameEventManager::GameEvent& ge) {
    if (ge.eventType == GameEventManager::EventType::GAME_EVENT_UPDATE_FREE_OFFERS) AddMissingCards();
}

void MenuComponentFreeOffers::OnObjectClicked(engine::SceneObject* o) {
    const ItemFreeOffer* card = o ? o->GetComponent<ItemFreeOffer>() : nullptr;
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    // The gift is fetched at the moment of the tap; a card without one shows no tooltip.
    const FreeOffer* fo = card ? card->Offer() : nullptr;
    if (fo && pd)
        ShopCardParts::ShowCardTooltip(*card, card->scale,
                                       ShopRules::FreeOfferTip(*fo, pd->GetCashCaseValue()));
}

void MenuComponentFreeOffers::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
