// The full-screen scrolling menu: its parts, dragging, clamping, damping, the speed cut-off, the
// inverted axis, and the touches it swallows.

#include "ui/ScrollableMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "hud/HUDManager.h"
#include "tests/ui/MenuTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/BlockingLayer.h"
#include "ui/MenuColumnHolder.h"

namespace {

using menutest::EventType;
using menutest::TestScrollMenu;

// Opens a menu with one column longer than the screen and one shorter, and follows a drag from the
// touch to the column's position. A move on a column sets that column's scrollSpeed; the next
// frame adds the speed to contentY, clamps it, places the holder at whole pixels and damps the
// speed. The tests enter this chain at different points: by calling OnMove, by writing speed and
// position before a frame, or with real fingers through the router. Speeds are in pixels per
// frame, and each column keeps its own.
class ScrollableMenuTest : public menutest::MenuTest {
protected:
    // The base set-up comes first because it clears the scene and would remove a HUD made earlier.
    // The HUD must exist before Open, which takes the menu's position from its height.
    void SetUp() override {
        MenuTest::SetUp();
        // A HUD bar of 96 pixels; the menu hangs below it.
        hud = engine::Scene::Get().CreateObject("hud")->AddComponent<HUDManager>();
        gm.hudManager = engine::Ref<HUDManager>(hud);
    }

    // Column 0: five panels of 348 (1860 pixels of content); column 1: one panel of 148 (172).
    TestScrollMenu* Open() {
        TestScrollMenu* m = engine::Scene::Get().CreateObject("menu")->AddComponent<TestScrollMenu>();
        // Has to be set before Create, which builds the columns: the tests read the content
        // heights straight after Open, without a frame in between.
        m->build = [this](TestScrollMenu& s) {
            // Each panel adds 24 pixels of spacing to its own height: 5 * (348 + 24) = 1860 here,
            // and 148 + 24 = 172 in column 1.
            for (int i = 0; i < 5; ++i)
                s.AddComponent(&MakePanel(s, 0, MenuBaseComponent::MENU_BOX_BLUE, {300})->Object(), 0);
            s.AddComponent(&MakePanel(s, 1, MenuBaseComponent::MENU_BOX_BEIGE, {100})->Object(), 1);
        };
        m->Object().transform.localPosition = {0, 1080 - hud->GetHudHeight(), 0};
        m->Create(InputControlManager::SCROLLABLE_MENU_Z, 1, 0, 2);
        return m;
    }
    static MenuColumnHolder* Column(const ScrollableMenu& m, int i) {
        return m.menuHolder[i]->GetComponent<MenuColumnHolder>();
    }
    // Looks at direct children only and passes over those without a renderer or a sprite, so
    // sprites inside the panels are not counted.
    static int CountSprites(const engine::SceneObject& holder, const std::string& name) {
        int n = 0;
        for (const engine::SceneObject* c : holder.Children())
            if (const auto* r = c->GetComponent<engine::SpriteRenderer>();
                r && r->sprite && r->sprite->name == name)
                ++n;
        return n;
    }

    HUDManager* hud = nullptr;
};

TEST_F(ScrollableMenuTest, BuildsColumnsBackgroundDividerExitButtonAndTheBlockerBehind) {
    TestScrollMenu* m = Open();
    EXPECT_FLOAT_EQ(m->upperHudHeight, 96);
    EXPECT_FLOAT_EQ(m->contentHeight[0], 1860);
    EXPECT_FLOAT_EQ(m->contentHeight[1], 172);
    for (int i = 0; i < 2; ++i) {
        const MenuColumnHolder* column = Column(*m, i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->id, i);
        // Column 1 starts 24 pixels right of the screen's middle, 960 + 24 = 984. The visible
        // height is also 984, from 1080 - 96, but the two numbers are unrelated.
        EXPECT_FLOAT_EQ(column->offsetX, i == 0 ? 0 : 984);
        EXPECT_EQ(m->menuHolder[i]->transform.localPosition, (engine::Vec3{i == 0 ? 0.0f : 984.0f, 0, 50}));
    }
    // Slots of 960: tiles of 480 pitch, 256 pixels beyond the content; a filler below one screen height.
    const engine::SceneObject& first = *m->menuHolder[0].Get();
    const engine::SceneObject& second = *m->menuHolder[1].Get();
    // Two tiles side by side fill 960. The rows cover the content plus 256, rounded up: (1860 +
    // 256) / 480 = 4.4 gives 5, and (172 + 256) / 480 = 0.9 gives 1.
    EXPECT_EQ(CountSprites(first, "tile_texture2_bg_alpha25_512"), 2 * 5);
    EXPECT_EQ(CountSprites(second, "tile_texture2_bg_alpha25_512"), 2 * 1);
    EXPECT_EQ(CountSprites(first, "white32x32_center"), 1);
    EXPECT_EQ(CountSprites(second, "white32x32_center"), 0);
    EXPECT_EQ(CountSprites(first, "bg_gradient_orange4_64x256"), 1);
    EXPECT_EQ(CountSprites(second, "bg_gradient_orange3_64x256"), 1);
    // The divider in the middle of the area below the HUD bar.
    const engine::Vec3 divider = m->devider->WorldPosition();
    EXPECT_FLOAT_EQ(divider.x, 960);
    EXPECT_FLOAT_EQ(divider.y, 984.0f / 2);
    EXPECT_FLOAT_EQ(m->devider->transform.localScale.y, 0.984f);

    const DefaultButton* exit = m->exitButton->GetComponent<DefaultButton>();
    // Smaller depths lie in front: the exit button at 47.9, the columns at 50 and the blocker at
    // 56 behind them.
    EXPECT_FLOAT_EQ(exit->registeredZValue, 50 - 2.1f);
    EXPECT_TRUE(exit->isCenter);
    EXPECT_EQ(exit->clickEventObject, GameEventManager::EventObject(-1.0f));
    // The button is centred on its position, so this point, (1744, 1020), is also where the tests
    // tap it. It lies in the strip of the HUD bar, above the columns.
    EXPECT_EQ(m->exitButton->WorldPosition(), (engine::Vec3{1920 - 176, 984 + 36, -0.1f}));
    const BlockingLayer* blocker = m->backgroundBlockingLayer->GetComponent<BlockingLayer>();
    EXPECT_FLOAT_EQ(blocker->zPos, 56);
    EXPECT_FLOAT_EQ(blocker->width, 1920);
    EXPECT_FALSE(m->tutorialPointer.IsValid());

    // A tap on the exit button asks for the close.
    Tap(1744, 1020);
    EXPECT_EQ(recorder.Depths(EventType::GAME_EVENT_CLOSE_SCROLLABLE_MENU_START), std::vector<float>{-1});
}

TEST_F(ScrollableMenuTest, TheProductionTutorialPutsAHandOnTheExitButton) {
    // Set before Open, because the hand is expected as soon as the menu has been created.
    gm.tutorialManager = std::make_unique<TutorialManager>();
    gm.tutorialManager->currentTutorialQuest = TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD;
    TestScrollMenu* m = Open();
    ASSERT_TRUE(m->tutorialPointer.IsValid());
    EXPECT_EQ(m->tutorialPointer->Parent(), m->exitIcon.Get());
    const TutorialPointer* hand = m->tutorialPointer->GetComponent<TutorialPointer>();
    EXPECT_FLOAT_EQ(hand->pointingRange, 15);
    EXPECT_EQ(hand->pointerLocation, TutorialPointer::PointerLocation::RECIPE_PRODUCED_EXIT_BUILDING);
}

TEST_F(ScrollableMenuTest, ADragScrollsOnlyOnceItHasPassedTheStartDistance) {
    TestScrollMenu* m = Open();
    MenuColumnHolder* column = Column(*m, 0);
    struct Move {
        float dx, dy;
        float speed;  // the column's speed after the move
    };
    // |sum dx| + |sum dy|: 16 does not start the drag, the first move beyond it does with its own dy.
    const std::vector<Move> moves{{10, 0, 0}, {0, 6, 0}, {0, 1, 1}, {-3, 7, 7}, {0, -1, -1}, {0, -5, -1}};
    // The sums keep their sign, so moving back shrinks them. After each move they come to 10, 16,
    // 17, 21, 20 and 15; the last is below the start distance again, so its dy of -5 is ignored
    // and the speed stays at -1.
    for (const Move& mv : moves) {
        // The column consumes the move even while the drag has not started, so it does not pass on
        // to what lies behind.
        EXPECT_TRUE(column->OnMove(mv.dx, mv.dy, kDt, 0));
        EXPECT_FLOAT_EQ(m->scrollSpeed[0], mv.speed);
    }
    EXPECT_FLOAT_EQ(m->scrollSpeed[1], 0);
    // A move stop clears the sum but keeps the glide.
    column->OnMoveStop(0, 0, 0);
    EXPECT_FLOAT_EQ(m->totalMoveY[0], 0);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], -1);
    // Exactly 16 does not start a drag. This also shows that the stop cleared the sideways sum:
    // the 7 left over from before would have made 23.
    column->OnMove(0, 16, kDt, 0);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], -1);

    // At scale 2 the start distance is 32.
    engine::Screen::SetSize(3840, 2160);
    // The move of 16 above is still in the sum and would count towards the new distance. From
    // zero, 20 is not enough, and 20 + 13 = 33 passes 32.
    m->totalMoveY[0] = 0;
    m->scrollSpeed[0] = 0;
    column->OnMove(0, 20, kDt, 0);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], 0);
    column->OnMove(0, 13, kDt, 0);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], 13);
}

TEST_F(ScrollableMenuTest, ScrollingIsClampedToTheContent) {
    TestScrollMenu* m = Open();
    // Column 0: 1860 of content + 24 - 984 visible = 900 at the most.
    EXPECT_FLOAT_EQ(m->MaxContentY(0), 900);
    struct Case {
        int column;
        float speed;
        float contentY;
        float holderY;  // whole pixels
    };
    // The holder's position is cut to whole pixels, not rounded: 300.6 becomes 300, while contentY
    // keeps the fraction. For column 1 the limit would be 172 + 24 - 984 = -788, so it has no room
    // to scroll.
    const std::vector<Case> cases{
        {0, 300.6f, 300.6f, 300},
        {0, 10000, 900, 900},
        {0, -10000, 0, 0},
        // Shorter than the visible area: stays at the top whatever the drag.
        {1, 500, 0, 0},
        {1, -500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " speed " << c.speed);
        m->contentY[c.column] = 0;
        m->scrollSpeed[c.column] = c.speed;
        Step();
        EXPECT_FLOAT_EQ(m->contentY[c.column], c.contentY);
        EXPECT_FLOAT_EQ(m->menuHolder[c.column]->transform.localPosition.y, c.holderY);
        // Stops what is left of the glide, which would otherwise go on moving this column in the
        // frames of the later cases.
        m->scrollSpeed[c.column] = 0;
    }
    m->contentY[0] = 500;
    m->scrollSpeed[0] = 20;
    // The speed has to go as well as the position, or the next frame would scroll the menu away
    // from the top again.
    m->ResetScrollPosition();
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], 0);
    Step();
    EXPECT_FLOAT_EQ(m->menuHolder[0]->transform.localPosition.y, 0);
}

TEST_F(ScrollableMenuTest, TheGlideDampsWithTheFrameTimeAndStopsUnderAQuarterPixel) {
    TestScrollMenu* m = Open();
    struct Case {
        float speed, dt, after;
    };
    const float perFrame = std::pow(1 - kDt, 3.0f);
    // At 1/60 s the factor is about 0.951, so 10 becomes 9.51. The cap at 0.1 s gives 0.9 cubed,
    // 0.729; without it a frame of 3 s would give (1 - 3) cubed = -8 and throw the glide
    // backwards. 0.3 is still about 0.285 after damping and goes on, while 0.2 is below the
    // cut-off and becomes 0.
    const std::vector<Case> cases{
        {10, kDt, 10 * perFrame},
        // A long frame damps as one of 0.1 s and never turns the glide round.
        {10, 0.5f, 10 * 0.729f},
        {10, 3, 10 * 0.729f},
        {-10, kDt, -10 * perFrame},
        {0.3f, kDt, 0.3f * perFrame},
        {0.2f, kDt, 0},
        {-0.2f, kDt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " at " << c.dt);
        // Well away from both ends, 0 and 900, so the clamp plays no part in the result.
        m->contentY[0] = 300;
        m->scrollSpeed[0] = c.speed;
        Step({}, c.dt);
        EXPECT_NEAR(m->scrollSpeed[0], c.after, 1e-5);
    }
}

TEST_F(ScrollableMenuTest, AFingerDragScrollsTheColumnItBeganInAndTheInvertedAxisTurnsIt) {
    TestScrollMenu* m = Open();
    // Ten moves of 20 pixels, from 300 to 500. The first already passes the start distance of 16,
    // so the whole way counts.
    const auto drag = [&](float x) {
        Step([x](engine::Input& in) { in.FingerDown(1, {x, 300}); });
        for (int i = 1; i <= 10; ++i)
            Step([x, i](engine::Input& in) { in.FingerMove(1, {x, 300.0f + 20 * static_cast<float>(i)}); });
        Lift(x, 500);
    };
    drag(300);
    EXPECT_GT(m->contentY[0], 150);
    EXPECT_FLOAT_EQ(m->contentY[1], 0);
    // It glides on after the finger is lifted and comes to rest.
    const float lifted = m->contentY[0];
    Steps(5);
    EXPECT_GT(m->contentY[0], lifted);
    // Far more than needed: at 0.951 a frame, a speed of 20 falls below 0.25 after about 87
    // frames.
    Steps(600);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], 0);
    const float rest = m->contentY[0];

    InputControlManager::invertYAxis = true;
    m->MoveContentPosition(5, 0);
    EXPECT_FLOAT_EQ(m->scrollSpeed[0], -5);
    // Clears the -5 from the direct call, so that the finger alone accounts for the movement that
    // follows.
    m->scrollSpeed[0] = 0;
    drag(300);
    EXPECT_LT(m->contentY[0], rest);
}

TEST_F(ScrollableMenuTest, NoTouchOnTheMenuReachesWhatLiesBehindItUntilItIsHidden) {
    TestScrollMenu* m = Open();
    menutest::Behind* behind = MakeBehind();
    struct Point {
        const char* where;
        float x, y;
    };
    // The gap's middle lies outside both columns' rectangles and their borders.
    const std::vector<Point> points{
        {"a panel of column 0", 300, 600}, {"empty column 1", 1500, 200}, {"the gap", 960, 500}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.where);
        Tap(p.x, p.y);
        // Holding for half a second after the tap also covers the callbacks for a long touch; the
        // element behind counts every kind.
        HoldDown(p.x, p.y, 30);
        Lift(p.x, p.y);
        EXPECT_EQ(behind->calls, 0);
    }
    EXPECT_TRUE(recorder.events.empty());

    m->Hide();
    Tap(960, 500);
    Tap(300, 600);
    EXPECT_GT(behind->calls, 0);
    // The counter keeps running, so the later checks compare with this value: unchanged once the
    // menu is shown again, higher once it is disposed of.
    const int seen = behind->calls;
    m->Show();
    Tap(960, 500);
    EXPECT_EQ(behind->calls, seen);
    m->Dispose();
    // The exit button's old place. The touch must now reach the element behind and no longer raise
    // the close event.
    Tap(1744, 1020);
    EXPECT_GT(behind->calls, seen);
    EXPECT_TRUE(recorder.events.empty()) << "the exit button left with the menu";
}

}  // namespace
