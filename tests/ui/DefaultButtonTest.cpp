// The button and the touch blocker, driven by scripted frames through the input router.

#include "ui/DefaultButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/PrefabFactory.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/BlockingLayer.h"

namespace {

using menutest::EventType;
using EventObject = GameEventManager::EventObject;

// Plays finger, mouse and wheel input frame by frame and checks which events the buttons and touch
// blockers send and what gets past them. The widgets are built through PrefabFactory and enter the
// shared router when created; Tap, HoldDown, Lift and Step then run frames while the recorder
// collects the events. The recorder keeps its events until a test clears them, so counts add up
// from one tap to the next. The long-press block is a static of DefaultButton, so one held button
// affects the others until the block is lifted.
class DefaultButtonTest : public menutest::MenuTest {
protected:
    // A 200 x 100 button with its lower-left corner at (x, y), at depth 10, touch scale 1.
    DefaultButton* MakeButton(float x, float y, float w = 200, bool isStatic = false) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DEFAULT_BUTTON);
        object->transform.localPosition = {x, y, 0};
        engine::SceneObject* content = engine::Scene::Get().CreateObject("content", object);
        DefaultButton* b = object->GetComponent<DefaultButton>();
        // Both ways of creation take the same size, scale and depth; they differ in whether the
        // touch rectangle follows the object afterwards.
        if (isStatic)
            b->CreateStatic(content, w, 100, false, 1, 10);
        else
            b->CreateDynamic(content, w, 100, 1, 10);
        return b;
    }
    // Counts the router's entries for one control, which shows whether a repeated registration
    // added a second one.
    int Records(const InputControlElement* e) const {
        return static_cast<int>(std::count_if(router->inputListener.begin(), router->inputListener.end(),
                                              [e](const auto& il) { return il.inputControlElement == e; }));
    }
    // Reads the scale as drawn, which includes the extra size multiplier; currentScale holds the
    // press animation alone.
    static float ContentScale(const DefaultButton& b) { return b.contentHolder->transform.localScale.x; }
};

// The first two cases expect the same result: a button without a click event is not silent but
// sends NONE with two empty objects.
TEST_F(DefaultButtonTest, ATapSendsTheClickEventWithItsObjects) {
    struct Case {
        const char* name;
        bool configure;
        EventType et;
        EventObject o, o2;
    };
    const std::vector<Case> cases{
        {"never configured", false, EventType::NONE, {}, {}},
        {"configured to NONE", true, EventType::NONE, {}, {}},
        {"event and two objects", true, EventType::GAME_EVENT_START_LEVEL, 3, 2.5f},
        {"event and one object", true, EventType::GAME_EVENT_CLOSE_STATIC_OVERLAY_MENU_START, 10.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultButton* b = MakeButton(400, 300);
        if (c.configure) b->SetClickEvent(c.et, c.o, c.o2);
        recorder.events.clear();
        Tap(500, 350);
        // Stops here when the count is wrong, because the lines below read events[0].
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].eventType, c.et);
        EXPECT_EQ(recorder.events[0].eventObject, c.o);
        EXPECT_EQ(recorder.events[0].eventObjectOpt, c.o2);
        b->Dispose();
        // A tap beside it (outside the 12-pixel border) reaches nothing.
        Tap(500, 287);
        EXPECT_EQ(recorder.events.size(), 1u);
    }
}

// The limit is one click per frame, not one per touch: two releases in one frame give 1 click, two
// releases in successive frames give 2 more, 3 in total.
TEST_F(DefaultButtonTest, OneClickPerFrameHoweverManyFingersRelease) {
    DefaultButton* b = MakeButton(400, 300);
    b->SetClickEvent(EventType::GAME_EVENT_OPEN_MAIN_MENU);
    // Two fingers released in the same frame: one click.
    Step([](engine::Input& in) {
        in.FingerDown(1, {450, 350});
        in.FingerDown(2, {520, 350});
    });
    Step([](engine::Input& in) {
        in.FingerUp(1, {450, 350});
        in.FingerUp(2, {520, 350});
    });
    // One more frame before counting, so that a late second click would show up too.
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 1);
    // Released in two frames: two clicks, whatever the game's own clocks do meanwhile.
    gm.Pause();
    Step([](engine::Input& in) {
        in.FingerDown(1, {450, 350});
        in.FingerDown(2, {520, 350});
    });
    Step([](engine::Input& in) { in.FingerUp(1, {450, 350}); });
    Step([](engine::Input& in) { in.FingerUp(2, {520, 350}); });
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 3);
    // The last click came with finger 2's release, and the frame counter now stands two past that
    // frame.
    EXPECT_EQ(b->lastTriggerFrame, engine::Scene::Get().FrameCount() - 2);
}

// The click, long press and hold events are all different, so the counts tell which of the three
// the button sent at each stage.
TEST_F(DefaultButtonTest, ALongPressIsSentOnceAndBlocksClicksUntilEveryFingerIsUp) {
    DefaultButton* held = MakeButton(400, 300);
    held->SetClickEvent(EventType::GAME_EVENT_OPEN_MAIN_MENU);
    held->SetLongPressEvent(EventType::GAME_EVENT_CONFIRM_RESET_GAME, 7);
    held->SetHoldEvent(EventType::GAME_EVENT_INCREASE_ATTRIBUTE_HOLD, 2);
    DefaultButton* other = MakeButton(1000, 300);
    other->SetClickEvent(EventType::GAME_EVENT_OPEN_MENU_MORE);

    // Down, then 90 frames of presses: the hold event on every one, the long press once after 1 s.
    HoldDown(500, 350, 90);
    Step();
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_INCREASE_ATTRIBUTE_HOLD), 90);
    EXPECT_TRUE(held->longPressTriggered);
    EXPECT_TRUE(DefaultButton::globalLongPressClickBlock);
    // While the first finger stays down, another button's tap sends nothing.
    Tap(1100, 350, 2);
    // The block also covers a button that was never held. The tap above uses finger 2 because
    // finger 1 is still resting on the held button.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 0);
    // The release of the long press sends no click; once every finger is up the block is gone.
    Lift(500, 350);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 0);
    EXPECT_FALSE(DefaultButton::globalLongPressClickBlock);
    // The same tap as before with the same finger; only the block has changed, so this time it
    // clicks.
    Tap(1100, 350, 2);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 1);
    // Even the shortest tap on the button that was held clicks again.
    Tap(500, 350);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 1);
    // Still 1: the time from the earlier hold does not carry over into a short tap.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
}

TEST_F(DefaultButtonTest, ACancelledPressClearsTheBlock) {
    DefaultButton* b = MakeButton(400, 300);
    b->SetLongPressEvent(EventType::GAME_EVENT_CONFIRM_RESET_GAME);
    HoldDown(500, 350, 70);
    // 70 frames at 60 a second are about 1.17 s, past the default 1 s. Without this check the one
    // after the moves would also pass if the block had never been set.
    ASSERT_TRUE(DefaultButton::globalLongPressClickBlock);
    // Moving beyond the click tolerance cancels the press (measured from where the finger was).
    Step([](engine::Input& in) { in.FingerMove(1, {500, 500}); });
    Step([](engine::Input& in) { in.FingerMove(1, {500, 510}); });
    // The finger has not been lifted yet, so it is the cancelled press that clears the block, not
    // a release.
    EXPECT_FALSE(DefaultButton::globalLongPressClickBlock);
    EXPECT_FALSE(b->pressed);
}

TEST_F(DefaultButtonTest, AConfiguredLongPressTakesThreeSecondsAndPulsesAfterTheFirst) {
    DefaultButton* b = MakeButton(400, 300);
    b->SetLongPressEvent(EventType::GAME_EVENT_CONFIRM_RESET_GAME);
    b->SetLongPressTime(2.5f);
    // The time is not kept as given: 2.5 becomes a border of 3 seconds.
    EXPECT_FLOAT_EQ(b->longPressTimeBorder, 3);
    HoldDown(500, 350, 60);
    // After the first second the content rests at its smallest scale; the pulse shows only in the
    // frames sampled below.
    EXPECT_FLOAT_EQ(ContentScale(*b), 0.9f);
    // Both start outside the range of possible scales, so the first sample replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 110; ++i) {
        Step();
        lowest = std::min(lowest, b->currentScale);
        highest = std::max(highest, b->currentScale);
    }
    // 2.85 s held: no long press yet; the content pulsed between 0.9 and 0.975.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 0);
    EXPECT_GE(lowest, 0.9f - 1e-5f);
    EXPECT_LE(highest, 0.975f + 1e-5f);
    // The two bounds above would also hold for content that stood still at 0.9; the spread proves
    // that it moved.
    EXPECT_GT(highest - lowest, 0.05f);
    // 60 + 110 + 20 = 190 frames, about 3.17 s, which is past the border of 3.
    Steps(20);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_CONFIRM_RESET_GAME), 1);
    Lift(500, 350);
}

TEST_F(DefaultButtonTest, PressedContentShrinksAndGrowsBackAtThreeQuartersPerSecond) {
    // The limits are a quarter and a half of the screen's width. 480 is exactly a quarter and
    // still gets 0.9, so a button must be wider than the limit, as 481 is, to shrink less.
    struct Case {
        float width;
        float minScale;
    };
    // Screen 1920 wide: wider than 480 presses to 0.95, wider than 960 to about 0.9667.
    const std::vector<Case> cases{{200, 0.9f}, {480, 0.9f}, {481, 0.95f}, {961, 2.9f * 0.33334f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        DefaultButton* b = MakeButton(100, 300, c.width);
        EXPECT_FLOAT_EQ(b->minScale, c.minScale);
        // Six frames shrink by 0.75 * 6 / 60 = 0.075, so a narrow button is at 0.925, still on its
        // way, while the wider ones have already stopped at their minimum.
        HoldDown(150, 350, 6);
        // Pressed from the frame after the touch began: six frames of shrinking.
        EXPECT_NEAR(b->currentScale, std::max(1 - 0.75f * 6 * kDt, c.minScale), 1e-5);
        // The longest way, from 1 to 0.9, takes 8 frames at 0.0125 each, so 26 frames reach the
        // minimum and show that it is not passed.
        Steps(20);
        EXPECT_FLOAT_EQ(b->currentScale, c.minScale);
        Lift(150, 350);
        const float after = b->currentScale;
        // The lift includes two frames of growth: 0.9 becomes 0.925.
        EXPECT_NEAR(after, c.minScale + 0.75f * 2 * kDt, 1e-5);
        // At most 0.075 is left to grow, which takes 6 frames; the rest show that growth stops at
        // 1.
        Steps(30);
        EXPECT_FLOAT_EQ(b->currentScale, 1);
        b->Dispose();
    }
}

TEST_F(DefaultButtonTest, ExtraSizeAndPressKeepTheContentCentredOnItsArea) {
    DefaultButton* b = MakeButton(400, 300);
    b->SetContentHolderExtraSizeMultiplier(0.2f);
    // The multiplier shows in the content's transform after the next frame.
    Step();
    EXPECT_FLOAT_EQ(ContentScale(*b), 1.2f);
    // Drawn 240 x 120 about the 200 x 100 area: shifted by half the excess.
    EXPECT_EQ(b->contentHolder->transform.localPosition, (engine::Vec3{-20, -10, 0}));
    HoldDown(500, 350, 30);
    // Press and extra size multiply: 0.9 * 1.2 = 1.08. The content is then 16 pixels wider than
    // its 200-pixel area and moves left by 8.
    EXPECT_FLOAT_EQ(ContentScale(*b), 0.9f * 1.2f);
    EXPECT_NEAR(b->contentHolder->transform.localPosition.x, -0.5f * 200 * (0.9f * 1.2f - 1), 1e-4);
    Lift(500, 350);
    // SetScale shows for one frame only.
    b->SetScale(2);
    // Takes effect without a frame in between, and without the extra size: 2, not 2.4.
    EXPECT_FLOAT_EQ(ContentScale(*b), 2);
    EXPECT_FLOAT_EQ(b->GetScale(), 2);
    Steps(40);
    EXPECT_FLOAT_EQ(ContentScale(*b), 1.2f);
}

// Whether a move is passed on depends on its speed in that frame, not on the distance from where
// the touch began.
TEST_F(DefaultButtonTest, AFastDragThatBeganOnTheButtonReachesWhatLiesBehind) {
    MakeButton(400, 300);
    menutest::Behind* behind = MakeBehind();
    // 1 pixel a frame: (1 x 1) / 60 <= 0.1, the button keeps it.
    Step([](engine::Input& in) { in.FingerDown(1, {450, 350}); });
    for (int i = 1; i <= 5; ++i)
        Step([i](engine::Input& in) { in.FingerMove(1, {450.0f + static_cast<float>(i), 350}); });
    // Zero also covers the finger going down, which the button kept for itself.
    EXPECT_EQ(behind->calls, 0);
    // 40 pixels a frame: 1600 / 60 > 0.1, the move goes on to the map.
    Step([](engine::Input& in) { in.FingerMove(1, {495, 350}); });
    EXPECT_GT(behind->calls, 0);
    Lift(495, 350);
}

TEST_F(DefaultButtonTest, HideShowAndStaticRectangles) {
    DefaultButton* b = MakeButton(400, 300);
    b->SetClickEvent(EventType::GAME_EVENT_OPEN_MAIN_MENU);
    // The button was already registered when it was created, so this is a second registration.
    b->Show();
    EXPECT_EQ(Records(b), 1) << "a second registration is ignored";
    b->Hide();
    Tap(500, 350);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 0);
    b->Show();
    Tap(500, 350);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 1);
    // After hiding and showing, the record still has the depth given at creation.
    EXPECT_FLOAT_EQ(router->inputListener[0].z, 10);

    // The dynamic button's rectangle follows it; the static one's stays where it was made.
    DefaultButton* fixed = MakeButton(400, 600, 200, true);
    fixed->SetClickEvent(EventType::GAME_EVENT_OPEN_MENU_MORE);
    // Only the objects move here. The dynamic button now takes taps from x 1000 to 1200, while the
    // static one is touched at its old place, x 400 to 600, wherever its object is.
    b->Object().transform.localPosition = {1000, 300, 0};
    fixed->Object().transform.localPosition = {1000, 600, 0};
    Tap(1100, 350);
    Tap(1100, 650);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 2);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 0);
    Tap(500, 650);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 1);
}

// --- the touch blocker ---

class BlockingLayerTest : public menutest::MenuTest {
protected:
    // The layer covers x 500 to 900 and y 300 to 500, so a touch at (700, 400) is in its middle.
    // Without an event it only swallows touches.
    BlockingLayer* MakeLayer(float z, EventType et = EventType::NONE) {
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER);
        BlockingLayer* layer = object->GetComponent<BlockingLayer>();
        layer->Create(500, 300, 400, 200, z, et);
        return layer;
    }
};

TEST_F(BlockingLayerTest, EveryGestureThatBeginsInsideIsSwallowed) {
    menutest::Behind* behind = MakeBehind();
    MakeLayer(16);
    struct Gesture {
        const char* name;
        std::function<void()> play;
    };
    const std::vector<Gesture> gestures{
        {"tap", [&] { Tap(700, 400); }},
        {"drag",
         [&] {
             Step([](engine::Input& in) { in.FingerDown(1, {700, 400}); });
             // The finger leaves the layer at the fourth move (x 940) and ends at 1300, yet the
             // drag stays the layer's because it began inside.
             for (int i = 1; i <= 10; ++i)
                 Step([i](engine::Input& in) {
                     in.FingerMove(1, {700.0f + 60 * static_cast<float>(i), 400});
                 });
             Lift(1300, 400);
         }},
        {"hold",
         [&] {
             HoldDown(700, 400, 90);
             Lift(700, 400);
         }},
        {"pinch begun inside",
         [&] {
             Step([](engine::Input& in) {
                 in.FingerDown(1, {700, 400});
                 in.FingerDown(2, {1400, 800});
             });
             for (int i = 1; i <= 5; ++i)
                 Step([i](engine::Input& in) {
                     in.FingerMove(2, {1400.0f + 20 * static_cast<float>(i), 800});
                 });
             Step([](engine::Input& in) {
                 in.FingerUp(1, {700, 400});
                 in.FingerUp(2, {1500, 800});
             });
         }},
        {"wheel over it",
         [&] {
             // The wheel event has no position of its own, so the mouse is first moved over the
             // layer in the same frame.
             Step([](engine::Input& in) {
                 in.MouseMove({700, 400});
                 in.Wheel(0.2f);
             });
         }},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The listener's count runs on through the gestures, so each one is compared with the
        // count just before it.
        const int before = behind->calls;
        g.play();
        // The pinch's second finger began outside: its own touches are not the layer's, the pinch is.
        if (std::string(g.name) == "pinch begun inside") {
            EXPECT_EQ(behind->pinches, 0);
        } else {
            EXPECT_EQ(behind->calls, before);
        }
    }
    // A touch that begins outside and ends inside is not the layer's.
    Step([](engine::Input& in) { in.FingerDown(1, {300, 400}); });
    Step([](engine::Input& in) { in.FingerMove(1, {700, 400}); });
    Lift(700, 400);
    EXPECT_GT(behind->calls, 0);
}

TEST_F(BlockingLayerTest, ATapSendsTheLayersDepthWhenItHasAnEvent) {
    MakeLayer(10 + StaticOverlayMenu::OUTER_BLOCKER_OFFSET,
              EventType::GAME_EVENT_CLICKED_ON_MENU_OUTER_BLOCKING_LAYER);
    Tap(700, 400);
    ASSERT_EQ(recorder.events.size(), 1u);
    // The layer was made at depth 10 plus the offset, which is 16; that sum is the event's object,
    // so a receiver can tell which depth was tapped.
    EXPECT_EQ(recorder.events[0].eventObject, EventObject(16.0f));
    EXPECT_EQ(recorder.events[0].eventObject.GetKind(), EventObject::Kind::Float);
    Tap(700, 400);
    EXPECT_EQ(recorder.events.size(), 2u);

    recorder.events.clear();
    // Depth 5 lies in front of 16, as the smaller depth is nearer. This layer takes the tap and
    // sends nothing at all, unlike a button without an event, which sends NONE.
    BlockingLayer* silent = MakeLayer(5);
    Tap(700, 400);
    EXPECT_TRUE(recorder.events.empty());
    // Hidden, the layer lets the tap through to the one behind; shown again, it takes it.
    silent->Hide();
    Tap(700, 400);
    // This one event comes from the layer at depth 16, which the hidden one had covered.
    EXPECT_EQ(recorder.events.size(), 1u);
    silent->Show();
    Tap(700, 400);
    EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(BlockingLayerTest, ALayerThatFollowsAnObjectMovesWithItAndTheLaterOfTwoAtOneDepthIsInFront) {
    engine::SceneObject* panel = engine::Scene::Get().CreateObject("panel");
    panel->transform.localPosition = {100, 100, 0};
    BlockingLayer* first =
        PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)->GetComponent<BlockingLayer>();
    // Made from an object instead of a position, the layer takes its place from the panel: x and y
    // from 100 to 300 at first.
    first->Create(*panel, 200, 200, 20, EventType::GAME_EVENT_OPEN_MENU_MORE);
    BlockingLayer* second =
        PrefabFactory::Create(PrefabFactory::BLOCKING_LAYER)->GetComponent<BlockingLayer>();
    second->Create(*panel, 200, 200, 20, EventType::GAME_EVENT_OPEN_MAIN_MENU);
    Tap(200, 200);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 1);
    // The layer in front uses up the tap, so the equal one beneath it sends nothing.
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MENU_MORE), 0);
    panel->transform.localPosition = {1000, 100, 0};
    Tap(200, 200);
    // The panel now covers x 1000 to 1200. The tap at its old place hits neither layer, and this
    // one reaches the second layer again.
    Tap(1100, 200);
    EXPECT_EQ(recorder.Count(EventType::GAME_EVENT_OPEN_MAIN_MENU), 2);
    // Two events in all, both from the second layer: neither the first layer nor the old place
    // sent anything.
    EXPECT_EQ(recorder.events.size(), 2u);
}

}  // namespace
