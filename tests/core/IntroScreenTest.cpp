// The story intro on a first start: the scenes' timeline, the black first second of scene 5, the
// smoke's frames, the text boxes, the two-tap skip and the hint's time-out, and the first load going
// on afterwards.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/IntroScreen.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "tests/core/GameTestSupport.h"

namespace {

// Each test starts the game with the intro switched on and then drives it step by step. `gm` stays
// null until `StartIntro` has run, and `Intro` looks the component up again on each call, so it
// gives null once the intro object is gone.
class IntroScreenTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Must be set before `StartIntro` calls `Start`, because the tests need a start that shows
        // the intro.
        GameManager::introOnFirstStart = true;
    }
    // Gives null when the game does not start or no intro turns up within the limit of 120, so
    // each test asserts the result before using it.
    IntroScreen* StartIntro() {
        gm = Start();
        if (!gm) return nullptr;
        StepUntil([this] { return Intro() != nullptr; }, 120);
        return Intro();
    }
    IntroScreen* Intro() const {
        engine::SceneObject* object = gm ? gm->introScreen.Get() : nullptr;
        return object ? object->GetComponent<IntroScreen>() : nullptr;
    }
    GameManager* gm = nullptr;
};

TEST_F(IntroScreenTest, EightScenesRunOnTheirTimelineAndTheFirstLoadFollows) {
    IntroScreen* intro = StartIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(gm->loadingState, GameManager::LoadingState::INTRO);
    // The loop below records a start only when the scene number changes, so the first scene is
    // entered by hand: one entry plus seven changes makes the eight expected.
    std::vector<float> starts = {intro->introStatus};
    int scene = intro->currentScene;
    float scene5Black = 0, textIn4And7 = 0;
    StepUntil(
        [&] {
            // Fetched anew on each step, since a pointer kept from before would dangle if the
            // intro were disposed; the assertion after the loop reports that case.
            IntroScreen* i = Intro();
            if (!i) return true;
            // The upper bound keeps a scene number past the last scene from adding a ninth start.
            if (i->currentScene != scene && i->currentScene <= IntroScreen::MAX_SCENES) {
                scene = i->currentScene;
                starts.push_back(i->introStatus);
            }
            // Seconds since scene 5 began. The window from 0.05 to 0.95 leaves a margin at both
            // ends of the black second. A failing step stores its `t`, which is above 0.05, so a
            // result of 0 means that no step failed.
            const float t = i->introStatus - IntroScreen::SceneStart(5);
            if (i->currentScene == 5 && t > 0.05f && t < 0.95f && i->fadeColor.a < 1) scene5Black = t;
            if (i->currentScene == 4 || i->currentScene == 7)
                textIn4And7 = std::max(textIn4And7, i->textOpacity);
            return i->IsOver();
        },
        60 * 40);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_NEAR(Intro()->introStatus, 34, 0.05);
    ASSERT_EQ(starts.size(), 8u);
    for (size_t s = 0; s < starts.size(); ++s)
        EXPECT_NEAR(starts[s], IntroScreen::SCENE_STARTS[s], 0.05) << s + 1;
    EXPECT_EQ(scene5Black, 0) << "scene 5 stays black for its first second";
    EXPECT_EQ(textIn4And7, 0) << "scenes 4 and 7 show no text";
    // Once over, the first load takes over and disposes the intro.
    StepUntil([this] { return gm->loadingState == GameManager::LoadingState::INITIAL; }, 600);
    StepUntil([this] { return !gm->introScreen.IsValid(); }, 600);
    EXPECT_FALSE(gm->introScreen.IsValid());
}

TEST_F(IntroScreenTest, EverySmokeFrameOfTheFifthSceneIsASpriteOfTheManifest) {
    IntroScreen* intro = StartIntro();
    ASSERT_NE(intro, nullptr);
    const engine::SpriteManifest& manifest = engine::SpriteLoader::Get().Manifest();
    int frames = 0;
    std::set<int> shown;
    StepUntil([&] {
        IntroScreen* i = Intro();
        if (!i || i->currentScene > 5) return true;
        // Returning false only keeps the stepping going; the predicate serves as a check that runs
        // on each step of scene 5.
        if (i->currentScene < 5) return false;
        ++frames;
        const std::string at = "at " + std::to_string(i->introStatus - IntroScreen::SceneStart(5)) + " s";
        EXPECT_GE(i->visualFXFrame, 1) << at;
        EXPECT_LE(i->visualFXFrame, 4) << at;
        // Frame 3, for example, gives "GFX/Intro/intro_bg/intro_05_smoke3_480".
        const std::string path =
            "GFX/Intro/intro_bg/intro_05_smoke" + std::to_string(i->visualFXFrame) + "_480";
        EXPECT_NE(manifest.Find(path), nullptr) << path << " " << at;
        const engine::SceneObject* smoke = i->s5c1fx.Get();
        const auto* renderer = smoke ? smoke->GetComponent<engine::SpriteRenderer>() : nullptr;
        EXPECT_TRUE(renderer && renderer->sprite) << "the smoke has no sprite " << at;
        shown.insert(i->visualFXFrame);
        return false;
    });
    // Without this count the checks above would pass unnoticed if scene 5 were never reached.
    EXPECT_GT(frames, 200) << "scene 5 ran";
    EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(IntroScreenTest, TheTextOfASceneFadesInAfterItsStartAndOutBeforeItsEnd) {
    IntroScreen* intro = StartIntro();
    ASSERT_NE(intro, nullptr);
    // The three samples are taken in rising order of `introStatus`: before the fade-in, at full
    // opacity and late in the fade-out.
    StepUntil([&] { return intro->introStatus >= 0.3f; });
    EXPECT_EQ(intro->textOpacity, 0);
    StepUntil([&] { return intro->introStatus >= 1.5f; });
    EXPECT_EQ(intro->textOpacity, 1);
    EXPECT_GT(intro->textBoxWidth, 2 * intro->textBoxBorderWidth) << "the box is wider than its borders";
    StepUntil([&] { return intro->introStatus >= 3.95f; });
    EXPECT_LT(intro->textOpacity, 0.5f);
}

TEST_F(IntroScreenTest, TwoTapsInTheLowerRightSkipItAndOtherTapsOnlyKeepTheHint) {
    IntroScreen* intro = StartIntro();
    ASSERT_NE(intro, nullptr);
    const float corner[2] = {1800, 100};
    const float middle[2] = {900, 600};
    intro->OnClick(corner[0], corner[1], 0);
    EXPECT_TRUE(intro->skip) << "the first tap shows the hint";
    EXPECT_TRUE(intro->skipText.Get()->ActiveSelf());
    // Thirty steps are about half a second, so the second tap falls within the hint's first
    // second.
    for (int i = 0; i < 30; ++i) Step();
    intro->OnClick(corner[0], corner[1], 0);
    EXPECT_FALSE(intro->IsOver()) << "a tap in the hint's first second does nothing";

    // About 2.5 seconds have now passed since the hint appeared. The tap sets the timer back to 1,
    // not 0, so the hint's first second does not start over.
    for (int i = 0; i < 60 * 2; ++i) Step();
    intro->OnClick(middle[0], middle[1], 0);
    EXPECT_FLOAT_EQ(intro->skipTimer, 1) << "a tap elsewhere keeps the hint three more seconds";
    EXPECT_FALSE(intro->IsOver());

    // Without a further tap the hint goes after its four seconds; the next tap shows it again.
    for (int i = 0; i < 60 * 3 + 5; ++i) Step();
    // 185 steps are about 3.08 seconds; counted from 1 the timer passes 4, and the hint goes.
    EXPECT_FALSE(intro->skip);
    EXPECT_FALSE(intro->skipText.Get()->ActiveSelf());
    intro->OnClick(corner[0], corner[1], 0);
    EXPECT_TRUE(intro->skip);
    EXPECT_FALSE(intro->IsOver());

    // 70 steps are about 1.17 seconds, just beyond the first second in which a tap does nothing.
    for (int i = 0; i < 70; ++i) Step();
    intro->OnClick(corner[0], corner[1], 0);
    EXPECT_TRUE(intro->IsOver());
    EXPECT_FALSE(intro->OnClick(corner[0], corner[1], 0)) << "taps are never consumed";
    StepUntil([this] { return gm->loadingState == GameManager::LoadingState::INITIAL; }, 600);
    EXPECT_EQ(gm->loadingState, GameManager::LoadingState::INITIAL);
}

}  // namespace
