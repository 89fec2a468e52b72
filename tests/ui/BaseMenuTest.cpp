// The screen base and the panel base: column layouts, placing, relayout, hiding and removal of
// panels, the panels' spacing and their height easing.

#include "ui/BaseMenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/ui/MenuTestSupport.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuComponentMenuImage.h"
#include "ui/TiledBox.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

using menutest::TestPanel;

// A bare screen of columns with a holder object each, as the screen classes make them.
class PlainMenu : public BaseMenu {
public:
    // The base version must run first, since the loop relies on the column count it has set. The
    // holders are children of the menu object, and panels added to a column are parented to its
    // holder.
    void Create(float tz, float tssp, float o, int mc) override {
        BaseMenu::Create(tz, tssp, o, mc);
        for (int i = 0; i < menuColumns; ++i) {
            engine::SceneObject* holder = engine::Scene::Get().CreateObject("column", &Object());
            menuHolder[i] = holder->Handle();
        }
    }
};

class BaseMenuTest : public menutest::MenuTest {
protected:
    // Creates a screen with the given number of columns. tssp is the share of the screen width it
    // takes and o its left offset, also as a share. Screen size has to be set before this call,
    // because the layout is computed in Create.
    PlainMenu* MakeMenu(int columns = 2, float tssp = 1, float o = 0) {
        PlainMenu* m = engine::Scene::Get().CreateObject("menu")->AddComponent<PlainMenu>();
        m->Create(50, tssp, o, columns);
        return m;
    }
    // Makes a panel with one widget per height and places it at the end of column mc. Tests that
    // need a panel outside any column call MakePanel alone.
    TestPanel* Add(PlainMenu& m, int mc, std::vector<float> heights,
                   const std::string& box = MenuBaseComponent::MENU_BOX_BLUE) {
        TestPanel* p = MakePanel(m, mc, box, std::move(heights));
        m.AddComponent(&p->Object(), mc);
        return p;
    }
    // Lower-left corner of a panel in its column holder.
    static engine::Vec3 Corner(const TestPanel& p) { return p.Object().transform.localPosition; }
};

// Checks column widths and left edges for several screens, along with the scale derived from the
// shorter side.
TEST_F(BaseMenuTest, ColumnLayouts) {
    struct Case {
        int screenW, screenH;
        float tssp, o;
        int columns;
        std::vector<float> width, left;
    };
    // The width left after the gap is shared equally: (1920 - 48) / 2 = 936, and the second column
    // starts at 936 + 48 = 984. With share 0.5 and offset 0.25, one column on 1920 pixels is 960
    // wide and starts at 480.
    const std::vector<Case> cases{
        // Two columns on a 1080-pixel-wide screen: one 48-pixel gap between them.
        {1080, 1920, 1, 0, 2, {516, 516}, {0, 564}},
        {1920, 1080, 1, 0, 2, {936, 936}, {0, 984}},
        // One column: no gap, whatever the share and offset.
        {1920, 1080, 1, 0, 1, {1920}, {0}},
        {1920, 1080, 0.5f, 0.25f, 1, {960}, {480}},
        // At scale 2 the gap is 96 pixels.
        {3840, 2160, 1, 0, 2, {1872, 1872}, {0, 1968}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << " " << c.columns << " columns");
        engine::Screen::SetSize(c.screenW, c.screenH);
        PlainMenu* m = MakeMenu(c.columns, c.tssp, c.o);
        EXPECT_EQ(m->menuColumns, c.columns);
        EXPECT_FLOAT_EQ(m->notchSpacer, 0);
        // The shorter side counts, so 1080x1920 and 1920x1080 both have scale 1, and 3840x2160 has
        // scale 2.
        EXPECT_FLOAT_EQ(m->scale, static_cast<float>(std::min(c.screenW, c.screenH)) / 1080);
        EXPECT_FLOAT_EQ(m->touchBaseZ, 50);
        ASSERT_EQ(m->width.size(), c.width.size());
        for (size_t i = 0; i < c.width.size(); ++i) {
            EXPECT_FLOAT_EQ(m->width[i], c.width[i]) << i;
            EXPECT_FLOAT_EQ(m->offsetX[i], c.left[i]) << i;
        }
    }
}

// Follows one column of three panels through adding, hiding, showing and removing, with the
// positions worked out after every change.
TEST_F(BaseMenuTest, PanelsStackFromTheTopAndRelayOutWhenOneIsHiddenOrRemoved) {
    PlainMenu* m = MakeMenu();
    // Boxed panels: 24 inner spacing around each widget, 24 outer margin above each panel.
    TestPanel* a = Add(*m, 0, {100});     // 24 + 100 + 24 = 148
    TestPanel* b = Add(*m, 0, {50, 50});  // 24 + 50 + 24 + 50 + 24 = 172
    TestPanel* c = Add(*m, 0, {});        // 24
    EXPECT_FLOAT_EQ(a->height, 148);
    EXPECT_FLOAT_EQ(b->height, 172);
    EXPECT_FLOAT_EQ(c->height, 24);
    // Three panel heights and three outer margins: 344 + 72 = 416.
    EXPECT_FLOAT_EQ(m->contentHeight[0], 148 + 24 + 172 + 24 + 24 + 24);
    // Each panel's lower-left corner at (outer margin, -(y + height + margin)), at the screen's scale.
    EXPECT_EQ(Corner(*a), (engine::Vec3{24, -172, 0}));
    EXPECT_EQ(Corner(*b), (engine::Vec3{24, -368, 0}));
    EXPECT_EQ(Corner(*c), (engine::Vec3{24, -416, 0}));
    EXPECT_EQ(a->Object().Parent(), m->menuHolder[0].Get());
    // The entry's y is where the panel before it ended, 148 + 24, without the sign change of the
    // scene position.
    EXPECT_FLOAT_EQ(m->componentList[0][1].y, 172);
    EXPECT_FLOAT_EQ(m->componentList[0][1].height, 172);

    // A hidden panel keeps its place, takes no room, and is skipped by Show.
    b->requestHideMe = true;
    Step();
    EXPECT_TRUE(b->hideMe);
    EXPECT_FALSE(b->Object().ActiveSelf());
    EXPECT_EQ(b->hidden, 1);
    EXPECT_EQ(Corner(*b), (engine::Vec3{24, -368, 0}));
    // With b taking no room, c starts at 172 and ends at 172 + 24 + 24 = 220.
    EXPECT_EQ(Corner(*c), (engine::Vec3{24, -220, 0}));
    EXPECT_FLOAT_EQ(m->contentHeight[0], 220);
    m->Show();
    EXPECT_EQ(a->shown, 1);
    EXPECT_EQ(b->shown, 0);
    b->requestHideMe = false;
    Step();
    EXPECT_TRUE(b->Object().ActiveSelf());
    // Coming back into view shows the panel by itself, without another call to Show on the menu.
    EXPECT_EQ(b->shown, 1);
    EXPECT_EQ(Corner(*c), (engine::Vec3{24, -416, 0}));

    // Removing a panel disposes and destroys it; one that is not in the column removes nothing.
    TestPanel* stranger = MakePanel(*m, 1, MenuBaseComponent::MENU_BOX_BLUE, {10});
    m->RemoveComponent(&stranger->Object(), 0);
    EXPECT_EQ(m->componentList[0].size(), 3u);
    // The handle is taken while b exists, because it can still be asked for validity after the
    // object is gone.
    const engine::ObjectHandle bHandle = b->Object().Handle();
    m->RemoveComponent(&b->Object(), 0);
    // The panel and its widget can still be read here: the removal disposes them at once, but the
    // object lasts until the next Step.
    EXPECT_EQ(b->disposed, 1);
    EXPECT_EQ(b->widgets[0]->disposed, 1);
    EXPECT_EQ(m->componentList[0].size(), 2u);
    EXPECT_EQ(Corner(*c), (engine::Vec3{24, -220, 0}));
    Step();
    EXPECT_FALSE(bHandle.IsValid());
}

// Covers the countdown of a removal and its effect on the panels after it in the same column.
TEST_F(BaseMenuTest, ATimedRemovalFiresAfterItsCountdownAndHoldsTheRestOfTheColumnForAFrame) {
    PlainMenu* m = MakeMenu();
    TestPanel* a = Add(*m, 0, {100});
    TestPanel* b = Add(*m, 0, {100});
    a->removeMe = true;
    // At 60 frames per second 5 frames take 0.0833 of the 0.09 seconds, which leaves about 0.0067.
    // The sixth frame brings it below 0.
    a->removeMeCountdown = 0.09f;
    const engine::ObjectHandle aHandle = a->Object().Handle();
    Steps(5);
    EXPECT_TRUE(aHandle.IsValid());
    EXPECT_NEAR(a->removeMeCountdown, 0.09f - 5 * kDt, 1e-6);
    // The countdown falls below 0 in the sixth frame; b's request waits for the next one.
    b->requestHideMe = true;
    Step();
    EXPECT_FALSE(aHandle.IsValid());
    EXPECT_EQ(b->disposed, 0);
    ASSERT_EQ(m->componentList[0].size(), 1u);
    // The column stops handling its panels for the frame in which one is removed, so the request
    // stays pending.
    EXPECT_FALSE(b->hideMe);
    // The layout does not wait: b has already moved up to the top place.
    EXPECT_EQ(Corner(*b), (engine::Vec3{24, -172, 0}));
    Step();
    EXPECT_TRUE(b->hideMe);
}

TEST_F(BaseMenuTest, InsertingPlacesAtTheIndexOrAppendsBeyondTheEnd) {
    PlainMenu* m = MakeMenu();
    TestPanel* a = Add(*m, 1, {100});
    TestPanel* first = MakePanel(*m, 1, MenuBaseComponent::MENU_BOX_BLUE, {10});
    m->InsertComponent(&first->Object(), 1, 0);
    TestPanel* last = MakePanel(*m, 1, MenuBaseComponent::MENU_BOX_BLUE, {10});
    // Index 7 lies beyond the two panels present, so the panel goes to the end.
    m->InsertComponent(&last->Object(), 1, 7);
    ASSERT_EQ(m->componentList[1].size(), 3u);
    EXPECT_EQ(m->componentList[1][0].component, first->Object().Handle());
    EXPECT_EQ(m->componentList[1][2].component, last->Object().Handle());
    // first: 58 high; a below it.
    EXPECT_EQ(Corner(*first), (engine::Vec3{24, -82, 0}));
    // The first panel ends at 58 + 24 = 82, and a adds its own 148 + 24 to that.
    EXPECT_EQ(Corner(*a), (engine::Vec3{24, -82 - 24 - 148, 0}));
    // A negative position is logged and appends.
    engine::Log::Capture capture;
    TestPanel* odd = MakePanel(*m, 1, MenuBaseComponent::MENU_BOX_BLUE, {10});
    m->InsertComponent(&odd->Object(), 1, -1);
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(m->componentList[1].back().component, odd->Object().Handle());
}

TEST_F(BaseMenuTest, ColumnIndicesOutsideTheScreenAreLoggedAndIgnored) {
    PlainMenu* m = MakeMenu();
    TestPanel* p = MakePanel(*m, 0, MenuBaseComponent::MENU_BOX_BLUE, {10});
    // The two nearest invalid indices of a two-column screen: one past the last column and one
    // below the first.
    for (int bad : {2, -1}) {
        engine::Log::Capture capture;
        m->AddComponent(&p->Object(), bad);
        m->InsertComponent(&p->Object(), bad, 0);
        m->RemoveComponent(&p->Object(), bad);
        m->UpdateHeight(bad);
        // Four calls, one error from each.
        EXPECT_EQ(capture.Errors().size(), 4u) << bad;
    }
    EXPECT_TRUE(m->componentList[0].empty());
    EXPECT_TRUE(m->componentList[1].empty());
    EXPECT_TRUE(p->Object().Handle().IsValid());
    engine::Log::Capture capture;
    TestPanel* lost = MakePanel(*m, 5, MenuBaseComponent::MENU_BOX_BLUE, {10});
    EXPECT_FALSE(capture.Errors().empty());
    // A panel made for a missing column gets no column width, so 0 less two outer margins of 24 is
    // left.
    EXPECT_FLOAT_EQ(lost->width, -48);
}

// The box name decides both spacings. The outer one is taken from the column width on both sides,
// 516 - 48 = 468, and a panel without widgets is as high as one inner spacing.
TEST_F(BaseMenuTest, PanelSpacingByBox) {
    engine::Screen::SetSize(1080, 1920);
    PlainMenu* m = MakeMenu();  // 516-pixel columns
    struct Case {
        std::string box;
        bool hasBox;
        float inner, outer, width, emptyHeight;
    };
    const std::vector<Case> cases{
        {MenuBaseComponent::MENU_BOX_BLUE, true, 24, 24, 468, 24},
        {MenuBaseComponent::MENU_BOX_EMPTY, false, 24, 0, 516, 24},
        {MenuBaseComponent::MENU_BOX_EMPTY_WITH_SPACING, false, 0, 24, 468, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box \"" + c.box + "\"");
        TestPanel* p = MakePanel(*m, 0, c.box, {});
        EXPECT_EQ(p->hasBox, c.hasBox);
        EXPECT_FLOAT_EQ(p->innerSpacer, c.inner);
        EXPECT_FLOAT_EQ(p->outerSpacer, c.outer);
        EXPECT_FLOAT_EQ(p->width, c.width);
        EXPECT_FLOAT_EQ(p->targetHeight, c.emptyHeight);
        EXPECT_FLOAT_EQ(p->height, c.emptyHeight);
        // The content object exists for each of these box names; the drawn TiledBox is added just
        // for those with a box.
        engine::SceneObject* box = p->contentBox.Get();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetComponent<TiledBox>() != nullptr, c.hasBox);
    }
}

// Tracks the easing frame by frame: the panel, its box, its widget and the column have to agree in
// every one of them.
TEST_F(BaseMenuTest, APanelEasesToItsHeightWithoutOvershootAndItsColumnFollows) {
    PlainMenu* m = MakeMenu();
    TestPanel* a = Add(*m, 0, {100});
    TestPanel* below = Add(*m, 0, {10});
    EXPECT_EQ(Corner(*a), (engine::Vec3{24, -172, 0}));

    // The widget grows by 300: the panel reaches its new height after 0.2 s at 1500 per second.
    a->widgets[0]->h = 400;
    // Sets the new target of 24 + 400 + 24 and leaves the current height for the updates to
    // change.
    a->UpdateHeight();
    EXPECT_FLOAT_EQ(a->targetHeight, 448);
    EXPECT_FLOAT_EQ(a->height, 148);
    float last = a->height;
    int frames = 0;
    // The frame limit ends the loop if the height stops growing.
    while (a->height < a->targetHeight && frames < 100) {
        Step();
        ++frames;
        EXPECT_LE(a->height, a->targetHeight);
        // 1500 per second at 60 frames per second is 25 per frame, so 300 takes 12 frames. The
        // last step is cut to what remains.
        EXPECT_FLOAT_EQ(a->height - last, std::min(25.0f, a->targetHeight - last));
        last = a->height;
        // The box and the column keep up every frame, and the widget stays under the top edge.
        EXPECT_FLOAT_EQ(a->contentBox->GetComponent<TiledBox>()->GetHeight(), a->height);
        EXPECT_FLOAT_EQ(m->contentHeight[0], 24 + a->height + 24 + 58);
        // While the panel is too short, the widget sits lower by the missing height. At 173 it is
        // at 24 + 173 - 448 = -251, which keeps its top 24 below the panel's edge.
        EXPECT_FLOAT_EQ(a->widgets[0]->Object().transform.localPosition.y, 24 + a->height - 448);
    }
    EXPECT_EQ(frames, 12);
    EXPECT_FLOAT_EQ(Corner(*below).y, -(24 + 448 + 24 + 58));

    // Shrinking eases as well, and a long frame never passes the target.
    a->widgets[0]->h = 50;
    a->UpdateHeight();
    // Five seconds at this speed would cover 7500, far more than the 350 to go, so the height must
    // stop at 24 + 50 + 24.
    Step({}, 5.0f);
    EXPECT_FLOAT_EQ(a->height, 98);
    EXPECT_FLOAT_EQ(a->widgets[0]->Object().transform.localPosition.y, 24);
}

// Widgets are placed in list order from the bottom up, and calls on the menu pass through the
// panel to its widgets.
TEST_F(BaseMenuTest, WidgetsStackFromTheBottomAndFanOutCallsReachThem) {
    PlainMenu* m = MakeMenu();
    TestPanel* p = Add(*m, 0, {30, 40, 50});
    ASSERT_EQ(p->componentList.size(), 3u);
    EXPECT_FLOAT_EQ(p->componentList[0].basePosition.y, 24);
    EXPECT_FLOAT_EQ(p->componentList[1].basePosition.y, 24 + 30 + 24);
    EXPECT_FLOAT_EQ(p->componentList[2].basePosition.y, 24 + 30 + 24 + 40 + 24);
    // 142 is the sum for the third widget: three spacings of 24 plus 30 and 40.
    EXPECT_EQ(p->widgets[2]->Object().transform.localPosition, (engine::Vec3{24, 142, -0.1f}));
    m->Hide();
    m->Dispose();
    for (const auto* w : p->widgets) {
        EXPECT_EQ(w->hidden, 1);
        EXPECT_EQ(w->disposed, 1);
    }
    // Disposing destroys nothing; RemoveAllComponents does.
    EXPECT_TRUE(p->widgets[0]->Object().Handle().IsValid());
    const engine::ObjectHandle first = p->widgets[0]->Object().Handle();
    p->RemoveAllComponents();
    // The list is empty at once, while the widget objects go with the next Step.
    EXPECT_TRUE(p->componentList.empty());
    Step();
    EXPECT_FALSE(first.IsValid());
}

// Compares the texture and opacity per box, then the changes that variation and transparency mode
// make.
TEST_F(BaseMenuTest, BackgroundTexturesOfTheStoneAndWoodenBoxes) {
    PlainMenu* m = MakeMenu();
    struct Case {
        std::string box;
        bool shows;
        float opacity;
    };
    const std::vector<Case> cases{
        {MenuBaseComponent::MENU_STONE_BOX, true, 0.25f},
        {MenuBaseComponent::MENU_WOODEN_BOX, true, 0.1f},
        {MenuBaseComponent::MENU_BOX_BEIGE, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TestPanel* p = engine::Scene::Get().CreateObject("panel")->AddComponent<TestPanel>();
        p->heights = {100};
        p->CreateWithBox(m, 0, c.box, 100, true);
        ASSERT_TRUE(p->hasContentBackgroundElement);
        ToggleSpritePrefab* texture = p->contentBackgroundElement.Get();
        ASSERT_NE(texture, nullptr);
        const engine::SpriteRenderer* r = texture->Object().GetComponent<engine::SpriteRenderer>();
        // The element is there for the beige box too, but has no sprite to draw, so the remaining
        // checks do not apply to it.
        EXPECT_EQ(r->sprite != nullptr, c.shows);
        if (!c.shows) continue;
        EXPECT_FLOAT_EQ(r->color.a, c.opacity);
        // Inset by 12 in the box: (width - 24) x (height - 24).
        EXPECT_EQ(texture->Object().transform.localPosition, (engine::Vec3{12, 12, -0.01f}));
        EXPECT_FLOAT_EQ(texture->GetBounds().w, p->width - 24);
        EXPECT_FLOAT_EQ(texture->GetBounds().h, p->height - 24);
        // Variations set fixed opacities regardless of the box. The stone box starts at 0.25 and
        // therefore does not return to its first value with variation 0.
        p->SetVariation(1);
        EXPECT_FLOAT_EQ(r->color.a, 0.2f);
        p->SetVariation(0);
        EXPECT_FLOAT_EQ(r->color.a, 0.1f);
        p->SetTransparencyMode(true);
        EXPECT_FLOAT_EQ(p->contentBox->GetComponent<TiledBox>()->tileRenderer[0]->color.a, 0);
    }
}

// A picture panel alone in its column stretches to the visible height; below a tall panel it falls
// back to the height its image needs.
TEST_F(BaseMenuTest, APicturePanelFillsAShortColumnAndKeepsItsHeightInATallOne) {
    PlainMenu* m = MakeMenu();  // 936-pixel columns, no HUD: 1080 pixels visible
    const auto makePicture = [&](int mc) {
        auto* p = engine::Scene::Get().CreateObject("picture")->AddComponent<MenuComponentMenuImage>();
        // The image is named before the panel is created, since creation derives the scale and the
        // required height from it.
        p->SetImageName("Loading/loading_screen_2048");
        p->CreateWithoutBox(m, mc, 512);
        m->AddComponent(&p->Object(), mc);
        return p;
    };
    // 2048 x 1344 scaled to 936 + 16: 600.75 high less 24.
    MenuComponentMenuImage* alone = makePicture(0);
    const float scale = 952.0f / 2048;
    EXPECT_FLOAT_EQ(alone->imageScale, scale);
    // 952 / 2048 x 1344 is 624.75, and less 24 that makes 600.75.
    EXPECT_FLOAT_EQ(alone->requiredHeight, scale * 1344 - 24);
    Step();
    // The 1080 visible pixels less 24 are more than the required 600.75, so the panel fills them.
    EXPECT_FLOAT_EQ(alone->height, 1080 - 24);
    EXPECT_FLOAT_EQ(m->contentHeight[0], 1056);
    // Anchored at the bottom, 24 below the panel's origin, overhanging by 8 on each side.
    const engine::Vec3 center = alone->centerImage->transform.localPosition;
    // Half the scaled height below the centre is the lower edge of the image.
    EXPECT_FLOAT_EQ(center.x, 936.0f / 2);
    EXPECT_FLOAT_EQ(center.y - scale * 1344 / 2, -24);

    // This panel is 848 high and takes 872 with its margin. The 208 pixels left of 1080 are less
    // than the picture requires, so it keeps its required height.
    Add(*m, 1, {800});
    MenuComponentMenuImage* under = makePicture(1);
    Steps(2);
    EXPECT_FLOAT_EQ(under->height, under->requiredHeight);
}

}  // namespace
