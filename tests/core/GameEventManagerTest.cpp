/*
 * Drives the event bus frame by frame and checks the payload type that its events carry. The
 * fixture builds a fresh scene with one bus, and its recorders append each arrival to one shared
 * journal, so a test can compare the whole order of delivery with a literal list. Tests queue
 * events with SendEvent, run a frame through Deliver, then look at what arrived, what is still
 * queued and who is still registered. The scene and the two instance pointers are shared state
 * that survives a test, so set-up and tear-down both reset them. The payload tests at the end need
 * no bus.
 */
#include "core/GameEventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "engine/scene/Scene.h"

using namespace engine;
using EventType = GameEventManager::EventType;
using EventObject = GameEventManager::EventObject;
using GameEvent = GameEventManager::GameEvent;
using ExtendedPurchaseObject = GameEventManager::ExtendedPurchaseObject;

namespace {

// The bus tests look at identity and order, so three distinct types are enough for them.
constexpr EventType E1 = EventType::GAME_EVENT_START_LEVEL;
constexpr EventType E2 = EventType::GAME_EVENT_UPDATE_RECIPES;
constexpr EventType E3 = EventType::GAME_EVENT_TOGGLE_DOG;

// Types outside the three come back as their number, which is why the purchase test expects "a:54"
// and "a:55".
std::string Name(EventType et) {
    static const std::map<EventType, std::string> names{{E1, "E1"}, {E2, "E2"}, {E3, "E3"}};
    auto it = names.find(et);
    return it != names.end() ? it->second : std::to_string(static_cast<int>(et));
}

// Writes "<name>:<event>" into a shared journal and runs an optional reaction.
struct Recorder : GameEventReceiver {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    // Runs after the journal entry is written, so a receiver that unregisters itself or clears the
    // bus in its reaction still leaves a line for the current event.
    std::function<void(const GameEvent&)> react;

    void OnEventReceived(const GameEvent& ge) override {
        journal->push_back(name + ":" + Name(ge.eventType));
        if (react) react(ge);
    }
};

// RecordA and RecordB have the same layout on purpose: only the type can tell them apart when a
// payload is read back.
struct RecordA {
    int value = 0;
};
struct RecordB {
    int value = 0;
};

class GameEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old scene has to go before the new bus is created, because a bus that finds another
        // one in charge destroys itself.
        Scene::Get().Clear();
        GameManager::instance = nullptr;
        bus = Scene::Get().CreateObject("bus")->AddComponent<GameEventManager>();
    }
    void TearDown() override {
        // Destroys the recorders while the bus is still there to drop them; the opposite order has
        // its own test below.
        receivers.clear();
        GameManager::instance = nullptr;
        Scene::Get().Clear();
    }

    // One frame is an update of 1/60 second followed by EndFrame, which carries out the pending
    // destructions.
    void Frame() {
        Scene::Get().Update(1.0f / 60.0f);
        Scene::Get().EndFrame();
    }
    // Delivers one frame and returns what arrived in it.
    std::vector<std::string> Deliver() {
        // Emptied first so that the result holds this frame's lines and nothing from earlier ones.
        // The journal is returned by copy, so a later call does not change it.
        journal.clear();
        Frame();
        return journal;
    }
    // The fixture keeps ownership, and the returned pointer is good until its slot in receivers is
    // reset or the list is cleared. Growth of the vector moves the unique_ptr and not the
    // recorder, so the address given to the bus stays right. Slots follow the order of the Add
    // calls. With registered set to false the test has to register the recorder itself.
    Recorder* Add(const std::string& name, bool registered = true) {
        auto r = std::make_unique<Recorder>();
        r->name = name;
        r->journal = &journal;
        if (registered) bus->Register(r.get());
        receivers.push_back(std::move(r));
        return receivers.back().get();
    }

    GameEventManager* bus = nullptr;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Recorder>> receivers;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(GameEventManagerTest, EventsOfOneFrameArriveInOrderEachToAllReceiversFirst) {
    Add("a");
    Add("b");
    // Takes a copy during delivery, because the event has left the queue by the time its two
    // payloads are compared.
    GameEvent seen;
    receivers[1]->react = [&](const GameEvent& ge) {
        if (ge.eventType == E1) seen = ge;
    };
    bus->SendEvent(E1, 3, 2);
    bus->SendEvent(E2);
    bus->SendEvent(E3, 0.5f);
    EXPECT_TRUE(journal.empty()) << "sending never delivers at once";
    EXPECT_EQ(bus->QueuedEventCount(), 3u);

    EXPECT_EQ(Deliver(), (Journal{"a:E1", "b:E1", "a:E2", "b:E2", "a:E3", "b:E3"}));
    EXPECT_EQ(seen.eventObject.AsInt(), 3);
    EXPECT_EQ(seen.eventObjectOpt.AsInt(), 2);
    EXPECT_EQ(bus->QueuedEventCount(), 0u);
    EXPECT_TRUE(Deliver().empty()) << "each event is delivered once";
}

// The set of events for a frame is fixed when delivery starts. E1 and E3 are queued, a answers E1
// with E2, and E2 lands behind the running batch instead of joining it. A reaction that keeps
// sending therefore cannot stretch a frame without end.
TEST_F(GameEventManagerTest, EventsSentDuringDeliveryWaitForTheNextFrame) {
    Recorder* a = Add("a");
    Add("b");
    a->react = [&](const GameEvent& ge) {
        if (ge.eventType == E1) bus->SendEvent(E2);
    };
    bus->SendEvent(E1);
    bus->SendEvent(E3);

    EXPECT_EQ(Deliver(), (Journal{"a:E1", "b:E1", "a:E3", "b:E3"}));
    EXPECT_EQ(Deliver(), (Journal{"a:E2", "b:E2"}));
    EXPECT_TRUE(Deliver().empty());
}

// Of the four combinations just one holds events back: loading without the legal screen. The
// answer to the legal screen is itself an event, so it has to get through during the first load.
TEST_F(GameEventManagerTest, LoadingHoldsEventsUnlessTheLegalScreenIsShown) {
    struct Case {
        bool isLoading;
        bool showMenuLegal;
        bool delivered;
    };
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
    Add("a");
    auto* gm = Scene::Get().CreateObject("gm")->AddComponent<GameManager>();
    // The other bus tests run with a null instance and still deliver, so the flags matter only
    // once a manager is set here.
    GameManager::instance = gm;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loading " << c.isLoading << " legal " << c.showMenuLegal);
        gm->isLoading = c.isLoading;
        gm->showMenuLegal = c.showMenuLegal;
        // The held case leaves its E1 in the queue. Without this call the fourth case would
        // deliver two events, and its count would be 2 instead of 1.
        bus->Clear();
        bus->SendEvent(E1);
        EXPECT_EQ(Deliver().size(), c.delivered ? 1u : 0u);
    }
}

// Holding loses and reorders nothing: E1 waits through two frames, E2 through one, and E3 is sent
// just before loading ends. All three then arrive in a single frame, in the order they were sent.
TEST_F(GameEventManagerTest, EventsQueuedWhileLoadingArriveInOrderOnceLoadingEnds) {
    Add("a");
    auto* gm = Scene::Get().CreateObject("gm")->AddComponent<GameManager>();
    GameManager::instance = gm;
    gm->isLoading = true;
    bus->SendEvent(E1);
    EXPECT_TRUE(Deliver().empty());
    bus->SendEvent(E2);
    EXPECT_TRUE(Deliver().empty());
    bus->SendEvent(E3);
    gm->isLoading = false;
    EXPECT_EQ(Deliver(), (Journal{"a:E1", "a:E2", "a:E3"}));
}

TEST_F(GameEventManagerTest, RegisteringTwiceLeavesOneEntry) {
    Recorder* a = Add("a");
    Add("b");
    // A repeated receiver and a null are both ignored. A second entry for a would show up as
    // "a:E1" twice in the journal.
    bus->Register(a);
    bus->Register(nullptr);
    EXPECT_EQ(bus->Receivers(), (std::vector<GameEventReceiver*>{a, receivers[1].get()}));
    bus->SendEvent(E1);
    EXPECT_EQ(Deliver(), (Journal{"a:E1", "b:E1"}));

    bus->Unregister(a);
    // Removing a receiver that is no longer listed has no effect on the others.
    bus->Unregister(a);
    bus->SendEvent(E1);
    EXPECT_EQ(Deliver(), (Journal{"b:E1"}));
}

TEST_F(GameEventManagerTest, ClearDropsEveryQueuedEvent) {
    Add("a");
    bus->SendEvent(E1);
    bus->SendEvent(E2);
    bus->Clear();
    EXPECT_EQ(bus->QueuedEventCount(), 0u);
    EXPECT_TRUE(Deliver().empty());
}

// While a handles E1 it sends E3, clears, then sends E2 with 7. The clear takes both the E3 queued
// beforehand and the one just sent, yet b still gets E1 with its payload 1. The next frame brings
// E2 alone.
TEST_F(GameEventManagerTest, ClearDuringDeliveryEndsItAfterTheCurrentEvent) {
    Recorder* a = Add("a");
    Add("b");
    a->react = [&](const GameEvent& ge) {
        if (ge.eventType != E1) return;
        bus->SendEvent(E3); // sent before the clear: dropped with it
        bus->Clear();
        bus->SendEvent(E2, 7); // sent after the clear: next frame
    };
    bus->SendEvent(E1, 1);
    bus->SendEvent(E3);

    int seenByB = 0;
    receivers[1]->react = [&](const GameEvent& ge) { seenByB = ge.eventObject.AsInt(); };
    EXPECT_EQ(Deliver(), (Journal{"a:E1", "b:E1"}));
    EXPECT_EQ(seenByB, 1) << "the current event stays intact for the remaining receivers";
    EXPECT_EQ(Deliver(), (Journal{"a:E2", "b:E2"}));
    EXPECT_EQ(seenByB, 7);
    EXPECT_TRUE(Deliver().empty());
}

// Guards the walk over a list that shrinks under it. If b removes a during E1, c moves from index
// 2 to index 1; a plain index that then steps to 2 would miss c. The row "an earlier receiver"
// expects "c:E1" for that reason. A receiver removed before its turn gets nothing more, while one
// that removes itself has already logged E1.
TEST_F(GameEventManagerTest, RemovalDuringDeliverySkipsOnlyTheRemovedReceiver) {
    struct Case {
        const char* what;
        // Both numbers index the recorders a, b and c. The actor unregisters the removed one when
        // E1 reaches it.
        int actor;
        int removed;
        Journal expected;
    };
    const Case cases[] = {
        {"self-unregister", 1, 1, {"a:E1", "b:E1", "c:E1", "a:E2", "c:E2"}},
        {"an earlier receiver", 1, 0, {"a:E1", "b:E1", "c:E1", "b:E2", "c:E2"}},
        {"the first one by itself", 0, 0, {"a:E1", "b:E1", "c:E1", "b:E2", "c:E2"}},
        {"a receiver before its turn", 0, 2, {"a:E1", "b:E1", "a:E2", "b:E2"}},
        {"the last one by itself", 2, 2, {"a:E1", "b:E1", "c:E1", "a:E2", "b:E2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new scene and bus, since registrations and reactions of the case
        // before would otherwise remain.
        TearDown();
        SetUp();
        // A braced list is evaluated from left to right, so the registration order is certain to
        // be a, b, c.
        Recorder* r[] = {Add("a"), Add("b"), Add("c")};
        GameEventReceiver* victim = r[c.removed];
        r[c.actor]->react = [&](const GameEvent& ge) {
            if (ge.eventType == E1) bus->Unregister(victim);
        };
        bus->SendEvent(E1);
        bus->SendEvent(E2);
        EXPECT_EQ(Deliver(), c.expected);
    }
}

// Receivers differ from events here: an event sent during delivery waits a frame, but a receiver
// joins at once. It is appended behind b, so its turn for E1 is still to come.
TEST_F(GameEventManagerTest, ReceiverRegisteredDuringDeliveryGetsTheCurrentEvent) {
    Recorder* a = Add("a");
    Add("b");
    Recorder* d = Add("d", false);
    a->react = [&](const GameEvent& ge) {
        if (ge.eventType == E1) bus->Register(d);
    };
    bus->SendEvent(E1);
    bus->SendEvent(E2);
    EXPECT_EQ(Deliver(), (Journal{"a:E1", "b:E1", "d:E1", "a:E2", "b:E2", "d:E2"}));
}

TEST_F(GameEventManagerTest, DestroyedReceiverIsNoLongerCalled) {
    Add("a");
    Add("b");
    Add("c");
    // Destroying the recorder is enough to take it off the bus. The slot stays in the vector as a
    // null, so index 2 still means c.
    receivers[1].reset();
    EXPECT_EQ(bus->Receivers().size(), 2u);
    bus->SendEvent(E1);
    EXPECT_EQ(Deliver(), (Journal{"a:E1", "c:E1"}));

    // Destroyed by another receiver during the delivery, before its turn.
    receivers[0]->react = [&](const GameEvent&) { receivers[2].reset(); };
    // With b gone already and c destroyed while a is being served, a's line is the only one left.
    bus->SendEvent(E1);
    EXPECT_EQ(Deliver(), (Journal{"a:E1"}));
}

TEST_F(GameEventManagerTest, ReceiverOutlivingTheBusDestroysCleanly) {
    Add("a");
    bus->Object().Destroy();
    Scene::Get().EndFrame();
    EXPECT_EQ(GameEventManager::instance, nullptr);
    // The recorder is destroyed with no bus left, and its destructor has to cope with that.
    // Nothing is compared afterwards; getting through is the test.
    receivers.clear();
}

TEST_F(GameEventManagerTest, SecondBusDestroysItselfAndTheFirstStaysInCharge) {
    EXPECT_EQ(GameEventManager::instance, bus);
    Add("a");
    bus->SendEvent(E1);

    SceneObject* copyObject = Scene::Get().CreateObject("bus copy");
    auto* copy = copyObject->AddComponent<GameEventManager>();
    // A handle is kept because the pointer dangles once the frame ends, while the handle can still
    // be asked whether its object exists.
    const ObjectHandle copyHandle = copyObject->Handle();
    EXPECT_EQ(GameEventManager::instance, bus);
    EXPECT_TRUE(copyObject->IsDestroyPending());
    // The copy lives until the end of the frame, so it can still be called, but what is sent to it
    // reaches none of the first bus's receivers.
    copy->SendEvent(E2);

    EXPECT_EQ(Deliver(), (Journal{"a:E1"})) << "the first bus keeps its queue and receivers";
    EXPECT_FALSE(copyHandle.IsValid());
    EXPECT_EQ(GameEventManager::instance, bus);
}

TEST_F(GameEventManagerTest, DestroyingTheBusClearsTheInstance) {
    bus->Object().Destroy();
    EXPECT_EQ(GameEventManager::instance, bus) << "destruction takes effect at the end of the frame";
    Frame();
    EXPECT_EQ(GameEventManager::instance, nullptr);

    // With the instance empty again a new bus takes charge, unlike the copy in the test above. The
    // fixture's own pointer is dangling from the last frame on.
    auto* next = Scene::Get().CreateObject("bus again")->AddComponent<GameEventManager>();
    EXPECT_EQ(GameEventManager::instance, next);
}

TEST_F(GameEventManagerTest, PurchaseDescriptorLivesAsLongAsItsEvent) {
    RecordA recipe;
    Recorder* a = Add("a");
    // Watches the descriptor without owning it, so it expires as soon as the last event holding it
    // is gone.
    std::weak_ptr<ExtendedPurchaseObject> watch;
    {
        auto epo = std::make_shared<ExtendedPurchaseObject>();
        epo->selectableType = WorldMapSelectable::SelectableType::PRODUCTION_2;
        epo->purchaseEventType = EventType::GAME_EVENT_CONFIRM_PURCHASE_ITEM;
        epo->purchaseObject = &recipe;
        // Too large for 32 bits, so a cost narrowed on its way would not compare equal.
        epo->purchaseCashCost = 5'000'000'000;
        epo->purchaseCrystalsCashCost = 12;
        watch = epo;
        bus->SendEvent(EventType::GAME_EVENT_START_PURCHASE_ITEM, epo);
    }
    ASSERT_FALSE(watch.expired()) << "the queue keeps the descriptor alive";

    // This raw pointer stays good after the first delivery because the reaction has queued the
    // same descriptor again. The checks on its fields therefore have to come before the second
    // delivery, which lets it go.
    const ExtendedPurchaseObject* got = nullptr;
    a->react = [&](const GameEvent& ge) {
        got = ge.eventObject.As<ExtendedPurchaseObject>();
        // The accept passes the same descriptor on.
        bus->SendEvent(got->purchaseEventType, ge.eventObject.AsPurchase());
    };
    EXPECT_EQ(Deliver(), (Journal{"a:54"}));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->selectableType, WorldMapSelectable::SelectableType::PRODUCTION_2);
    EXPECT_EQ(got->purchaseObject.As<RecordA>(), &recipe);
    EXPECT_EQ(got->purchaseCashCost, 5'000'000'000);
    EXPECT_EQ(got->purchaseCrystalsCashCost, 12);

    // With the reaction still in place the second delivery would send the descriptor on once more,
    // and it would not expire.
    a->react = nullptr;
    EXPECT_EQ(Deliver(), (Journal{"a:55"}));
    EXPECT_TRUE(watch.expired()) << "delivered and dropped";
}

// Reading a payload as another kind gives zero, false, null or an unequal handle instead of a
// conversion. The one exception is an int, which also reads as a long. The values in the table are
// nonzero, so a comparison with zero shows whether a reader accepted the payload. Null pointers
// become the empty kind whatever their type.
TEST(GameEventObjectTest, EachPayloadReadsBackAsItsOwnKindOnly) {
    RecordA record;
    const RecordB readOnly;
    const ObjectHandle handle(3, 7);
    struct Case {
        const char* what;
        EventObject object;
        EventObject::Kind kind;
    };
    const Case cases[] = {
        {"nothing", EventObject(), EventObject::Kind::Empty},
        {"null", nullptr, EventObject::Kind::Empty},
        {"null record", static_cast<RecordA*>(nullptr), EventObject::Kind::Empty},
        {"int", -4, EventObject::Kind::Int},
        {"enum", WorldMapSelectable::SelectableType::WEAPON_SHOP, EventObject::Kind::Int},
        {"float", 0.25f, EventObject::Kind::Float},
        {"double", -1.0, EventObject::Kind::Float},
        {"bool", true, EventObject::Kind::Bool},
        {"int64", int64_t{5'000'000'000}, EventObject::Kind::Long},
        {"unsigned", 7u, EventObject::Kind::Long},
        {"handle", handle, EventObject::Kind::Object},
        {"record", &record, EventObject::Kind::Record},
        {"const record", &readOnly, EventObject::Kind::Record},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EventObject& o = c.object;
        EXPECT_EQ(o.GetKind(), c.kind);
        EXPECT_EQ(o.IsEmpty(), c.kind == EventObject::Kind::Empty);
        const bool isInt = c.kind == EventObject::Kind::Int;
        EXPECT_EQ(o.AsInt() != 0, isInt);
        EXPECT_EQ(o.AsFloat() != 0, c.kind == EventObject::Kind::Float);
        EXPECT_EQ(o.AsBool(), c.kind == EventObject::Kind::Bool);
        // An int widens without loss, so the int and enum rows answer here as well as in AsInt.
        // The reverse is not offered: the int64 and unsigned rows must give 0 there.
        EXPECT_EQ(o.AsLong() != 0, c.kind == EventObject::Kind::Long || isInt);
        EXPECT_EQ(o.AsObject() == handle, c.kind == EventObject::Kind::Object);
        // No row holds a purchase descriptor, so this must be null even for the two record rows,
        // which do hold an address.
        EXPECT_EQ(o.As<ExtendedPurchaseObject>(), nullptr);
    }
    EXPECT_EQ(EventObject(-4).AsInt(), -4);
    EXPECT_EQ(EventObject(-4).AsLong(), -4);
    using ST = WorldMapSelectable::SelectableType;
    EXPECT_EQ(EventObject(ST::WEAPON_SHOP).AsInt(), 17);
    EXPECT_EQ(EventObject(ST::WEAPON_SHOP).AsEnum<ST>(), ST::WEAPON_SHOP);
    EXPECT_EQ(EventObject(0.25f).AsFloat(), 0.25f);
    EXPECT_EQ(EventObject(int64_t{5'000'000'000}).AsLong(), 5'000'000'000);
}

TEST(GameEventObjectTest, RecordsReadBackOnlyAsTheirOwnType) {
    RecordA a;
    const RecordB b;
    const EventObject fromA(&a);
    EXPECT_EQ(fromA.As<RecordA>(), &a);
    // Adding const on reading is allowed; the second half of the test shows that taking it away is
    // not.
    EXPECT_EQ(fromA.As<const RecordA>(), &a);
    EXPECT_EQ(fromA.As<RecordB>(), nullptr);
    EXPECT_EQ(fromA.AsInt(), 0);

    const EventObject fromB(&b);
    EXPECT_EQ(fromB.As<const RecordB>(), &b);
    EXPECT_EQ(fromB.As<RecordB>(), nullptr) << "a read-only record is never handed out writable";
}

// The kind is compared before the value, so 1 and 1.0f differ, and so do int 1 and int64 1,
// although AsLong reads both of those as 1. An enum is stored as an int and equals its number.
// Records and descriptors compare by address: a1 and a2 have the same content and are still
// unequal.
TEST(GameEventObjectTest, EqualityIsSameKindAndSameValue) {
    RecordA a1, a2;
    auto p = std::make_shared<ExtendedPurchaseObject>();
    struct Case {
        const char* what;
        EventObject left, right;
        bool equal;
    };
    const Case cases[] = {
        {"nothing", EventObject(), nullptr, true},
        {"equal ints", 3, 3, true},
        {"different ints", 3, 4, false},
        {"int and float", 1, 1.0f, false},
        {"int and long", 1, int64_t{1}, false},
        {"enum and its number", WorldMapSelectable::SelectableType::SHOP, 16, true},
        {"equal floats", 10.0f, 10.0f, true},
        {"same handle", ObjectHandle(1, 2), ObjectHandle(1, 2), true},
        {"handle of a later generation", ObjectHandle(1, 2), ObjectHandle(1, 3), false},
        {"same record", &a1, &a1, true},
        {"other record", &a1, &a2, false},
        {"same descriptor", p, p, true},
        {"other descriptor", p, std::make_shared<ExtendedPurchaseObject>(), false},
        {"nothing and zero", EventObject(), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
    }
}
