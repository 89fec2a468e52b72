/*
 * Sells products for real money through a store and turns an approved purchase into a FINISH event
 * on the game's event bus. ProcessPurchaseWithID notes a pending request and asks the store; the
 * answer is posted to the main-thread queue, where OnAnswer checks it and sends the event. The
 * request is dropped in a later turn of that queue, which keeps the same product refused until
 * then. Queued work holds the shared state only weakly, so an answer that outlives the manager has
 * no effect.
 */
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
    // Pending requests keep pointers into this table, so it has to be static and must not change
    // after it is built.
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

bool IAPManager::IsPending(std::string_view id) const {
    // Requests already answered count too, until OnAnswer's queued clean-up removes them.
    return std::any_of(state_->pending.begin(), state_->pending.end(),
                       [id](const Pending& p) { return p.product->id == id; });
}

bool IAPManager::ProcessPurchaseWithID(const std::string& id) {
    const Product* product = FindProduct(id);
    if (!product) return false;
    if (IsPending(id)) {
        engine::Log::Info("Purchase already pending : " + id);
        return false;
    }
    Pending p;
    // The number, not the position, identifies a request, because erasing another one shifts the
    // list.
    p.request = state_->nextRequest++;
    p.product = product;
    if (product->specialOffer) {
        const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
        const SpecialOffer* offer = pd ? pd->specialOfferPurchase : nullptr;
        if (offer)
            for (size_t i = 0; i < pd->specialOffers.size(); ++i)
                if (&pd->specialOffers[i] == offer) {
                    // Index, start time and reason are kept instead of the pointer, which would
                    // dangle if the list of offers reallocated before the answer.
                    p.offerIndex = static_cast<int>(i);
                    p.offerStartTime = offer->startTime;
                    p.offerReason = static_cast<int>(offer->specialOfferReason);
                }
    }
    // The request must be listed before the store is asked, since the store may answer from within
    // Purchase.
    state_->pending.push_back(p);
    // The answer may come on any thread: it is handled in the main-thread queue, and only while
    // this manager still exists.
    const std::weak_ptr<State> weak = state_;
    const int request = p.request;
    store_->Purchase(id, [weak, request](const IAPStore::Answer& answer) {
        // The answer is captured by value, because the queued task runs after the store's callback
        // has returned.
        engine::MainThreadQueue::Instance().Post([weak, request, answer] {
            if (const std::shared_ptr<State> state = weak.lock()) OnAnswer(state, request, answer);
        });
    });
    return true;
}

void IAPManager::OnAnswer(const std::shared_ptr<State>& state, int request, const IAPStore::Answer& answer) {
    auto find = [](State& s, int r) {
        return std::find_if(s.pending.begin(), s.pending.end(),
                            [r](const Pending& p) { return p.request == r; });
    };
    const auto it = find(*state, request);
    // A store that calls back twice for one request stops here: the request is either marked as
    // answered or already gone.
    if (it == state->pending.end() || it->answered) return;
    it->answered = true;
    // A copy, so that the rest does not depend on the list keeping its elements in place.
    const Pending p = *it;
    // The FINISH sent below waits in the bus for its next delivery, and a START queued before it
    // is delivered first: the request ends only after that delivery, in the next frame's turn of
    // the main-thread queue.
    const std::weak_ptr<State> weak = state;
    // Queued ahead of the checks below, so a refused or repeated answer also frees the product for
    // another request. The request is looked up again because the list may have changed by then.
    engine::MainThreadQueue::Instance().Post([weak, request, find] {
        if (const std::shared_ptr<State> s = weak.lock())
            if (const auto done = find(*s, request); done != s->pending.end()) s->pending.erase(done);
    });
    State& st = *state;
    const std::string product(p.product->id);
    if (!answer.approved || answer.transactionId.empty()) {
        engine::Log::Info("Purchase not approved : " + product);
        return;
    }
    // The insert tests and records in one step; it reports false for a transaction id that is
    // already in the set.
    if (!st.finished.insert(answer.transactionId).second) return;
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
    // An index of -1 means that no offer was noted when the purchase began.
    if (!pd || p.offerIndex < 0 || p.offerIndex >= static_cast<int>(pd->specialOffers.size())) return nullptr;
    SpecialOffer& offer = pd->specialOffers[static_cast<size_t>(p.offerIndex)];
    // The place in the list may hold a different offer by now, so both identifying values must
    // still match.
    if (offer.startTime != p.offerStartTime || static_cast<int>(offer.specialOfferReason) != p.offerReason)
        return nullptr;
    return &offer;
}
