#pragma once

// The world of the screens' and the menu factory's tests: the widget world (language manager with
// English, player record, sound manager, sprite cache, bus and input router) plus a new game's
// managers on the game manager, which is not started but may take the bus's events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PurchaseRequest.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "state/IAPManager.h"
#include "state/PlayerData.h"
#include "state/SaveGame.h"
#include "state/ServerConfig.h"
#include "tests/state/SaveGameTestSupport.h"
#include "tests/ui/WidgetTestSupport.h"
#include "ui/BaseMenu.h"
#include "ui/StaticOverlayMenu.h"

namespace screentest {

using EventType = GameEventManager::EventType;

class ScreenTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A Saturday noon that stands still unless a test moves it.
        engine::Clock::SetFixed(engine::Clock::TicksOf(2026, 3, 14, 12, 0, 0));
        GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
        engine::PreferenceStore::Instance().DeleteAll();
        save_test::MakeNewGame(gm);
        pd = gm.playerData.get();
        gm.serverConfig = std::make_unique<ServerConfig>();
        gm.iapManager = std::make_unique<IAPManager>();
        SaveGame::requests.clear();
    }
    void TearDown() override {
        engine::MainThreadQueue::Instance().RunPending();
        engine::PreferenceStore::Instance().DeleteAll();
        gm.iapManager.reset();
        WidgetTest::TearDown();
        engine::Clock::Reset();
    }

    // The game manager hears the bus, after the test's recorder.
    void Listen() { bus->Register(&gm); }
    // Frames in which the bus delivers, the main-thread queue runs (the store's answers) and the
    // bus delivers what those sent.
    void Deliver(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            Step();
            engine::MainThreadQueue::Instance().RunPending();
        }
    }
    void Send(EventType et, GameEventManager::EventObject o = {}, GameEventManager::EventObject o2 = {}) {
        bus->SendEvent(et, std::move(o), std::move(o2));
    }

    // The screen component T on a factory handle, or null.
    template <class T>
    static T* ScreenOf(const engine::ObjectHandle& h) {
        engine::SceneObject* o = h.Get();
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The rectangle (lower-left corner and size) the input router holds for an element, or all 0.
    engine::Rect RectOf(const InputControlElement* e) const {
        for (const InputControlManager::InputListener& il : router->inputListener)
            if (il.inputControlElement == e) return {il.x, il.y, il.width, il.height};
        return {};
    }
    // Steps until the overlay on h is fully open (its zoom has ended).
    void OpenFully(const engine::ObjectHandle& h) {
        for (int i = 0; i < 30; ++i) {
            auto* o = ScreenOf<StaticOverlayMenu>(h);
            if (!o || o->statusValue >= o->maxContentScale) break;
            Step();
        }
        Step();
    }
    // The descriptor a buy-slot card hands on: the slot of building st for cost in cash.
    static std::shared_ptr<GameEventManager::ExtendedPurchaseObject> SlotPurchase(
        WorldMapSelectable::SelectableType st, int64_t cost) {
        auto po = std::make_shared<GameEventManager::ExtendedPurchaseObject>();
        po->selectableType = st;
        po->purchaseEventType = EventType::GAME_EVENT_ADD_INVENTORY_SLOT;
        po->purchaseCashCost = cost;
        return po;
    }
    // A confirm dialog's answer, as its accept sends it for its second object.
    static GameEventManager::EventObject Answer() { return PurchaseRequest::NewAnswer(EventType::NONE); }
    // Taps the middle of a button's rectangle.
    void TapButton(const InputControlElement* b) {
        const engine::Rect r = RectOf(b);
        Tap(r.x + r.w / 2, r.y + r.h / 2);
    }
};

}  // namespace screentest
