// The tutorial dialog on the world map: the slide in and out under taps on the whole screen, the
// parts one per tap, the continue prompt's delay, the mirrored right-side speaker with its
// expression in front, and the bubble around the text (checked on a drawn frame).

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/Display.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialDialog.h"
#include "ui/MenuText.h"
#include "ui/TabToContinue.h"
#include "ui/TiledBox.h"
#include "worldmap/WorldMapManager.h"

namespace {

using Speaker = TutorialData::TutorialSpeaker;

class TutorialDialogTest : public gametest::GameTest {
protected:
    void SetUp() override {
        gametest::GameTest::SetUp();
        gm = StartToWorldMap();
        ASSERT_NE(gm, nullptr);
        for (int i = 0; i < 60; ++i) Step();
    }

    // A dialog of the given parts (expression frame, text key), as the manager makes it.
    TutorialDialog* Make(Speaker s, const std::vector<TutorialScriptDialog::DialogPart>& parts, bool left) {
        step = TutorialScriptDialog::Create(s, parts, left);
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::TUTORIAL_DIALOG);
        if (!object) return nullptr;
        auto* d = object->GetComponent<TutorialDialog>();
        d->Create(*step);
        object->transform.localPosition = {0, 0, WorldMapManager::TUTORIAL_OVERLAY_Z};
        handle = object->Handle();
        return d;
    }
    TutorialDialog* Live() const {
        engine::SceneObject* o = handle.Get();
        return o && !o->IsDestroyPending() ? o->GetComponent<TutorialDialog>() : nullptr;
    }
    // A tap anywhere, and the frame in which the bus delivers it.
    void TapAnywhere() {
        Tap(300, 900);
        Step();
    }

    GameManager* gm = nullptr;
    std::unique_ptr<TutorialScriptDialog> step;
    engine::ObjectHandle handle;
};

TEST_F(TutorialDialogTest, TapsCompleteTheSlidesAndShowOnePartEach) {
    TutorialDialog::firstDialogInSession = false;
    TutorialDialog* d = Make(Speaker::MOM, {{2, "CONTINUE"}, {0, "CONTINUE"}, {5, "CONTINUE"}}, true);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->dialogText.Get()->ActiveSelf()) << "no text before the speaker is in place";

    // A tap during the slide-in puts her in place; the bubble shows at the next update.
    Step();
    ASSERT_LT(d->status, 1);
    TapAnywhere();
    EXPECT_EQ(d->status, 1);
    EXPECT_EQ(d->currentDialogPart, 0);
    Step();
    EXPECT_TRUE(d->dialogText.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(d->speaker.Get()->transform.localPosition.x, d->speakerTargetPosition.x);

    // Three parts need three taps; the third starts the slide-out, and a tap then ends it at once.
    TapAnywhere();
    EXPECT_EQ(d->currentDialogPart, 1);
    EXPECT_FALSE(d->speakerFaceOverlay.Get()->ActiveSelf()) << "frame 0 shows no expression";
    TapAnywhere();
    EXPECT_EQ(d->currentDialogPart, 2);
    EXPECT_TRUE(d->speakerFaceOverlay.Get()->ActiveSelf());
    TapAnywhere();
    EXPECT_TRUE(d->moveOut);
    EXPECT_GT(d->status, 0);
    TapAnywhere();
    Step();
    EXPECT_EQ(Live(), nullptr) << "gone after the slide-out";
}

TEST_F(TutorialDialogTest, TheContinuePromptWaitsLongerForLongerFirstTexts) {
    EXPECT_FLOAT_EQ(TutorialDialog::ContinueDelay(true, 300), 2.5f);
    EXPECT_FLOAT_EQ(TutorialDialog::ContinueDelay(false, 40), 7);
    TutorialDialog::firstDialogInSession = true;
    TutorialDialog* d = Make(Speaker::DAD, {{1, "CONTINUE"}}, true);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(TutorialDialog::firstDialogInSession);
    EXPECT_FLOAT_EQ(d->tabToContinue.Get()->GetComponent<TabToContinue>()->maxDelay, 2.5f);
}

TEST_F(TutorialDialogTest, ARightSideSpeakerIsMirroredWithItsExpressionInFront) {
    TutorialDialog* d = Make(Speaker::TRADER, {{6, "CONTINUE"}}, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->speakerSpriteName, "speaker_alien");
    for (int i = 0; i < 20; ++i) Step();
    const engine::SceneObject* body = d->speaker.Get();
    const engine::SceneObject* face = d->speakerFaceOverlay.Get();
    ASSERT_TRUE(body && face);
    EXPECT_LT(body->transform.localScale.x, 0);
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_LT(face->WorldPosition().z, body->WorldPosition().z) << "nearer than the body";
    // Standing on the bottom edge, a twentieth of the screen from the right edge.
    const float scaledWidth = 1920 / gm->GetDefaultScale();
    EXPECT_FLOAT_EQ(d->speakerTargetPosition.x, scaledWidth - d->speakerWidth / 2 - scaledWidth * 0.05f);
    EXPECT_FLOAT_EQ(d->speakerTargetPosition.y, d->speakerHeight / 2);
}

TEST_F(TutorialDialogTest, TheBubbleHoldsTheTextBesideTheSpeaker) {
    TutorialDialog* d = Make(Speaker::DAUGHTER, {{2, "TUTORIAL_INSTRUCTION_COMBAT_6"}}, true);
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 20; ++i) Step();
    const TiledBox* box = d->speechBubbleBody.Get()->GetComponent<TiledBox>();
    const engine::Vec2 text = MenuText::Measure(d->dialogText, TutorialDialog::DEFAULT_TEXT_SCALE);
    EXPECT_FLOAT_EQ(box->width, text.x + 96);
    EXPECT_FLOAT_EQ(box->height, text.y + 96);
    const engine::Vec3 at = d->speechBubbleBody.Get()->transform.localPosition;
    EXPECT_FLOAT_EQ(at.x, d->speakerWidth + d->speakerSpacerX - 48);
    EXPECT_FLOAT_EQ(at.y, d->speakerHeight - 48);

    engine::Display display;
    ASSERT_TRUE(display.Create(engine::Display::Mode::HEADLESS, 1920, 1080));
    display.DrawFrame();
    const std::string shot =
        (std::filesystem::temp_directory_path() / "quorbel-tutorial-dialog.png").string();
    EXPECT_TRUE(display.SaveScreenshot(shot));
}

}  // namespace
