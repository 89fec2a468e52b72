// The game manager's event handling: the legal consent, the reset request, the show flags cleared
// by exact depth, the start of a mission, the shop protocol START -> store -> FINISH for every
// product with its grant, and the small commands (web pages, exit, rating, cloud, ad notice).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/AdManager.h"
#include "core/AnalyticsManager.h"
#include "core/InputControlManager.h"
#include "core/PersonalAds.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "screens/family/MenuHeroSheet.h"
#include "screens/family/MenuUpgrade.h"
#include "screens/worldmap/MenuLegal.h"
#include "state/IAPManager.h"
#include "state/RecipeManager.h"
#include "state/SpecialOffer.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tutorial/TutorialManager.h"

namespace {

using screentest::EventType;
using EO = GameEventManager::EventObject;
using ICM = InputControlManager;
using Flavor = SpecialOffer::SpecialOfferFlavor;
using Reason = SpecialOffer::SpecialOfferReason;

// Adds the two managers that follow the player's consent to the world built by the base fixture,
// and records the delivered events so that tests can check the answers as well as the state.
class GameManagerEventsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the lines below hang the new managers on the
        // game manager.
        ScreenTest::SetUp();
        engine::SystemInfo::SetHeadless(true);
        analytics = engine::Scene::Get().CreateObject("analytics")->AddComponent<AnalyticsManager>();
        gm.analyticsManager = engine::Ref<AnalyticsManager>(analytics);
        ads = engine::Scene::Get().CreateObject("ads")->AddComponent<AdManager>();
        gm.adManager = engine::Ref<AdManager>(ads);
        Listen();
        // The sound manager's repeat guard lets every effect through from now on.
        Steps(30);
    }
    void TearDown() override {
        // The exit test leaves a quit request behind, and it is not part of the scene, so it is
        // withdrawn here before the next test runs.
        engine::SystemInfo::ClearQuitRequest();
        ScreenTest::TearDown();
    }
    // The events of one type delivered since the recorder was last cleared.
    std::vector<GameEventManager::GameEvent> Delivered(EventType et) const {
        // Holds copies, so the result outlives a later clearing of the recorder.
        std::vector<GameEventManager::GameEvent> out;
        for (const auto& e : recorder.events)
            if (e.eventType == et) out.push_back(e);
        return out;
    }
    // A running offer of the flavour in the player's list.
    SpecialOffer* AddOffer(Flavor f, Reason r = Reason::STARTER) {
        // The pointer returned below leads into this vector. Adding another offer can reallocate
        // it and leave earlier pointers dangling, so tests that keep one while adding more reserve
        // room first.
        pd->specialOffers.emplace_back();
        pd->specialOffers.back().Create(r, f, GameManager::Now());
        return &pd->specialOffers.back();
    }

    AnalyticsManager* analytics = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(GameManagerEventsTest, TheLegalAnswerIsStoredAppliedAndClosesTheScreen) {
    struct Case {
        bool answer;
        int stored;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.answer);
        // With nothing stored the reads below fall back to -1, which differs from both valid
        // answers, so a missing write cannot pass for a refusal.
        engine::PreferenceStore::Instance().DeleteAll();
        // Both flags start as the opposite of the answer. For the answer false they begin as true,
        // so the checks see a real change and not a leftover value.
        analytics->sdkStarted = ads->personalAds = !c.answer;
        gm.needsAcceptLegal = true;
        gm.CreateMenuLegal();
        ASSERT_TRUE(gm.showMenuLegal);
        OpenFully(gm.menuLegal);
        recorder.events.clear();
        Send(EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, c.answer);
        // This frame handles the answer. The request to close the screen is sent from that
        // handling, so it waits for the next frame, hence the second single delivery below.
        Deliver(1);
        EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(PersonalAds::PREFERENCE, -1), c.stored);
        EXPECT_EQ(analytics->sdkStarted, c.answer) << "the attribution service follows the answer at once";
        EXPECT_EQ(ads->personalAds, c.answer);
        Deliver(1);
        ASSERT_EQ(Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START).size(), 1u);
        EXPECT_FLOAT_EQ(
            Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START)[0].eventObject.AsFloat(),
            ICM::CONFIG_LEGAL_Z);
        // Gives the overlay time to finish closing; after that the reference and both flags must
        // be reset.
        Steps(15);
        EXPECT_FALSE(gm.menuLegal.IsValid());
        EXPECT_FALSE(gm.showMenuLegal);
        EXPECT_FALSE(gm.needsAcceptLegal) << "the first load goes on";
    }
    // Without the legal screen the answer changes nothing.
    engine::PreferenceStore::Instance().DeleteAll();
    // The screen is closed by now, so this late answer must leave the preference unset and the
    // default -1 comes back.
    Send(EventType::GAME_EVENT_ACCEPT_TERMS_AND_PRIVACY, true);
    Deliver();
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(PersonalAds::PREFERENCE, -1), -1);
}

// Consent has to be given explicitly: with no stored answer both services start with it switched
// off. Each Init reads the preference anew, so the second pair of calls picks up the stored yes.
TEST_F(GameManagerEventsTest, AnAbsentAnswerAllowsNoPersonalAdsAnywhere) {
    analytics->Init();
    ads->Init();
    EXPECT_FALSE(analytics->sdkStarted);
    EXPECT_FALSE(ads->personalAds);
    PersonalAds::Store(true);
    analytics->Init();
    ads->Init();
    EXPECT_TRUE(analytics->sdkStarted);
    EXPECT_TRUE(ads->personalAds);
}

// The slot follows the mode being played, hardMode, and not the mode chosen for the restart, which
// is true in both passes and is cleared by the confirmation. What must survive the reset is copied
// to the manager: the count is restarts plus one, here 2 + 1 = 3. Dog and production hold opposite
// values, so mixing them up would show.
TEST_F(GameManagerEventsTest, TheResetIsSavedToItsOwnSlotBeforeItIsRequested) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard);
        // Dropped for each pass so that the size check counts this reset's request alone.
        SaveGame::requests.clear();
        pd->hardMode = hard;
        pd->restarts = 2;
        pd->familyDogUnlocked = true;
        pd->productionUnlocked = false;
        gm.resetTMPrestartWithHardMode = true;
        Send(EventType::GAME_EVENT_CONFIRM_RESET_GAME);
        Deliver(1);
        ASSERT_EQ(SaveGame::requests.size(), 1u);
        EXPECT_EQ(SaveGame::requests[0].slot,
                  hard ? SaveGame::AUTOSAVE_RESET_HARD : SaveGame::AUTOSAVE_RESET);
        EXPECT_EQ(gm.resetTMPcount, 3);
        EXPECT_TRUE(gm.resetTMPdog);
        EXPECT_FALSE(gm.resetTMPproduction);
        EXPECT_FALSE(gm.resetTMPrestartWithHardMode);
    }
}

TEST_F(GameManagerEventsTest, AClosedOverlayClearsTheShowFlagOfExactlyItsDepth) {
    struct Row {
        const char* name;
        // A reference into the game manager, so writing through the table sets the real flag, and
        // its address tells the rows apart.
        bool& flag;
        float depth;
    };
    const std::vector<Row> rows{
        {"level select", gm.showMenuLevelSelect, ICM::MENU_LEVEL_SELECT_Z},
        {"hero sheet", gm.showMenuHeroSheet, ICM::HERO_SHEET_Z},
        {"upgrade", gm.showMenuUpgrade, ICM::MENU_UPGRADE_Z},
        {"confirm", gm.showMenuConfirm, ICM::CONFIRM_SELECTION_Z},
        {"settings", gm.showMenuConfig, ICM::CONFIG_SELECTION_Z},
        {"more", gm.showMenuMore, ICM::CONFIG_MORE_Z},
        {"notifications", gm.showMenuNotifications, ICM::CONFIG_NOTIFICATIONS_Z},
        {"hint", gm.showMenuHint, ICM::HINT_Z},
        {"drone upgrade", gm.showMenuDroneUpgrade, ICM::MENU_DRONE_UPGRADE_Z},
        {"equip", gm.showMenuEquip, ICM::MENU_EQUIP_Z},
    };
    for (const Row& closed : rows) {
        SCOPED_TRACE(closed.name);
        // All flags are raised again in each round, because the round before has cleared one of
        // them.
        for (const Row& r : rows) r.flag = true;
        gm.showMenuLegal = true;
        // A depth that only nearly matches clears nothing.
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH, closed.depth + 0.001f);
        Deliver(1);
        for (const Row& r : rows) EXPECT_TRUE(r.flag) << r.name;
        Send(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH, closed.depth);
        Deliver(1);
        // Compares addresses, not values: the expected result is false for the closed row and true
        // for the others. Closing "hint" must lower showMenuHint and leave the other nine up.
        for (const Row& r : rows) EXPECT_EQ(r.flag, &r.flag != &closed.flag) << r.name;
        EXPECT_TRUE(gm.showMenuLegal) << "the legal screen clears its flag itself";
    }
}

// The first payload is the area and the second the stage, here 1 and 2. The same event is sent
// twice, and only the open level select makes the second one count; the first must leave even the
// tutorial's flag untouched.
TEST_F(GameManagerEventsTest, AMissionStartsOnlyFromAnOpenLevelSelect) {
    Send(EventType::GAME_EVENT_START_LEVEL, 1, 2);
    Deliver();
    EXPECT_EQ(gm.loadingState, GameManager::LoadingState::NONE) << "no level select, no mission";
    EXPECT_FALSE(gm.tutorialManager->levelStarted);

    gm.CreateMenuLevelSelect(1);
    Send(EventType::GAME_EVENT_START_LEVEL, 1, 2);
    Deliver(1);
    EXPECT_EQ(gm.loadingState, GameManager::LoadingState::LEVEL);
    EXPECT_TRUE(gm.isLoading);
    EXPECT_EQ(pd->currentLevelArea, 1);
    EXPECT_EQ(pd->currentLevelStage, 2);
    EXPECT_TRUE(gm.tutorialManager->levelStarted);
    EXPECT_EQ(sound->lastSFX, SoundManager::SFX::START);
}

// Each case is a pair of closures around the same three steps: START asks the store, the store's
// answer is run from the main thread queue, and FINISH makes the grant. Stopping between the steps
// shows that nothing is granted early. The table mixes crystal packs, single products and special
// offers, and the loop checks what they have in common.
TEST_F(GameManagerEventsTest, EveryShopProductGoesThroughTheStoreAndIsGrantedOnItsAnswer) {
    struct Case {
        std::string id;
        std::function<void()> start;
        EventType finish;
        std::function<void()> check;
    };
    std::vector<Case> cases;
    // What the record held before the case.
    int crystalsBefore = 0, purchasedBefore = 0, boostsBefore = 0;
    // The pack is captured by copy because the loop variable is gone when the closures run; the
    // rest is captured by reference and lives as long as the test.
    for (const int pack : {50, 300, 750, 1600, 4500, 10000}) {
        cases.push_back({"crystal" + std::to_string(pack),
                         [&, pack] { Send(EventType::GAME_EVENT_BUY_DIAMONDS_START, pack, 1.0f); },
                         EventType::GAME_EVENT_BUY_DIAMONDS_FINISH,
                         [&, pack] {
                             EXPECT_EQ(pd->crystals, crystalsBefore + pack);
                             EXPECT_EQ(pd->crystalsPurchased, purchasedBefore + pack);
                         }});
    }
    cases.push_back({IAPManager::IAP_DOG, [&] { Send(EventType::GAME_EVENT_BUY_DOG_START); },
                     EventType::GAME_EVENT_BUY_DOG_FINISH,
                     [&] { EXPECT_TRUE(pd->familyDogUnlocked && pd->familyDogSelectionAvailable); }});
    cases.push_back({IAPManager::IAP_PRODUCTION_BUILDING,
                     [&] { Send(EventType::GAME_EVENT_BUY_PRODUCTION_BUILDING_START); },
                     EventType::GAME_EVENT_BUY_PRODUCTION_BUILDING_FINISH,
                     [&] { EXPECT_TRUE(pd->productionUnlocked); }});
    cases.push_back(
        {IAPManager::IAP_BOOSTS_20, [&] { Send(EventType::GAME_EVENT_BUY_BOOSTS_20_START, {}, Answer()); },
         EventType::GAME_EVENT_BUY_BOOSTS_20_FINISH, [&] { EXPECT_EQ(pd->boosts, boostsBefore + 20); }});
    const std::vector<std::pair<std::string, Flavor>> offers{
        {IAPManager::IAP_SPECIAL_OFFER_PRODUCTION, Flavor::PRODUCTION},
        {IAPManager::IAP_SPECIAL_OFFER_DOG, Flavor::DOG},
        {IAPManager::IAP_SPECIAL_OFFER_CRYSTALS, Flavor::MORE_CRYSTALS},
        {IAPManager::IAP_QUICK_OFFER_1, Flavor::QUICK_1},
        {IAPManager::IAP_QUICK_OFFER_2, Flavor::QUICK_2},
        {IAPManager::IAP_QUICK_OFFER_3, Flavor::QUICK_3},
    };
    // Six offers are added below and the closures keep pointers to them, so the vector must not
    // reallocate in between.
    pd->specialOffers.reserve(8);
    for (const auto& [id, flavor] : offers) {
        SpecialOffer* offer = AddOffer(flavor);
        // Ties the flavour to its product id, so the lookup by id in the loop really describes the
        // offer being bought.
        ASSERT_EQ(offer->iap, id);
        cases.push_back({id, [&, offer] { Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, offer); },
                         EventType::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH,
                         [&, offer] {
                             EXPECT_TRUE(offer->purchased);
                             EXPECT_FALSE(offer->running);
                         }});
    }
    // The offers first: buying the building or the dog turns their offers into others.
    std::rotate(cases.begin(), cases.begin() + 9, cases.end());
    // Six packs, dog, building and boosts make nine, and the rotation has moved them behind the
    // six offers. The total of 15 must match the store's list, so a product added there without a
    // case here fails at this line.
    ASSERT_EQ(cases.size(), static_cast<size_t>(IAPManager::PRODUCT_COUNT));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const IAPManager::Product* product = IAPManager::FindProduct(c.id);
        ASSERT_NE(product, nullptr);
        recorder.events.clear();
        const float spent = pd->moneySpent;
        crystalsBefore = pd->crystals;
        purchasedBefore = pd->crystalsPurchased;
        boostsBefore = pd->boosts;
        // Each product is bought by a player who owns neither the building nor the dog.
        pd->productionUnlocked = pd->familyDogUnlocked = false;
        c.start();
        Step();  // START: the store is asked
        // One frame after START the request is waiting at the store and no FINISH has been
        // delivered.
        EXPECT_EQ(gm.iapManager->PendingCount(), 1u) << "granted only on the store's answer";
        EXPECT_TRUE(Delivered(c.finish).empty());
        // Running the queue delivers the answer, which sends FINISH; the bus then hands that out
        // in the next step.
        engine::MainThreadQueue::Instance().RunPending();  // the store's answer, on the main thread
        Step();                                            // FINISH: the grant
        const auto finished = Delivered(c.finish);
        ASSERT_EQ(finished.size(), 1u);
        // An offer's FINISH carries the offer record itself. The other products carry the amount
        // and the price from the store's list, whatever price START was sent with.
        if (product->specialOffer) {
            EXPECT_NE(finished[0].eventObject.As<SpecialOffer>(), nullptr);
        } else {
            EXPECT_EQ(finished[0].eventObject.AsInt(), product->amount);
            EXPECT_FLOAT_EQ(finished[0].eventObjectOpt.AsFloat(), product->price);
        }
        c.check();
        EXPECT_GT(pd->moneySpent, spent);
        EXPECT_EQ(pd->lastPurchaseTime, GameManager::Now());
        // Further frames would bring a second FINISH to light if one had been queued.
        Deliver();
        EXPECT_EQ(Delivered(c.finish).size(), 1u) << "granted once";
    }
}

// Covers refusals by product and by state. Ids must match exactly, so "Crystal300" fails although
// a pack of 300 exists. An offer is refused when it is no longer running or has been bought, even
// though its product is known.
TEST_F(GameManagerEventsTest, PurchasesTheStoreDoesNotKnowAskNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"a crystal amount that is no pack",
         [&] { Send(EventType::GAME_EVENT_BUY_DIAMONDS_START, 51, 1.0f); }},
        {"an id spelt with a capital", [&] { gm.iapManager->ProcessPurchaseWithID("Crystal300"); }},
        {"an unknown id", [&] { gm.iapManager->DebugProcessPurchase("crystal301"); }},
        {"an offer that ran out",
         [&] {
             // A fresh offer is running, so it is stopped by hand to stand for one whose time is
             // up.
             SpecialOffer* o = AddOffer(Flavor::QUICK_1, Reason::ARENA);
             o->running = false;
             Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, o);
         }},
        {"an offer bought already",
         [&] {
             SpecialOffer* o = AddOffer(Flavor::MORE_CRYSTALS);
             o->SetPurchased();
             Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, o);
         }},
    };
    // Two of the closures add an offer and hand its address to an event. The room is reserved
    // before any of them runs, which keeps those addresses good.
    pd->specialOffers.reserve(4);
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        recorder.events.clear();
        const int crystals = pd->crystals;
        start();
        // Three frames are enough for a purchase to go from START to its grant, as the tests below
        // show, so silence here means a refusal and not a delay.
        Deliver(3);
        EXPECT_EQ(gm.iapManager->PendingCount(), 0u);
        // The only events allowed are the STARTs the test itself sent. A FINISH would mean a
        // grant, and a close request would mean the refusal was handled like an owned product.
        for (const auto& e : recorder.events)
            EXPECT_TRUE(e.eventType == EventType::GAME_EVENT_BUY_DIAMONDS_START ||
                        e.eventType == EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START);
        EXPECT_EQ(pd->crystals, crystals);
    }
}

// Unlike an unknown product, an owned one gets an answer: the confirm dialog is asked to close,
// exactly once, while the store is not asked and no money is counted.
TEST_F(GameManagerEventsTest, AnOwnedBuildingOrDogIsNotSoldAgainButTheOfferIsClosed) {
    pd->productionUnlocked = true;
    pd->familyDogUnlocked = true;
    for (const EventType start :
         {EventType::GAME_EVENT_BUY_PRODUCTION_BUILDING_START, EventType::GAME_EVENT_BUY_DOG_START}) {
        recorder.events.clear();
        const float spent = pd->moneySpent;
        Send(start);
        Deliver(3);
        EXPECT_EQ(gm.iapManager->PendingCount(), 0u);
        const auto closes = Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_FLOAT_EQ(closes[0].eventObject.AsFloat(), ICM::CONFIRM_SELECTION_Z);
        EXPECT_FLOAT_EQ(pd->moneySpent, spent);
    }
}

// The grant has to come from the offer inside each FINISH. After both STARTs the record's single
// purchase slot points to b, so granting from the slot would serve b and leave a without its
// crystals.
TEST_F(GameManagerEventsTest, EachAcceptedOfferIsGrantedOnceWhateverWasStartedSince) {
    pd->specialOffers.reserve(4);
    SpecialOffer* a = AddOffer(Flavor::MORE_CRYSTALS);
    SpecialOffer* b = AddOffer(Flavor::QUICK_2, Reason::ARENA);
    pd->highestDifficultyBeaten = 1;
    const int crystals = pd->crystals;
    // Two offers started in one frame: the record's purchase slot ends on the second.
    Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, a);
    Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, b);
    Deliver(3);
    EXPECT_EQ(Delivered(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH).size(), 2u);
    EXPECT_TRUE(a->purchased);
    EXPECT_TRUE(b->purchased);
    // The sum of both offers shows that each was granted once; the same offer granted twice would
    // give another total unless both held the same amount, so the purchased flags are checked too.
    EXPECT_EQ(pd->crystals, crystals + a->crystals + b->crystals);
    EXPECT_EQ(pd->crystalsPurchased, a->crystals + b->crystals);
    EXPECT_EQ(pd->specialOfferPurchase, nullptr);
    // Before the third difficulty an accepted offer is granted but not saved at once.
    EXPECT_TRUE(SaveGame::requests.empty());
    // A repeated FINISH of a bought offer grants nothing and plays nothing.
    sound->lastSFX = SoundManager::SFX::LOW_PRIO;
    // The sound set just above is a marker: it would be overwritten if the repeated FINISH played
    // the purchase sound.
    Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_FINISH, a);
    Deliver(1);
    EXPECT_EQ(pd->crystals, crystals + a->crystals + b->crystals);
    EXPECT_EQ(sound->lastSFX, SoundManager::SFX::LOW_PRIO);
}

// Counterpart to the test above, where one beaten difficulty gives a grant but no save. With three
// beaten, the same path from START to FINISH also ends in a save request.
TEST_F(GameManagerEventsTest, GrantsFromTheThirdDifficultyAreSavedAndUploadedAtOnce) {
    pd->highestDifficultyBeaten = 3;
    pd->specialOffers.reserve(4);
    SpecialOffer* o = AddOffer(Flavor::PRODUCTION);
    AddOffer(Flavor::DOG);
    Send(EventType::GAME_EVENT_BUY_SPECIAL_OFFER_START, o);
    Deliver(3);
    EXPECT_TRUE(pd->productionUnlocked);
    ASSERT_FALSE(SaveGame::requests.empty());
    // This is the same request that the upload command in the settings makes. Only the latest
    // entry is compared, so earlier saves do not matter.
    EXPECT_EQ(SaveGame::requests.back(), (SaveGame::SaveRequest{SaveGame::AUTOSAVE, true, false}));
    EXPECT_EQ(sound->lastSFX, SoundManager::SFX::REAL_MONEY_PURCHASE_DONE);
    // Buying the dog turns the dog's offers into offers of more crystals.
    Send(EventType::GAME_EVENT_BUY_DOG_START);
    Deliver(3);
    EXPECT_TRUE(pd->familyDogUnlocked);
    // Index 1 is the dog offer because the list starts empty and the two offers were appended in
    // this order.
    EXPECT_EQ(pd->specialOffers[1].specialOfferFlavor, Flavor::MORE_CRYSTALS);
}

// German has a privacy page of its own, while Russian falls back to the English terms. Opening a
// page leaves a line in the log, and the test compares that line with the configured address.
TEST_F(GameManagerEventsTest, WebPagesOpenByEditionAndLanguage) {
    // Has to exist before the first event is delivered, or the line for the privacy page would be
    // missed.
    engine::Log::Capture capture;
    lm->currentLanguageID = LocalizationManager::GERMAN;
    Send(EventType::GAME_EVENT_SHOW_PRIVACY, 0);
    Deliver(1);
    EXPECT_TRUE(capture.Contains("Open URL : " + gm.webPages.privacyGerman));
    lm->currentLanguageID = LocalizationManager::RUSSIAN;
    Send(EventType::GAME_EVENT_SHOW_TERMS, 0);
    Send(EventType::GAME_EVENT_SHOW_EXTERNAL_DISCORD);
    Deliver(1);
    EXPECT_TRUE(capture.Contains("Open URL : " + gm.webPages.termsEnglish));
    EXPECT_TRUE(capture.Contains("Open URL : " + gm.webPages.communityChat));
}

TEST_F(GameManagerEventsTest, TheExitSavesAndQuits) {
    Send(EventType::GAME_EVENT_EXIT_GAME, 0);
    Deliver(1);
    EXPECT_TRUE(engine::SystemInfo::QuitRequested());
    // Searches the whole list instead of its last entry, so other saves made around the exit do
    // not disturb the check. The flags are the reverse of those in an upload request.
    EXPECT_NE(std::find(SaveGame::requests.begin(), SaveGame::requests.end(),
                        SaveGame::SaveRequest{SaveGame::AUTOSAVE, false, true}),
              SaveGame::requests.end());
}

TEST_F(GameManagerEventsTest, RatingCloudAndAdCommands) {
    // The rating prompt's accept rates once and closes the dialog.
    Send(EventType::GAME_EVENT_ACCEPT_RATE_ME);
    // Two frames: the first handles the accept, the second delivers the close request it sent.
    Deliver(2);
    EXPECT_TRUE(pd->rated);
    EXPECT_EQ(Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START).size(), 1u);
    recorder.events.clear();
    Send(EventType::GAME_EVENT_ACCEPT_RATE_ME);
    Deliver(2);
    // The rated flag is set by now, so the second accept must not even ask for the dialog to
    // close.
    EXPECT_TRUE(Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START).empty());

    // Cloud sign-in once, then the upload; both close the settings.
    recorder.events.clear();
    // Sent twice within one frame, so the second must notice that the first has already signed in.
    Send(EventType::GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE);
    Send(EventType::GAME_EVENT_ACCEPT_CONNECT_TO_FIREBASE);
    Deliver(2);
    EXPECT_EQ(gm.serverConfig->authStatus, 1);
    // Raised by hand so that the upload can be seen to take back an earlier refusal.
    gm.serverConfig->restoreBackupDeclined = true;
    Send(EventType::GAME_EVENT_PUSH_UPLOAD_SAVEGAME);
    Deliver(2);
    EXPECT_FALSE(gm.serverConfig->restoreBackupDeclined);
    EXPECT_EQ(SaveGame::requests.back(), (SaveGame::SaveRequest{SaveGame::AUTOSAVE, true, false}));
    const auto closes = Delivered(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
    // One close comes from the sign-in and one from the upload. A third would mean that the
    // repeated sign-in was carried out again.
    ASSERT_EQ(closes.size(), 2u);
    for (const auto& e : closes) EXPECT_FLOAT_EQ(e.eventObject.AsFloat(), ICM::CONFIG_SELECTION_Z);

    // With the boost at its maximum the ad question gives way to a notice.
    pd->productionBoostTime = PlayerData::MAX_PRODUCTION_BOOST_TIME;
    // The boost is full, so a tooltip takes the place of the confirm dialog. Emptying the boost
    // and sending the same event again shows that the limit alone made the difference.
    Send(EventType::GAME_EVENT_START_WATCH_ADS_MENU, WorldMapSelectable::SelectableType::PRODUCTION_1);
    Deliver(1);
    EXPECT_FALSE(gm.showMenuConfirm);
    ASSERT_EQ(Tooltips().size(), 1u);
    EXPECT_EQ(Tooltips()[0]->headline, lm->GetText("WATCH_ADS_MAXIMUM_REACHED"));
    pd->productionBoostTime = 0;
    Send(EventType::GAME_EVENT_START_WATCH_ADS_MENU, WorldMapSelectable::SelectableType::PRODUCTION_1);
    Deliver(1);
    EXPECT_TRUE(gm.showMenuConfirm);
}

// Both requests of a pair are delivered in the same frame, so the second one meets a screen that
// was created moments before. The two hero requests name different heroes, which tells which of
// them won.
TEST_F(GameManagerEventsTest, TwoRequestsForAScreenInOneFrameOpenOne) {
    RecipeData* recipe = &gm.recipeManager->recipeList.at(0);
    Send(EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE, recipe);
    Send(EventType::GAME_EVENT_SHOW_UPGRADE_RECIPE, recipe);
    Send(EventType::GAME_EVENT_SHOW_HERO_SHEET, HeroData::HeroID::DAD);
    Send(EventType::GAME_EVENT_SHOW_HERO_SHEET, HeroData::HeroID::MOM);
    Deliver(1);
    int upgrades = 0, sheets = 0;
    // Counts the screens in the scene itself. The manager holds one reference for each kind, so a
    // second screen would not be visible through it.
    for (engine::SceneObject* root : engine::Scene::Get().Roots()) {
        upgrades += root->GetComponent<MenuUpgrade>() ? 1 : 0;
        sheets += root->GetComponent<MenuHeroSheet>() ? 1 : 0;
    }
    EXPECT_EQ(upgrades, 1);
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(ScreenOf<MenuHeroSheet>(gm.menuHeroSheet)->heroID, HeroData::HeroID::DAD)
        << "the first request wins";
}

}  // namespace
