// The shop products: the product table, the store protocol (a FINISH only on the store's approval,
// on the main thread, once per transaction), and what each product grants on the player record.

#include "state/IAPManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/GameEventManager.h"
#include "core/GameEventReceiver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "state/DesktopStoreStandIn.h"
#include "state/PlayerData.h"
#include "state/ShopGrants.h"
#include "state/SpecialOffer.h"

namespace {

using ET = GameEventManager::EventType;
using Flavor = SpecialOffer::SpecialOfferFlavor;
using Reason = SpecialOffer::SpecialOfferReason;

// A store that keeps the requests and answers only when the test says so.
class ScriptedStore : public IAPStore {
public:
    // The callback is kept with the request, so a test can answer late, twice, or from another
    // thread.
    struct Request {
        std::string productId;
        AnswerCallback done;
    };
    std::vector<Request> requests;
    void Purchase(const std::string& productId, AnswerCallback done) override {
        requests.push_back({productId, std::move(done)});
    }
    // The request stays in the list after its answer, so the same index can be answered again.
    // Indexes follow the order of the Purchase calls, and at() throws for one that was never made.
    void Answer(size_t i, const std::string& transaction, bool approved = true) {
        requests.at(i).done({requests.at(i).productId, transaction, approved});
    }
};

// Keeps copies of the events in the order of their delivery, so a test can check both their number
// and their content.
class Recorder : public GameEventReceiver {
public:
    std::vector<GameEventManager::GameEvent> events;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override { events.push_back(ge); }
};

class IAPManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is one shared object, so whatever an earlier test left in it is cleared before
        // the bus is created.
        engine::Scene::Get().Clear();
        bus = engine::Scene::Get().CreateObject("bus")->AddComponent<GameEventManager>();
        bus->Register(&recorder);
        auto owned = std::make_unique<ScriptedStore>();
        // The raw pointer is taken before the move, because the manager owns the store from then
        // on. It is valid only as long as iap lives.
        store = owned.get();
        iap = std::make_unique<IAPManager>(std::move(owned));
    }
    void TearDown() override {
        // Answers still queued are run here. The queue is shared too, and they would otherwise run
        // in the middle of the next test.
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().Clear();
    }
    // The main-thread queue runs, then the bus delivers.
    void Frame() {
        engine::MainThreadQueue::Instance().RunPending();
        engine::Scene::Get().Update(1.0f / 60);
        engine::Scene::Get().EndFrame();
    }

    GameEventManager* bus = nullptr;
    Recorder recorder;
    ScriptedStore* store = nullptr;
    std::unique_ptr<IAPManager> iap;
};

// The set catches an id listed twice, and comparing addresses shows that FindProduct returns the
// table's own entry and not another with the same id. Packs and offers have different finish
// events, so 6 + 6 of the 15 leaves three products that are neither.
TEST_F(IAPManagerTest, FifteenDistinctProductsWithTheirFinishEvents) {
    std::set<std::string> ids;
    int packs = 0, offers = 0;
    for (const IAPManager::Product& p : IAPManager::Products()) {
        SCOPED_TRACE(std::string(p.id));
        EXPECT_TRUE(ids.insert(std::string(p.id)).second);
        EXPECT_EQ(IAPManager::FindProduct(p.id), &p);
        EXPECT_EQ(IAPManager::GetProductName(std::string(p.id)), p.id);
        if (p.specialOffer) {
            ++offers;
            EXPECT_EQ(p.finishEvent, ET::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH);
        } else {
            EXPECT_GT(p.price, 0) << "every fixed product books a price value";
        }
        packs += p.finishEvent == ET::GAME_EVENT_BUY_DIAMONDS_FINISH ? 1 : 0;
    }
    EXPECT_EQ(ids.size(), 15u);
    EXPECT_EQ(packs, 6);
    EXPECT_EQ(offers, 6);
    // The lookup is exact: a capital letter or a trailing space finds nothing.
    EXPECT_EQ(IAPManager::FindProduct("Crystal300"), nullptr);
    EXPECT_EQ(IAPManager::FindProduct("crystal300 "), nullptr);
    // Every special offer names a product of the table.
    for (const Flavor f : {Flavor::PRODUCTION, Flavor::DOG, Flavor::MORE_CRYSTALS, Flavor::QUICK_1,
                           Flavor::QUICK_2, Flavor::QUICK_3}) {
        SpecialOffer so;
        so.SetFlavor(f);
        ASSERT_NE(IAPManager::FindProduct(so.iap), nullptr) << so.iap;
        EXPECT_TRUE(IAPManager::FindProduct(so.iap)->specialOffer);
    }
}

// Two purchases cover three kinds of answer: an approval, the same approval repeated, and a
// refusal. Only the first may lead to a FINISH, and all three purchases must still end up no
// longer pending, which the count of 0 shows.
TEST_F(IAPManagerTest, AFinishFollowsOnlyTheStoresApprovalOncePerTransaction) {
    iap->ProcessPurchaseWithID(IAPManager::IAP_CRYSTAL_300);
    iap->ProcessPurchaseWithID(IAPManager::IAP_BOOSTS_20);
    iap->ProcessPurchaseWithID("unknown");
    ASSERT_EQ(store->requests.size(), 2u) << "an unknown id asks the store nothing";
    Frame();
    EXPECT_TRUE(recorder.events.empty()) << "nothing before the store's answer";

    // Both copies of t-1 arrive before the main thread has handled either, so the check for a
    // repeated transaction cannot rely on the first one being finished when the second comes in.
    store->Answer(0, "t-1");
    store->Answer(0, "t-1");  // the store repeats itself
    store->Answer(1, "t-2", false);
    EXPECT_TRUE(recorder.events.empty()) << "answers are handled on the main thread, not in the callback";
    Frame();
    // The second frame gives a wrongly queued further event the chance to be delivered before the
    // events are counted.
    Frame();
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].eventType, ET::GAME_EVENT_BUY_DIAMONDS_FINISH);
    EXPECT_EQ(recorder.events[0].eventObject.AsInt(), 300);
    EXPECT_FLOAT_EQ(recorder.events[0].eventObjectOpt.AsFloat(),
                    IAPManager::FindProduct("crystal300")->price);
    EXPECT_EQ(iap->PendingCount(), 0u);

    // A new request answered with a transaction already granted grants nothing.
    iap->ProcessPurchaseWithID(IAPManager::IAP_CRYSTAL_300);
    // This is request 2, since the unknown id never reached the store. The product is no longer
    // pending, so the request itself is accepted, and it is the known transaction id that stops
    // the grant.
    store->Answer(2, "t-1");
    Frame();
    Frame();
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(IAPManagerTest, AnAnswerFromAnotherThreadOrAfterTheManagerIsGoneIsSafe) {
    iap->ProcessPurchaseWithID(IAPManager::IAP_DOG);
    // join() waits for the answer to be handed in before the frame runs, so the test is about the
    // thread the callback runs on and not about timing.
    std::thread([this] { store->Answer(0, "t-9"); }).join();
    Frame();
    Frame();
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].eventType, ET::GAME_EVENT_BUY_DOG_FINISH);

    iap->ProcessPurchaseWithID(IAPManager::IAP_PRODUCTION_BUILDING);
    // A copy is needed, because the store and its list of requests are destroyed together with the
    // manager. The callback must then notice by itself that its manager is gone and drop the
    // answer.
    ScriptedStore::Request late = store->requests.at(1);
    iap.reset();
    late.done({late.productId, "t-10", true});
    Frame();
    Frame();
    EXPECT_EQ(recorder.events.size(), 1u);
}

// No delay is set here, so the answers come inside Purchase and can be checked without running the
// queue. The transaction ids must differ even for the same product, as a repeated id would be
// granted only once.
TEST_F(IAPManagerTest, TheDesktopStandInApprovesEveryPurchaseWithANewTransaction) {
    DesktopStoreStandIn desk;
    std::vector<IAPStore::Answer> answers;
    for (int i = 0; i < 3; ++i)
        desk.Purchase("dog", [&](const IAPStore::Answer& a) { answers.push_back(a); });
    ASSERT_EQ(answers.size(), 3u);
    std::set<std::string> transactions;
    for (const IAPStore::Answer& a : answers) {
        EXPECT_TRUE(a.approved);
        EXPECT_EQ(a.productId, "dog");
        transactions.insert(a.transactionId);
    }
    EXPECT_EQ(transactions.size(), 3u);
}

// A product is blocked from its request until after its FINISH was delivered, and the block holds
// for that product alone. Letting it go as soon as the answer is handled would allow a second
// charge by a START already waiting on the bus.
TEST_F(IAPManagerTest, AProductIsPendingFromItsRequestUntilItsFinishHasBeenDelivered) {
    EXPECT_TRUE(iap->ProcessPurchaseWithID(IAPManager::IAP_DOG));
    EXPECT_FALSE(iap->ProcessPurchaseWithID(IAPManager::IAP_DOG)) << "while the store has not answered";
    EXPECT_TRUE(iap->ProcessPurchaseWithID(IAPManager::IAP_BOOSTS_20)) << "another product";
    ASSERT_EQ(store->requests.size(), 2u);
    store->Answer(0, "t-1");
    // The answer is handled and its FINISH delivered in this frame; a START that was queued before
    // that FINISH is delivered before it and must still find the product pending.
    Frame();
    ASSERT_EQ(recorder.events.size(), 1u);
    // The recorder has the FINISH, yet the product is still pending. It is released only in the
    // next frame.
    EXPECT_TRUE(iap->IsPending(IAPManager::IAP_DOG));
    EXPECT_FALSE(iap->ProcessPurchaseWithID(IAPManager::IAP_DOG));
    Frame();
    EXPECT_FALSE(iap->IsPending(IAPManager::IAP_DOG));
    EXPECT_TRUE(iap->ProcessPurchaseWithID(IAPManager::IAP_DOG)) << "a new purchase once it is granted";
    // A declined purchase ends too.
    store->Answer(1, "", false);
    Frame();
    Frame();
    EXPECT_FALSE(iap->IsPending(IAPManager::IAP_BOOSTS_20));
    // Dog, boosts and dog again: the calls that returned false sent nothing to the store.
    EXPECT_EQ(store->requests.size(), 3u);
}

// The purchase and its answer are separate moments. approvedCount rises inside Purchase, while the
// callback waits in the main-thread queue until the fixed clock has moved on by the delay.
TEST_F(IAPManagerTest, TheDesktopStandInTakesThePurchaseAtOnceAndAnswersWhenItsDelayHasPassed) {
    engine::Clock::SetFixed(engine::Clock::TicksOf(2026, 3, 14, 12, 0, 0));
    engine::SystemInfo::SetStoreAnswerDelay(2);
    DesktopStoreStandIn desk;
    std::vector<IAPStore::Answer> answers;
    desk.Purchase("dog", [&](const IAPStore::Answer& a) { answers.push_back(a); });
    EXPECT_EQ(desk.approvedCount, 1) << "charged when asked";
    // 119 steps of 1/60 are about 1.98 seconds, just short of the delay. The one step after the
    // loop reaches 2.
    for (int i = 0; i < 119; ++i) {
        engine::Clock::AdvanceFixed(1.0 / 60);
        engine::MainThreadQueue::Instance().RunPending();
    }
    EXPECT_TRUE(answers.empty()) << "not before two seconds of the clock";
    engine::Clock::AdvanceFixed(1.0 / 60);
    engine::MainThreadQueue::Instance().RunPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].approved);
    EXPECT_EQ(answers[0].transactionId, "desktop-1");
    // Delay and clock are global settings, so both are put back for the tests that follow.
    engine::SystemInfo::ResetStoreAnswerDelay();
    engine::Clock::Reset();
}

// --- grants ---

class ShopGrantsTest : public ::testing::Test {
protected:
    PlayerData pd;
    // Any value other than 0 will do, as a record without a purchase has a lastPurchaseTime of 0.
    static constexpr int64_t kNow = 123456789;
};

// Crystals and boosts force a save at any difficulty, the building and the dog only once
// highestDifficultyBeaten is 3 or more. Buying something already owned grants nothing and leaves
// the purchase time and the money spent untouched.
TEST_F(ShopGrantsTest, FixedProductsGrantRecordAndSaveAsTheirRulesSay) {
    struct Case {
        const char* name;
        int difficulty;
        bool owned;  // the building or the dog is owned already
        std::function<ShopGrants::Grant(PlayerData&)> grant;
        bool granted, saved, building;
    };
    const std::vector<Case> cases{
        {"crystals", 0, false, [](PlayerData& p) { return ShopGrants::Crystals(p, 300, 4.99f, kNow); }, true,
         true, false},
        {"boosts", 0, false, [](PlayerData& p) { return ShopGrants::Boosts20(p, 2.99f, kNow); }, true, true,
         false},
        {"building, early", 2, false,
         [](PlayerData& p) { return ShopGrants::ProductionBuilding(p, 9.99f, kNow); }, true, false, true},
        {"building, after difficulty 2", 3, false,
         [](PlayerData& p) { return ShopGrants::ProductionBuilding(p, 9.99f, kNow); }, true, true, true},
        {"building owned", 3, true,
         [](PlayerData& p) { return ShopGrants::ProductionBuilding(p, 9.99f, kNow); }, false, false, false},
        {"dog, early", 2, false, [](PlayerData& p) { return ShopGrants::Dog(p, 4.99f, kNow); }, true, false,
         false},
        {"dog, from difficulty 3", 3, false, [](PlayerData& p) { return ShopGrants::Dog(p, 4.99f, kNow); },
         true, true, false},
        {"dog owned", 3, true, [](PlayerData& p) { return ShopGrants::Dog(p, 4.99f, kNow); }, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd = PlayerData();
        pd.highestDifficultyBeaten = c.difficulty;
        // Both flags are set together, so each owned row finds its own product taken, whichever of
        // the two it buys.
        pd.productionUnlocked = pd.familyDogUnlocked = c.owned;
        const ShopGrants::Grant g = c.grant(pd);
        EXPECT_EQ(g.granted, c.granted);
        EXPECT_EQ(g.forcedSave, c.saved);
        EXPECT_EQ(g.productionUnlocked, c.building);
        EXPECT_EQ(pd.lastPurchaseTime, c.granted ? kNow : 0);
        EXPECT_EQ(pd.moneySpent > 0, c.granted) << "only a grant is booked";
    }
}

// Unlike the fixed building, an offer is granted even when its building is already owned, because
// the crystals and cash in it still count. The save follows the difficulty: more crystals at 2
// does not force one, at 3 it does.
TEST_F(ShopGrantsTest, AnAcceptedOfferIsAlwaysGrantedAndMarkedBought) {
    struct Case {
        const char* name;
        Flavor flavor;
        int difficulty;
        bool owned;
        bool saved;
    };
    const std::vector<Case> cases{
        {"more crystals, early", Flavor::MORE_CRYSTALS, 2, false, false},
        {"more crystals, later", Flavor::MORE_CRYSTALS, 3, false, true},
        {"production, building already owned", Flavor::PRODUCTION, 3, true, true},
        {"production", Flavor::PRODUCTION, 1, false, false},
        {"dog", Flavor::DOG, 5, false, true},
        {"quick offer", Flavor::QUICK_3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pd = PlayerData();
        pd.highestDifficultyBeaten = c.difficulty;
        pd.productionUnlocked = c.owned;
        pd.specialOffers.emplace_back();
        SpecialOffer& o = pd.specialOffers.back();
        o.Create(Reason::STARTER, c.flavor, kNow);
        // The record points into its own list of offers, so nothing may be added to the list
        // between here and the grant, as growth could move the offer.
        pd.specialOfferPurchase = &o;
        const int crystals = pd.crystals;
        const int64_t cash = pd.cash;
        const ShopGrants::Grant g = ShopGrants::SpecialOfferBundle(pd, &o, kNow);
        EXPECT_TRUE(g.granted);
        EXPECT_EQ(g.forcedSave, c.saved);
        // The flag reports a building unlocked by this grant, not one that was there before. The
        // record's own flag is true in both cases.
        EXPECT_EQ(g.productionUnlocked, c.flavor == Flavor::PRODUCTION && !c.owned);
        EXPECT_TRUE(o.purchased);
        EXPECT_FALSE(o.running);
        EXPECT_EQ(pd.crystals, crystals + o.crystals);
        EXPECT_EQ(pd.cash, cash + pd.GetCashCaseValue() * o.cashCases);
        EXPECT_EQ(pd.crystalsPurchased, o.crystals);
        EXPECT_FLOAT_EQ(pd.moneySpent, o.price);
        EXPECT_EQ(pd.specialOfferPurchase, nullptr);
        EXPECT_EQ(pd.productionUnlocked, c.owned || c.flavor == Flavor::PRODUCTION);
        EXPECT_EQ(pd.familyDogUnlocked, c.flavor == Flavor::DOG);
        // Bought once: a second grant of the same offer gives nothing.
        EXPECT_FALSE(ShopGrants::SpecialOfferBundle(pd, &o, kNow).granted);
        EXPECT_EQ(pd.crystals, crystals + o.crystals);
    }
    // A missing offer is refused as well and does not crash.
    EXPECT_FALSE(ShopGrants::SpecialOfferBundle(pd, nullptr, kNow).granted);
}

}  // namespace
