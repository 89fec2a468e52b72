// The shop products: a START hands the product to the store, the store's approval comes back as
// the product's FINISH, and the FINISH grants.

#include <string>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "core/PurchaseRequest.h"
#include "core/SoundManager.h"
#include "state/IAPManager.h"
#include "state/PlayerData.h"
#include "state/SaveGame.h"
#include "state/ShopGrants.h"
#include "state/SpecialOffer.h"
#include "worldmap/WorldMapManager.h"

namespace {

using ET = GameEventManager::EventType;

// The product id of a crystal pack, or empty for an amount that is no pack.
std::string CrystalPack(int crystals) {
    for (const IAPManager::Product& p : IAPManager::Products())
        if (p.finishEvent == ET::GAME_EVENT_BUY_DIAMONDS_FINISH && p.amount == crystals)
            return std::string(p.id);
    return {};
}

void CloseConfirm() {
    if (GameEventManager::instance)
        GameEventManager::instance->SendEvent(ET::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START,
                                              InputControlManager::CONFIRM_SELECTION_Z);
}

}  // namespace

IAPManager* GameManager::GetIAPManager() const { return iapManager.get(); }

void GameManager::StartPurchase(const GameEventManager::GameEvent& ge) {
    PlayerData* pd = playerData.get();
    IAPManager* iap = iapManager.get();
    if (!pd || !iap) return;
    const ET et = ge.eventType;
    // Each request goes to the store once: a confirm accepted twice, or a product whose purchase the
    // store has not answered yet (IAPManager refuses it), is not sold again.
    const bool fresh = !PurchaseRequest::IsBooked(ge);
    auto sell = [&](const std::string& id) {
        if (iap->ProcessPurchaseWithID(id)) PurchaseRequest::Book(ge);
    };
    if (et == ET::GAME_EVENT_BUY_DIAMONDS_START) {
        const std::string id = CrystalPack(ge.eventObject.AsInt());
        if (!id.empty() && fresh) sell(id);
    } else if (et == ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_START) {
        if (!pd->productionUnlocked && fresh) sell(IAPManager::IAP_PRODUCTION_BUILDING);
        CloseConfirm();
    } else if (et == ET::GAME_EVENT_BUY_BOOSTS_20_START) {
        // Packs may be bought again and again: only the confirm's answer tells a second accept
        // from a new purchase.
        if (PurchaseRequest::IsOpen(ge)) sell(IAPManager::IAP_BOOSTS_20);
        CloseConfirm();
    } else if (et == ET::GAME_EVENT_BUY_DOG_START) {
        if (!pd->familyDogUnlocked && fresh) sell(IAPManager::IAP_DOG);
        CloseConfirm();
    } else if (et == ET::GAME_EVENT_BUY_SPECIAL_OFFER_START) {
        SpecialOffer* offer = ge.eventObject.As<SpecialOffer>();
        pd->specialOfferPurchase = offer;
        // An offer that has run out, or that is bought already, is no longer for sale.
        if (offer && offer->running && !offer->purchased && fresh) sell(offer->iap);
    }
}

void GameManager::FinishPurchase(const GameEventManager::GameEvent& ge) {
    PlayerData* pd = playerData.get();
    if (!pd) return;
    const int64_t now = Now();
    const float price = ge.eventObjectOpt.AsFloat();
    const ET et = ge.eventType;
    ShopGrants::Grant grant;
    if (et == ET::GAME_EVENT_BUY_DIAMONDS_FINISH)
        grant = ShopGrants::Crystals(*pd, ge.eventObject.AsInt(), price, now);
    else if (et == ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH)
        grant = ShopGrants::ProductionBuilding(*pd, price, now);
    else if (et == ET::GAME_EVENT_BUY_BOOSTS_20_FINISH)
        grant = ShopGrants::Boosts20(*pd, price, now);
    else if (et == ET::GAME_EVENT_BUY_DOG_FINISH)
        grant = ShopGrants::Dog(*pd, price, now);
    else if (et == ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH)
        // The offer this purchase was made for, whatever was started since.
        grant = ShopGrants::SpecialOfferBundle(*pd, ge.eventObject.As<SpecialOffer>(), now);
    if (grant.productionUnlocked)
        if (WorldMapManager* wm = worldMapManager.Get())
            wm->UpdateWorldMapSelectable(WorldMapSelectable::SelectableType::PRODUCTION_2);
    if (grant.forcedSave) SaveGame::Save(SaveGame::AUTOSAVE, true);
    SoundManager* sound = GetSoundManager();
    if (!sound) return;
    if (grant.productionUnlocked && et == ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH)
        sound->PlaySFX(SoundManager::SFX::AREA_UNLOCK);
    if (grant.granted) sound->PlaySFX(SoundManager::SFX::REAL_MONEY_PURCHASE_DONE);
}
