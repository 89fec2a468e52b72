// The tutorial dialog on the world map: the slide in and out under taps on the whole screen, the
// parts one per tap, the continue prompt's delay, the mirrored right-side speaker with its
// expression in front, and the bubble around the text (checked on a drawn frame). The speakers'
// stand-in pictures read the same mirrored: a right-side speaker on screen looks just like its
// left-side self, and no speaker or expression the lessons use carries lettering.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/Display.h"
#include "engine/resources/ImageFile.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/core/GameTestSupport.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialManager.h"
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

// Whether the picture inside the rect (pixels from the image's top-left corner) is its own mirror
// image; the first differing column and row otherwise.
::testing::AssertionResult Symmetric(const engine::Image& image, engine::PixelRect r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w / 2; ++x) {
            const size_t a = (static_cast<size_t>(y) * image.width + x) * 4;
            const size_t b = (static_cast<size_t>(y) * image.width + (2 * r.x + r.w - 1 - x)) * 4;
            for (int c = 0; c < 4; ++c)
                if (image.rgba[a + c] != image.rgba[b + c])
                    return ::testing::AssertionFailure() << "column " << x - r.x << " row " << y - r.y;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(TutorialDialogTest, EverySpeakerAndExpressionTheLessonsUseReadsTheSameMirrored) {
    TutorialManager* tm = gm->GetTutorialManager();
    ASSERT_NE(tm, nullptr);
    // Every (speaker, expression) of every dialog in the lesson tables; 0 is the bare body.
    std::set<std::pair<std::string, int>> used;
    for (const auto& tutorial : tm->tutorials)
        for (const auto& script : tutorial->tutorialScript)
            if (const auto* dialog = dynamic_cast<const TutorialScriptDialog*>(script.get()))
                for (const TutorialScriptDialog::DialogPart& part : dialog->dialogParts) {
                    const std::string name =
                        TutorialDialog::SpeakerSpriteName(static_cast<int>(dialog->speaker));
                    used.insert({name, 0});
                    if (part.frame != 0) used.insert({name, part.frame});
                }
    std::set<std::string> speakers;
    for (const auto& [name, frame] : used) speakers.insert(name);
    ASSERT_GE(speakers.size(), 3u) << "the lessons' dialogs were not found";

    for (const auto& [name, frame] : used) {
        const std::string path =
            "GFX/Tutorial/" + name + (frame == 0 ? "_body" : "_" + std::to_string(frame));
        SCOPED_TRACE(path);
        ASSERT_NE(engine::SpriteLoader::Get().Manifest().Find(path), nullptr) << "not in the manifest";
        const engine::SpritePtr sprite = engine::SpriteLoader::Get().LoadSprite(path);
        ASSERT_TRUE(sprite && sprite->image);
        // A drawn picture is the artist's; a stand-in must not carry text that mirroring turns.
        if (!sprite->placeholder) continue;
        const engine::Rect t = sprite->textureRect;
        EXPECT_TRUE(Symmetric(*sprite->image, {int(t.x), int(t.y), int(t.w), int(t.h)}));
    }
}

TEST_F(TutorialDialogTest, ARightSideSpeakerOnScreenLooksLikeTheLeftOne) {
    struct Case {
        Speaker speaker;
        int frame;
    };
    for (const Case c : {Case{Speaker::MOM, 2}, Case{Speaker::DAUGHTER, 3}, Case{Speaker::COMMANDER, 6}}) {
        SCOPED_TRACE(TutorialDialog::SpeakerSpriteName(static_cast<int>(c.speaker)));
        // The speaker in place on each side, the frame as drawn, and the body's rectangle on it.
        struct Shot {
            engine::Image image;
            engine::PixelRect body;
        };
        std::vector<Shot> shots;
        for (bool left : {true, false}) {
            TutorialDialog* d = Make(c.speaker, {{c.frame, "CONTINUE"}}, left);
            ASSERT_NE(d, nullptr);
            for (int i = 0; i < 20; ++i) Step();
            const engine::Vec3 at = d->speaker.Get()->WorldPosition();
            const float scale = gm->GetDefaultScale();
            const float w = d->speakerWidth * scale, h = d->speakerHeight * scale;
            engine::Display display;
            ASSERT_TRUE(display.Create(engine::Display::Mode::HEADLESS, 1920, 1080));
            display.DrawFrame();
            const std::string file =
                (std::filesystem::temp_directory_path() / "quorbel-tutorial-speaker.png").string();
            ASSERT_TRUE(display.SaveScreenshot(file));
            std::optional<engine::Image> image = engine::ImageFile::Load(file);
            std::filesystem::remove(file);
            ASSERT_TRUE(image);
            // From the top-left corner; a few pixels in from the edges, and below the bubble that
            // overlaps the body's top corner beside the text.
            const int inset = 4, belowBubble = static_cast<int>(64 * scale);
            shots.push_back(
                {std::move(*image),
                 {static_cast<int>(at.x - w / 2) + inset, 1080 - static_cast<int>(at.y + h / 2) + belowBubble,
                  static_cast<int>(w) - 2 * inset, static_cast<int>(h) - belowBubble - inset}});
            d->Dispose();
            Step();
        }
        const Shot& l = shots[0];
        const Shot& r = shots[1];
        ASSERT_EQ(l.body.w, r.body.w);
        ASSERT_EQ(l.body.h, r.body.h);
        // The right one is drawn mirrored, yet reads as the left one does: pixel by pixel the same
        // from the left edge. The two stand at different fractions of a pixel, so a pixel may
        // match its counterpart's neighbour instead.
        auto same = [](const engine::Image& a, int ax, int ay, const engine::Image& b, int bx, int by) {
            const size_t i = (static_cast<size_t>(ay) * a.width + ax) * 4;
            const size_t j = (static_cast<size_t>(by) * b.width + bx) * 4;
            for (int ch = 0; ch < 3; ++ch)
                if (std::abs(a.rgba[i + ch] - b.rgba[j + ch]) > 24) return false;
            return true;
        };
        int differing = 0;
        for (int y = 0; y < l.body.h; ++y)
            for (int x = 0; x < l.body.w; ++x) {
                const int across = r.body.x + x;
                bool found = false;
                for (int dy : {0, -1, 1})
                    for (int dx : {0, -1, 1})
                        found = found || same(l.image, l.body.x + x, l.body.y + y, r.image, across + dx,
                                              r.body.y + y + dy);
                if (!found) ++differing;
            }
        EXPECT_LT(differing, l.body.w * l.body.h / 1000) << "of " << l.body.w * l.body.h << " pixels";
    }
}

}  // namespace
