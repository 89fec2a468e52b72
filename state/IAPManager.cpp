#include "state/IAPManager.h"

#include <algorithm>
#include <utility>

#include "core/GameManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "state/DesktopStoreStandIn.h"
#include "state/PlayerData.h"
#include "state/SpecialOffer.h"

const std::array<IAPManager::Product, IAPManager::PRODUCT_COUNT>& IAPManager::Products() {
    using ET = EventType;
    static const std::array<Product, PRODUCT_COUNT> products{{
        {IAP_CRYSTAL_50, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 50, 0.99f},
        {IAP_CRYSTAL_300, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 300, 4.99f},
        {IAP_CRYSTAL_750, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 750, 9.99f},
        {IAP_CRYSTAL_1600, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 1600, 19.99f},
        {IAP_CRYSTAL_4500, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 4500, 49.99f},
        {IAP_CRYSTAL_10000, ET::GAME_EVENT_BUY_DIAMONDS_FINISH, 10000, 99.99f},
        {IAP_DOG, ET::GAME_EVENT_BUY_DOG_FINISH, 0, 4.99f},
        {IAP_PRODUCTION_BUILDING, ET::GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH, 0, 9.99f},
        {IAP_BOOSTS_20, ET::GAME_EVENT_BUY_BOOSTS_20_FINISH, 0, 2.99f},
        {IAP_SPECIAL_OFFER_PRODUCTION, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
        {IAP_SPECIAL_OFFER_DOG, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
        {IAP_SPECIAL_OFFER_CRYSTALS, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
        {IAP_QUICK_OFFER_1, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
        {IAP_QUICK_OFFER_2, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
        {IAP_QUICK_OFFER_3, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, 0, 0, true},
    }};
    return products;
}

const IAPManager::Product* IAPManager::FindProduct(std::string_view id) {
    for (const Product& p : Products())
        if (p.id == id) return &p;
    return nullptr;
}

IAPManager::IAPManager(std::unique_ptr<IAPStore> store)
    : state_(std::make_shared<State>()),
      store_(store ? std::move(store) : std::make_unique<DesktopStoreStandIn>()) {}

IAPManager::~IAPManager() = default;

size_t IAPManager::PendingCount() const { return state_->pending.size(); }

void IAPManager::ProcessPurchaseWithID(const std::string& id) {
    const Product* product = FindProduct(id);
    if (!product) return;
    Pending p;
    p.request = state_->nextRequest++;
    p.product = product;
    if (product->specialOffer) {
        const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
        const SpecialOffer* offer = pd ? pd->specialOfferPurchase : nullptr;
        if (offer)
            for (size_t i = 0; i < pd->specialOffers.size(); ++i)
                if (&pd->specialOffers[i] == offer) {
                    p.offerIndex = static_cast<int>(i);
                    p.offerStartTime = offer->startTime;
                    p.offerReason = static_cast<int>(offer->specialOfferReason);
                }
    }
    state_->pending.push_back(p);
    // The answer may come on any thread: it is handled in the main-thread queue, and only while
    // this manager still exists.
    const std::weak_ptr<State> weak = state_;
    const int request = p.request;
    store_->Purchase(id, [weak, request](const IAPStore::Answer& answer) {
        engine::MainThreadQueue::Instance().Post([weak, request, answer] {
            if (const std::shared_ptr<State> state = weak.lock()) OnAnswer(*state, request, answer);
        });
    });
}

void IAPManager::OnAnswer(State& state, int request, const IAPStore::Answer& answer) {
    const auto it = std::find_if(state.pending.begin(), state.pending.end(),
                                 [request](const Pending& p) { return p.request == request; });
    if (it == state.pending.end()) return;
    const Pending p = *it;
    state.pending.erase(it);
    const std::string product(p.product->id);
    if (!answer.approved || answer.transactionId.empty()) {
        engine::Log::Info("Purchase not approved : " + product);
        return;
    }
    if (!state.finished.insert(answer.transactionId).second) return;
    engine::Log::Info("Purchase approved : " + product + " " + answer.transactionId);
    GameEventManager* bus = GameEventManager::instance;
    if (!bus) return;
    if (!p.product->specialOffer) {
        bus->SendEvent(p.product->finishEvent, p.product->amount, p.product->price);
        return;
    }
    SpecialOffer* offer = FindOffer(p);
    if (!offer) {
        engine::Log::Error("Purchase of " + product + " cannot be granted : the offer is gone");
        return;
    }
    bus->SendEvent(p.product->finishEvent, offer);
}

SpecialOffer* IAPManager::FindOffer(const Pending& p) {
    PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    if (!pd || p.offerIndex < 0 || p.offerIndex >= static_cast<int>(pd->specialOffers.size())) return nullptr;
    SpecialOffer& offer = pd->specialOffers[static_cast<size_t>(p.offerIndex)];
    if (offer.startTime != p.offerStartTime || static_cast<int>(offer.specialOfferReason) != p.offerReason)
        return nullptr;
    return &offer;
}
