/*
 * Turns the store's product list into crystal-pack cards. AddComponents derives the card size from
 * the box's width and innerSpacer, so both must be set before it runs; it then lays out a grid for
 * PACK_COUNT cards, adds the header and filters the products into the slots. The registration made
 * at its end lasts until Dispose.
 */
#include "screens/shop/MenuComponentDiamonds.h"

#include "core/GameManager.h"
#include "core/GameTexts.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "screens/shop/ItemDiamondsSale.h"
#include "screens/shop/ShopCardParts.h"
#include "screens/shop/ShopRules.h"
#include "state/IAPManager.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/ComponentText.h"

namespace {

using EventType = GameEventManager::EventType;

}  // namespace

ComponentBaseItemList* MenuComponentDiamonds::Grid() const {
    engine::SceneObject* o = itemList.Get();
    return o ? o->GetComponent<ComponentBaseItemList>() : nullptr;
}

void MenuComponentDiamonds::AddComponents() {
    itemWidth = ShopRules::CardWidth(width, innerSpacer);
    itemHeight = ShopRules::PackageCardHeight(itemWidth);
    ComponentBaseItemList* grid =
        ShopCardParts::AppendGrid(*this, itemWidth, itemHeight, PACK_COUNT, itemList);
    if (auto* header = PrefabFactory::CreateWith<ComponentText>(PrefabFactory::COMPONENT_TEXT)) {
        header->Create(GameTexts::GetText("BUY_DIAMONDS"), GameManager::GetDefaultH1Size(), innerSpacer);
        AppendComponent(header);
        headerText = header->Object().Handle();
    }
    // The packs are the store's crystal products, in their order.
    int slot = 0;
    for (const IAPManager::Product& p : IAPManager::Products()) {
        // Products with another finish event are no crystal packs and are passed over. The slot
        // bound holds the cards to the number the grid was laid out for, so a seventh crystal
        // product would get no card.
        if (p.finishEvent != EventType::GAME_EVENT_BUY_DIAMONDS_FINISH || slot >= PACK_COUNT) continue;
        auto* card = PrefabFactory::CreateWith<ItemDiamondsSale>(PrefabFactory::ITEM_DIAMONDS_SALE);
        if (!card) continue;
        // slot + 1 numbers the packs from 1, while the grid slots count from 0.
        card->Create(GameTexts::GetText("BUY"), p.price, p.amount, slot + 1, itemWidth, itemHeight, scale,
                     ScreenTouchBaseZ());
        if (grid) grid->AddItem(&card->Object(), slot);
        // Advances only after a card was made, so the slots fill without gaps: if the second
        // pack's card fails, the third pack takes slot 1.
        ++slot;
    }
    if (GameEventManager::instance) GameEventManager::instance->Register(this);
}

void MenuComponentDiamonds::OnObjectClicked(engine::SceneObject* o) {
    if (const ItemDiamondsSale* card = o ? o->GetComponent<ItemDiamondsSale>() : nullptr)
        ShopCardParts::ShowCardTooltip(*card, card->scale, ShopRules::CrystalPackTip(card->ammount));
}

void MenuComponentDiamonds::Dispose() {
    MenuBaseComponent::Dispose();
    if (GameEventManager::instance) GameEventManager::instance->Unregister(this);
}
