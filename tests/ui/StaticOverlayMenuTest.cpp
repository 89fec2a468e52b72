// The overlay menu: its layout, the zoom and fade, and the close protocol, by events and by taps.

#include "ui/StaticOverlayMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/BlockingLayer.h"

namespace {

using menutest::EventType;
using menutest::TestOverlay;

class StaticOverlayMenuTest : public menutest::MenuTest {
protected:
    enum class Flags : int { NONE = 0, NO_EXIT = 1, NO_TOUCH_CLOSE = 2 };

    // Half the screen wide, centred, one boxed panel with a widget of `widget` pixels.
    TestOverlay* Open(float tz = 10, Flags flags = Flags::NONE, float widget = 200) {
        TestOverlay* o = engine::Scene::Get().CreateObject("overlay")->AddComponent<TestOverlay>();
        o->build = [this, widget](TestOverlay& s) {
            menutest::TestPanel* p = MakePanel(s, 0, MenuBaseComponent::MENU_BOX_BEIGE, {widget});
            s.AddComponent(&p->Object(), 0);
        };
        switch (flags) {
            case Flags::NONE:
                o->Create(tz, 0.5f, 0.25f, 1);
                break;
            case Flags::NO_EXIT:
                o->CreateWithNoExit(tz, 0.5f, 0.25f);
                break;
            case Flags::NO_TOUCH_CLOSE:
                o->CreateWithNoTouchClose(tz, 0.5f, 0.25f);
                break;
        }
        return o;
    }
    static float Alpha(const StaticOverlayMenu& o) {
        return o.visualBlockingLayer->GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

TEST_F(StaticOverlayMenuTest, LaysOutOneCentredColumnWithItsBlockersAndExitButton) {
    TestOverlay* o = Open();
    EXPECT_EQ(o->menuColumns, 1);
    // 960 wide less 96, 48 in from the column's left edge.
    EXPECT_FLOAT_EQ(o->width[0], 864);
    EXPECT_FLOAT_EQ(o->contentPosition[0].x, 528);
    // One panel: 24 + 200 + 24 high with a 24 margin; its top at half the height above the middle.
    EXPECT_FLOAT_EQ(o->contentHeight[0], 272);
    EXPECT_FLOAT_EQ(o->contentPosition[0].y, 136 + 540);
    EXPECT_FLOAT_EQ(o->blockingLayer, 16);

    const BlockingLayer* inner = o->innerBlockingLayer->GetComponent<BlockingLayer>();
    EXPECT_FLOAT_EQ(inner->xPos, 528);
    EXPECT_FLOAT_EQ(inner->yPos, 404);
    EXPECT_FLOAT_EQ(inner->width, 864);
    EXPECT_FLOAT_EQ(inner->height, 272);
    EXPECT_FLOAT_EQ(inner->zPos, 15.99f);
    const BlockingLayer* outer = o->outerBlockingLayer->GetComponent<BlockingLayer>();
    EXPECT_EQ(outer->eventTriggerOnClick, EventType::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER);
    EXPECT_FLOAT_EQ(outer->width, 1920);

    const DefaultButton* exit = o->exitButton->GetComponent<DefaultButton>();
    EXPECT_FLOAT_EQ(exit->registeredZValue, 7);
    EXPECT_EQ(exit->clickEvent, EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START);
    EXPECT_EQ(exit->clickEventObject, GameEventManager::EventObject(10.0f));
    EXPECT_FLOAT_EQ(exit->contentHolderExtraSizeMultiplier, 0.2f);
    EXPECT_EQ(o->exitButton->transform.localPosition, (engine::Vec3{864 - 114, -114, -0.1f}));
    EXPECT_EQ(o->exitButton->Parent(), o->menuHolder[0].Get());
    // Registered on the bus.
    const auto& receivers = bus->Receivers();
    EXPECT_NE(std::find(receivers.begin(), receivers.end(), o), receivers.end());
}

TEST_F(StaticOverlayMenuTest, OpensAndClosesInAFifthOfASecond) {
    TestOverlay* o = Open();
    const engine::ObjectHandle handle = o->Object().Handle();
    EXPECT_FLOAT_EQ(o->statusValue, 0);
    Steps(11);
    EXPECT_LT(o->statusValue, 1);
    EXPECT_FLOAT_EQ(Alpha(*o), o->statusValue * 0.5f);
    // Growing about the middle of the top edge.
    EXPECT_FLOAT_EQ(o->menuHolder[0]->transform.localPosition.x, 528 + (1 - o->statusValue) * 432);
    EXPECT_FLOAT_EQ(o->menuHolder[0]->transform.localScale.x, o->statusValue);
    Step();
    EXPECT_FLOAT_EQ(o->statusValue, 1);
    EXPECT_FLOAT_EQ(Alpha(*o), 0.5f);
    EXPECT_FLOAT_EQ(o->menuHolder[0]->transform.localScale.z, 0.1f);

    o->StartClose();
    o->StartClose();
    EXPECT_TRUE(o->closing);
    Steps(11);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_GT(o->statusValue, 0);
    Step();
    EXPECT_FALSE(handle.IsValid());
    Step();
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH),
              std::vector<float>{10});
}

TEST_F(StaticOverlayMenuTest, TheCloseProtocol) {
    struct Case {
        const char* name;
        EventType et;
        float payload;
        float ownDepth;
        Flags flags;
        float openFor;  // seconds fully open before the event
        bool discardPending;
        bool closes;
    };
    const EventType start = EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START;
    const EventType kill = EventType::GAME_EVENT_STATIC_OVERLAY_MENU_KILL;
    const EventType outside = EventType::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER;
    const float hero = InputControlManager::HERO_SHEET_Z;
    const std::vector<Case> cases{
        {"start, own depth", start, 10, 10, Flags::NONE, 0, false, true},
        {"start, another overlay's depth", start, 25, 10, Flags::NONE, 0, false, false},
        {"start, below 0: every overlay", start, -1, 10, Flags::NONE, 0, false, true},
        {"start, the hero sheet's depth: every overlay", start, hero, 25, Flags::NONE, 0, false, true},
        {"start, hero sheet with points pending", start, hero, hero, Flags::NONE, 0, true, false},
        {"start, own depth, no exit button", start, 10, 10, Flags::NO_EXIT, 0, false, true},
        {"kill, own depth", kill, 10, 10, Flags::NONE, 0, false, true},
        {"kill, every overlay", kill, -1, 10, Flags::NONE, 0, false, true},
        {"kill, another depth", kill, 25, 10, Flags::NONE, 0, false, false},
        {"outside tap after a second", outside, 16, 10, Flags::NONE, 1.1f, false, true},
        {"outside tap within the first second", outside, 16, 10, Flags::NONE, 0.5f, false, false},
        {"outside tap, no exit button", outside, 16, 10, Flags::NO_EXIT, 1.1f, false, false},
        {"outside tap, no touch close", outside, 16, 10, Flags::NO_TOUCH_CLOSE, 1.1f, false, false},
        {"outside tap on another overlay's blocker", outside, 31, 10, Flags::NONE, 1.1f, false, false},
        {"outside tap with the overlay's own depth", outside, 10, 10, Flags::NONE, 1.1f, false, false},
        {"an unrelated event", EventType::NONE, 10, 10, Flags::NONE, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        gm.willDiscardFamilyUpgradeOnClosing = c.discardPending;
        gm.showMenuConfirm = false;
        TestOverlay* o = Open(c.ownDepth, c.flags);
        int disposed = 0;
        o->disposed = &disposed;
        const engine::ObjectHandle handle = o->Object().Handle();
        Steps(12 + static_cast<int>(c.openFor * 60));
        bus->SendEvent(c.et, c.payload);
        Step();
        if (c.et == kill && c.closes) {
            EXPECT_FALSE(handle.IsValid()) << "a kill ends at once";
        }
        Steps(13);
        EXPECT_EQ(!handle.IsValid(), c.closes);
        const std::vector<float> finished =
            recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH);
        if (c.closes) {
            EXPECT_EQ(finished, std::vector<float>{c.ownDepth});
            EXPECT_EQ(disposed, 1);
        } else {
            EXPECT_TRUE(finished.empty());
            o->Dispose();
            o->Object().Destroy();
            Step();
        }
        EXPECT_EQ(gm.showMenuConfirm, c.discardPending) << "the discard confirmation";
        // The discard confirmation is a real dialog: it goes before the next case.
        if (engine::SceneObject* confirm = gm.menuConfirm.Get()) {
            if (auto* dialog = confirm->GetComponent<StaticOverlayMenu>()) dialog->Dispose();
            confirm->Destroy();
            Step();
        }
    }
}

TEST_F(StaticOverlayMenuTest, TapsOutsideCloseAfterASecondTapsOnTheContentNever) {
    TestOverlay* o = Open();
    const engine::ObjectHandle handle = o->Object().Handle();
    menutest::Behind* behind = MakeBehind();
    Steps(12);
    // On the dimmed area within the first second: nothing.
    Tap(100, 100);
    Steps(20);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(o->closing);
    Steps(40);
    // On an empty part of the content, however late: nothing, and nothing behind either.
    Tap(600, 500);
    Steps(20);
    EXPECT_FALSE(o->closing);
    EXPECT_EQ(behind->calls, 0);
    Tap(100, 100);
    EXPECT_TRUE(o->closing);
    Steps(15);
    EXPECT_FALSE(handle.IsValid());
    // Gone: the blockers went with it.
    Tap(100, 100);
    EXPECT_GT(behind->calls, 0);
}

TEST_F(StaticOverlayMenuTest, TheExitButtonClosesOnlyItsOwnOverlay) {
    TestOverlay* lower = Open(25);
    TestOverlay* upper = Open(10);
    upper->Object().transform.localPosition = {0, 0, -1};
    const engine::ObjectHandle lowerHandle = lower->Object().Handle();
    const engine::ObjectHandle upperHandle = upper->Object().Handle();
    Steps(12);
    // Both exit buttons lie at the same place; the upper overlay's is asked first.
    Tap(1278 + 56, 562 + 56);
    Steps(15);
    EXPECT_FALSE(upperHandle.IsValid());
    EXPECT_TRUE(lowerHandle.IsValid());
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START), std::vector<float>{10});
    Tap(1278 + 56, 562 + 56);
    Steps(15);
    EXPECT_FALSE(lowerHandle.IsValid());
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_FINISH),
              (std::vector<float>{10, 25}));
}

TEST_F(StaticOverlayMenuTest, ContentTooTallIsScaledDownBelowTheTopWhileTheHudShowsNothing) {
    TestOverlay* o = Open(10, Flags::NONE, 1500);
    // 24 + 1500 + 24 + 24 = 1572 pixels of content on a 1080-pixel screen without a HUD bar.
    EXPECT_FLOAT_EQ(o->contentHeight[0], 1572);
    EXPECT_FLOAT_EQ(o->contentPosition[0].y, 1080);
    EXPECT_FLOAT_EQ(o->maxContentScale, 1080.0f / 1572);
    Steps(30);
    EXPECT_FLOAT_EQ(o->statusValue, o->maxContentScale);
    EXPECT_FLOAT_EQ(Alpha(*o), o->maxContentScale * 0.5f);
    EXPECT_GT(o->lifeTime, 0);
}

TEST_F(StaticOverlayMenuTest, HiddenOverlaysTakeNoTouchesAndNoEvents) {
    TestOverlay* o = Open();
    menutest::Behind* behind = MakeBehind();
    Steps(12);
    o->Hide();
    bus->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Tap(100, 100);
    EXPECT_FALSE(o->closing);
    EXPECT_GT(behind->calls, 0);
    o->Show();
    bus->SendEvent(EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, -1.0f);
    Step();
    EXPECT_TRUE(o->closing);
}

}  // namespace
