// The tooltip's life: growth about its centre, its place on the screen, the taps that close it or
// pass through it, the limit of two, and the calls after it has gone.

#include <cmath>

#include "engine/input/Input.h"
#include "hud/HUDElements.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using hudtest::At;
using hudtest::Behind;

class InfoTouchTextTest : public hudtest::HudTest {};

// The box's rectangle on screen, pixels.
engine::Rect BoxOnScreen(const InfoTouchText& t) {
    const engine::Vec3 p = At(t.textBox);
    return {p.x, p.y, t.boxWidth * t.scale * t.status, t.boxHeight * t.scale * t.status};
}

TEST_F(InfoTouchTextTest, ATooltipGrowsAboutItsCentreInASeventhOfASecond) {
    InfoTouchText* tip = OpenTooltip("INFO", "Two words", 960, 400);
    ASSERT_NE(tip, nullptr);
    EXPECT_FLOAT_EQ(tip->status, 0);
    struct Row {
        int frames;  // of 1/60 s since Create
        float status;
    };
    const Row rows[] = {{1, 7.0f / 60}, {4, 28.0f / 60}, {8, 56.0f / 60}, {9, 1}, {30, 1}};
    int done = 0;
    for (const Row& r : rows) {
        Steps(r.frames - done);
        done = r.frames;
        EXPECT_NEAR(tip->status, r.status, 1e-5f) << r.frames;
        // The box's centre stays where it is while it grows.
        const engine::Rect box = BoxOnScreen(*tip);
        EXPECT_NEAR(box.x + box.w / 2, tip->center.x * tip->scale, 0.01f) << r.frames;
        EXPECT_NEAR(box.y + box.h / 2, tip->center.y * tip->scale, 0.01f) << r.frames;
    }
    EXPECT_FALSE(tip->fadeIn);
}

TEST_F(InfoTouchTextTest, ATooltipKeepsSixteenReferencePixelsInsideTheScreen) {
    struct Row {
        int w, h;
        float x, y;
        const char* where;
    };
    const Row rows[] = {
        {1920, 1080, 960, 400, "middle"},
        {1920, 1080, 0, 0, "lower left"},
        {1920, 1080, 1920, 1080, "upper right"},
        {1920, 1080, 5, 1000, "upper left"},
        {1280, 720, 1279, 2, "lower right, small screen"},
        {1280, 720, 640, 700, "top, small screen"},
    };
    for (const Row& r : rows) {
        engine::Screen::SetSize(r.w, r.h);
        InfoTouchText* tip =
            OpenTooltip("A headline", "A description that wraps over a few lines of the box", r.x, r.y);
        ASSERT_NE(tip, nullptr) << r.where;
        Steps(10);
        const engine::Rect box = BoxOnScreen(*tip);
        const float margin = 16 * tip->scale;
        EXPECT_GE(box.x, margin - 0.01f) << r.where;
        EXPECT_GE(box.y, margin - 0.01f) << r.where;
        EXPECT_LE(box.Right(), r.w - margin + 0.01f) << r.where;
        EXPECT_LE(box.Top(), r.h - margin + 0.01f) << r.where;
        if (std::string(r.where) == "middle") {
            // Away from the edges, at scale 1, the box's lower edge sits on the anchor.
            EXPECT_NEAR(box.x + box.w / 2, r.x, 0.01f);
            EXPECT_NEAR(box.y, r.y, 0.01f);
        }
        tip->Dispose();
        Step();
    }
}

TEST_F(InfoTouchTextTest, WithoutADescriptionTheBoxIsSixteenLowerAndTheHeadlineSmaller) {
    InfoTouchText* both = OpenTooltip("Headline", "Text", 500, 300);
    InfoTouchText* alone = OpenTooltip("Headline", "", 1400, 300);
    ASSERT_TRUE(both && alone);
    EXPECT_FLOAT_EQ(hudelements::Mesh(both->headlineText)->fontSize, 36);
    EXPECT_FLOAT_EQ(hudelements::Mesh(alone->headlineText)->fontSize, 28);
    EXPECT_FALSE(alone->descriptionText.IsValid());
    EXPECT_FLOAT_EQ(alone->boxHeight, alone->headlineHeight + 48);
    EXPECT_FLOAT_EQ(both->boxHeight, both->textHeight + both->headlineHeight + 64);
    EXPECT_GT(both->textHeight, 0);
    // The headline sits above the description, 16 apart; alone it takes the description's place.
    EXPECT_FLOAT_EQ(both->headlineText->transform.localPosition.y, both->textHeight + 40);
    EXPECT_FLOAT_EQ(alone->headlineText->transform.localPosition.y, 24);
}

TEST_F(InfoTouchTextTest, TheOpeningPressDoesNotCloseATooltipAndTheNextTapDoes) {
    Behind* behind = MakeBehind();
    const float inside[2] = {960, 420}, outside[2] = {200, 900};
    struct Row {
        const float* at;
        int clicksBehind;  // the closing tap reaches what lies beneath unless it hit the box
        const char* what;
    };
    const Row rows[] = {{inside, 0, "tap on the box"}, {outside, 1, "tap beside the box"}};
    for (const Row& r : rows) {
        behind->clicks = 0;
        // A finger that was already down when the tooltip appeared: its press and release reach
        // the element beneath, and the release does not close the tooltip.
        Step(kDt, [&] { engine::Input::Get().FingerDown(3, {r.at[0], r.at[1]}); });
        InfoTouchText* tip = OpenTooltip("Headline", "Text", 960, 400);
        ASSERT_NE(tip, nullptr);
        const engine::ObjectHandle h = tip->Object().Handle();
        Step();
        EXPECT_TRUE(tip->firstStateIsPressed) << r.what;
        Step(kDt, [&] { engine::Input::Get().FingerUp(3, {r.at[0], r.at[1]}); });
        Steps(15);
        ASSERT_TRUE(h.IsValid()) << r.what;
        EXPECT_FALSE(tip->fadeOut) << r.what;
        EXPECT_EQ(behind->clicks, 1) << r.what;
        // The next tap closes it: 1/7 s of shrinking, then it is gone.
        behind->clicks = 0;
        Tap(r.at[0], r.at[1]);
        EXPECT_TRUE(tip->fadeOut) << r.what;
        EXPECT_EQ(behind->clicks, r.clicksBehind) << r.what;
        Steps(12);
        EXPECT_FALSE(h.IsValid()) << r.what;
        EXPECT_EQ(gm->globalInfoTextCount, 0) << r.what;
    }
}

TEST_F(InfoTouchTextTest, ADragOfMoreThanSixteenPixelsClosesATooltip) {
    struct Row {
        float dx;  // per frame, over four frames
        bool closes;
    };
    const Row rows[] = {{3, false}, {5, true}};
    for (const Row& r : rows) {
        InfoTouchText* tip = OpenTooltip("Headline", "", 960, 400);
        ASSERT_NE(tip, nullptr);
        Steps(3);
        Step(kDt, [] { engine::Input::Get().FingerDown(4, {300, 300}); });
        for (int i = 1; i <= 4; ++i)
            Step(kDt, [&] { engine::Input::Get().FingerMove(4, {300 + r.dx * i, 300}); });
        EXPECT_EQ(tip->fadeOut, r.closes) << r.dx;
        Step(kDt, [&] { engine::Input::Get().FingerUp(4, {300 + r.dx * 4, 300}); });
        tip->Dispose();
        Step();
    }
}

TEST_F(InfoTouchTextTest, AtMostTwoTooltipsAndEveryCallAfterTheEndDoesNothing) {
    InfoTouchText* first = OpenTooltip("One", "", 400, 300);
    InfoTouchText* second = OpenTooltip("Two", "", 900, 300);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(gm->globalInfoTextCount, 2);
    // The newer lies in front.
    EXPECT_LT(At(second->contentHolder).z, At(first->contentHolder).z);

    // A third is refused: nothing shows, its object goes, the count stays.
    engine::SceneObject* third = PrefabFactory::Create(PrefabFactory::INFO_TOUCH_TEXT);
    auto* refused = third->GetComponent<InfoTouchText>();
    EXPECT_FALSE(refused->Create("Three", "", 1400, 300, -20));
    EXPECT_TRUE(refused->IsDisposed());
    EXPECT_FALSE(refused->textBox.IsValid());
    EXPECT_EQ(gm->globalInfoTextCount, 2);
    const engine::ObjectHandle thirdHandle = third->Handle();
    Step();
    EXPECT_FALSE(thirdHandle.IsValid());
    EXPECT_EQ(Tooltips().size(), 2u);

    // Dispose counts out once, however often it is called; a disposed tooltip ignores every call.
    first->Dispose();
    first->Dispose();
    EXPECT_EQ(gm->globalInfoTextCount, 1);
    const float status = first->status;
    first->PrepareDispose();
    first->SetAutoTimeout(0.5f);
    first->SetMaxScale(2);
    first->Update(0.1f);
    EXPECT_FALSE(first->OnClick(400, 300, 0));
    EXPECT_FALSE(first->OnPress(400, 300, 0));
    EXPECT_FALSE(first->fadeOut);
    EXPECT_FALSE(first->autoTimeOut);
    EXPECT_FLOAT_EQ(first->maxScale, 1);
    EXPECT_FLOAT_EQ(first->status, status);
    Step();

    // A tooltip whose object is destroyed by someone else counts itself out too.
    second->Object().Destroy();
    Step();
    EXPECT_EQ(gm->globalInfoTextCount, 0);
    EXPECT_TRUE(OpenTooltip("Again", "", 400, 300));
}

TEST_F(InfoTouchTextTest, AfterRemoveTouchTapsPassAndTheTooltipStillTimesOut) {
    Behind* behind = MakeBehind();
    InfoTouchText* tip = OpenTooltip("Headline", "", 960, 400);
    ASSERT_NE(tip, nullptr);
    tip->SetAutoTimeout(1);
    tip->RemoveTouch();
    const engine::ObjectHandle h = tip->Object().Handle();
    Steps(5);
    Tap(960, 420);
    EXPECT_EQ(behind->clicks, 1);
    EXPECT_FALSE(tip->fadeOut);
    // 1 s of frames, then 1/7 s of shrinking.
    Steps(50);
    EXPECT_TRUE(h.IsValid());
    Steps(15);
    EXPECT_FALSE(h.IsValid());
}

}  // namespace
