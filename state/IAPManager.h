#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEventManager.h"
#include "state/IAPStore.h"

class SpecialOffer;

// The shop's fifteen products for real money: six crystal packs, the dog, the second production
// building, a pack of 20 boosts and the six special-offer bundles. A product is sold through the
// platform's store (IAPStore); when the store approves, the product's FINISH event is sent on the
// main thread, once per store transaction, and the game manager grants on it.
//
// A product asked of the store is pending until its answer has been handed to the game: a second
// request for the same product meanwhile is refused, so that a store that answers late, or a START
// queued before the answer came, is not charged twice for one purchase.
//
// On this machine the store is DesktopStoreStandIn, which approves every purchase (at once unless
// told to wait).
class IAPManager {
public:
    using EventType = GameEventManager::EventType;

    // --- product ids (also saved in each special offer) ---
    static inline const std::string IAP_CRYSTAL_50 = "crystal50";
    static inline const std::string IAP_CRYSTAL_300 = "crystal300";
    static inline const std::string IAP_CRYSTAL_750 = "crystal750";
    static inline const std::string IAP_CRYSTAL_1600 = "crystal1600";
    static inline const std::string IAP_CRYSTAL_4500 = "crystal4500";
    static inline const std::string IAP_CRYSTAL_10000 = "crystal10000";
    static inline const std::string IAP_DOG = "dog";
    static inline const std::string IAP_PRODUCTION_BUILDING = "production2";
    static inline const std::string IAP_BOOSTS_20 = "boosts20";
    static inline const std::string IAP_SPECIAL_OFFER_PRODUCTION = "special1";
    static inline const std::string IAP_SPECIAL_OFFER_DOG = "special2";
    static inline const std::string IAP_SPECIAL_OFFER_CRYSTALS = "special3";
    static inline const std::string IAP_QUICK_OFFER_1 = "quick1";
    static inline const std::string IAP_QUICK_OFFER_2 = "quick2";
    static inline const std::string IAP_QUICK_OFFER_3 = "quick3";

    // One product and what its FINISH event carries.
    struct Product {
        // The product id.
        std::string_view id;
        EventType finishEvent = EventType::NONE;
        // First payload of the FINISH event: the crystals of a pack, 0 for the other fixed products.
        int amount = 0;
        // Second payload: the price value booked in PlayerData::moneySpent (a setting).
        float price = 0;
        // A special-offer bundle: the FINISH event carries the offer being bought instead.
        bool specialOffer = false;
    };
    static constexpr int PRODUCT_COUNT = 15;
    // Every product, crystal packs first.
    static const std::array<Product, PRODUCT_COUNT>& Products();
    // The product of exactly this id (ordinal, case-sensitive), or null.
    static const Product* FindProduct(std::string_view id);
    // The name the store shows for a product: its id.
    static std::string GetProductName(const std::string& p) { return p; }

    // --- life cycle ---
    // Sells through the given store; null: the desktop stand-in.
    explicit IAPManager(std::unique_ptr<IAPStore> store = nullptr);
    ~IAPManager();
    IAPManager(const IAPManager&) = delete;
    IAPManager& operator=(const IAPManager&) = delete;

    // --- purchases ---
    // Asks the store to sell the product of this id; an unknown id, or a product still pending,
    // asks nothing and sends nothing (false). A special-offer bundle is bought for the offer
    // PlayerData::specialOfferPurchase names now. The FINISH event follows the store's approval,
    // on the main thread (the main-thread queue).
    bool ProcessPurchaseWithID(const std::string& id);
    // The same, named as a test entry.
    void DebugProcessPurchase(const std::string& id) { ProcessPurchaseWithID(id); }

    // --- inspection ---
    // Requests whose answer has not reached the game yet.
    size_t PendingCount() const;
    // A request for this product is pending.
    bool IsPending(std::string_view id) const;
    IAPStore* Store() const { return store_.get(); }

private:
    // A request waiting for the store's answer.
    struct Pending {
        int request = 0;
        const Product* product = nullptr;
        // The special offer being bought: its place in the player's list and what identifies it
        // there, so that the answer finds it again even after the list has grown.
        int offerIndex = -1;
        int64_t offerStartTime = 0;
        int offerReason = 0;
        // The store has answered; the request stays pending until its FINISH has been delivered.
        bool answered = false;
    };
    struct State {
        std::vector<Pending> pending;
        // Transaction ids already granted; a repeated answer is ignored.
        std::set<std::string> finished;
        int nextRequest = 1;
    };
    // On the main thread: sends the FINISH event for an approved answer to a pending request,
    // once per transaction id, and ends the request after the bus's next delivery.
    static void OnAnswer(const std::shared_ptr<State>& state, int request, const IAPStore::Answer& answer);
    static SpecialOffer* FindOffer(const Pending& p);

    std::shared_ptr<State> state_;
    std::unique_ptr<IAPStore> store_;
};
