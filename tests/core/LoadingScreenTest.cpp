#include "core/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/VisualBlockingLayer.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

using LS = GameManager::LoadingState;

namespace {

// A frame time that adds up exactly: the fades reach 0.5 and 1 on whole frames.
constexpr float kDt = 1.0f / 64;

// The loading screen in front of a game manager that plays the loading loop's part of the
// protocol: one step per granted frame, each step clearing the grant, before the screen's update.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Get().Clear();
        engine::Assets::SetRoot(QUORBEL_ASSET_DIR);
        engine::TemplateLibrary::Get().ClearCache();
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        engine::Screen::SetSize(1920, 1080);
        GameManager::instance = &gm;
    }
    void TearDown() override {
        engine::Scene::Get().Clear();
        GameManager::instance = nullptr;
        engine::Screen::SetSize(1920, 1080);
    }

    // As SetLoadingState does it: the first step needs no grant.
    LoadingScreen* Open(LS ls, int maxSteps, bool skipFadeIn, int firstStep = -10) {
        gm.loadingStep = firstStep;
        gm.mayContinueLoading = true;
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::LOADING_SCREEN);
        if (!object) return nullptr;
        LoadingScreen* screen = object->GetComponent<LoadingScreen>();
        if (!screen) return nullptr;
        screen->Init(ls, maxSteps, skipFadeIn);
        object->transform.localPosition = {0, 0, -2.5f};
        handle = object->Handle();
        return screen;
    }

    // One frame; true if a step ran in it. stepping = false holds the step still (a waiting step).
    bool Frame(bool stepping = true) {
        bool ran = false;
        if (gm.mayContinueLoading) {
            if (stepping) gm.loadingStep += 1;
            gm.mayContinueLoading = false;
            ran = true;
        }
        engine::Scene::Get().Update(kDt);
        engine::Scene::Get().EndFrame();
        return ran;
    }

    static float OverlayAlpha(const LoadingScreen& s) {
        const engine::SceneObject* o = s.fadeOverlay.Get();
        return o ? o->GetComponent<engine::SpriteRenderer>()->color.a : -1;
    }
    static float FillScale(const LoadingScreen& s) {
        const engine::SceneObject* o = s.backgroundBarFill.Get();
        return o ? o->transform.localScale.x : -1;
    }
    // The fill's scale when the bar is full: the bar's inner length over the fill's 32 pixels.
    static float FullScale(const LoadingScreen& s) { return (s.scaledWidth - 2 * s.spacer - 16) / 32; }

    // World rectangle a sprite object covers.
    static engine::Rect Covers(engine::ObjectHandle h) {
        const engine::SceneObject* o = h.Get();
        if (!o) return {};
        const auto* r = o->GetComponent<engine::SpriteRenderer>();
        if (!r || !r->sprite) return {};
        const engine::Vec2 size = r->sprite->size;
        const engine::Vec2 pivot = r->sprite->pivot;
        return o->WorldMatrix().ApplyBounds({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
    }

    // CleanContent of this build disposes what a state replaces (it may still be an empty stand-in).
    static bool CleanContentIsBuilt() {
        GameManager probe;
        probe.showWorldMap = true;
        probe.CleanContent(LS::LEVEL);
        return !probe.showWorldMap;
    }

    GameManager gm;
    engine::ObjectHandle handle;
};

void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

}  // namespace

TEST_F(LoadingScreenTest, NoStepDuringTheFadeInThenWaitingFramesOnePerFrame) {
    struct Case {
        LS state;
        bool skipFadeIn;
        int silentFrames;  // the fade-in's frames: nothing is granted until the frame after
    };
    for (const Case& c :
         {Case{LS::LEVEL, false, 64}, Case{LS::WORLD, false, 64}, Case{LS::INITIAL, true, 32}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        engine::Scene::Get().Clear();
        LoadingScreen* screen = Open(c.state, 29, c.skipFadeIn);
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(OverlayAlpha(*screen), c.skipFadeIn ? 1 : 0);

        EXPECT_TRUE(Frame()) << "the first step is granted by entering the state";
        int granted = 0;
        for (int f = 0; f < c.silentFrames; ++f) granted += Frame() ? 1 : 0;
        EXPECT_EQ(granted, 0);
        EXPECT_FALSE(screen->isFadeIn);
        EXPECT_FLOAT_EQ(OverlayAlpha(*screen), 0);
        EXPECT_EQ(gm.loadingStep, -9);
        // The waiting frames (negative steps) aim the bar at 0, so each is granted at once.
        for (int f = 0; f < 9; ++f) EXPECT_TRUE(Frame());
        EXPECT_EQ(gm.loadingStep, 0);
        EXPECT_FLOAT_EQ(FillScale(*screen), 0);
    }
}

TEST_F(LoadingScreenTest, BarRisesAtMostItsLengthPerSecondNeverMovesBackAndIsFullAtTheLastStep) {
    for (int maxSteps : {29, 30}) {
        SCOPED_TRACE(maxSteps);
        engine::Scene::Get().Clear();
        LoadingScreen* screen = Open(LS::WORLD, maxSteps, false, 0);
        ASSERT_NE(screen, nullptr);
        while (screen->isFadeIn) Frame();

        float lastPerc = 0, lastScale = 0;
        int frames = 0;
        bool knockedBack = false;
        while (gm.loadingStep < maxSteps && frames < 1000) {
            // A step that waits a few frames: the bar must not care.
            Frame(gm.loadingStep != 10 || frames % 4 == 0);
            ++frames;
            // A step number that falls back (a repeated step) must not pull the bar back.
            if (gm.loadingStep == 20 && !knockedBack) {
                gm.loadingStep = 5;
                knockedBack = true;
            }
            EXPECT_GE(screen->currentPerc, lastPerc);
            EXPECT_LE(screen->currentPerc - lastPerc, kDt + 1e-6f);
            EXPECT_GE(FillScale(*screen), lastScale);
            lastPerc = screen->currentPerc;
            lastScale = FillScale(*screen);
        }
        ASSERT_EQ(gm.loadingStep, maxSteps);
        // However quick the steps, a whole bar takes at least a second.
        EXPECT_GE(frames, 63);

        // The last step is granted once the bar is full.
        while (!gm.mayContinueLoading) Frame(false);
        EXPECT_FLOAT_EQ(screen->currentPerc, 1);
        EXPECT_FLOAT_EQ(FillScale(*screen), FullScale(*screen));
        // Beyond the last step the bar stays full and grants every frame.
        EXPECT_TRUE(Frame());
        EXPECT_TRUE(gm.mayContinueLoading);
        EXPECT_FLOAT_EQ(FillScale(*screen), FullScale(*screen));
    }
}

TEST_F(LoadingScreenTest, SplashIsMadeExactlyWhenTheViewIsBlack) {
    for (LS state : {LS::LEVEL, LS::WORLD, LS::SAVEGAME, LS::RESTART}) {
        SCOPED_TRACE(static_cast<int>(state));
        engine::Scene::Get().Clear();
        LoadingScreen* screen = Open(state, 29, false);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->hasSplash);
        for (int f = 1; f < 32; ++f) {
            Frame();
            ASSERT_FALSE(screen->hasSplash) << "frame " << f;
            EXPECT_LT(OverlayAlpha(*screen), 1);
        }
        Frame();
        EXPECT_TRUE(screen->hasSplash);
        EXPECT_FLOAT_EQ(OverlayAlpha(*screen), 1);
        EXPECT_TRUE(screen->titleImage.IsValid());
        EXPECT_TRUE(screen->backgroundBar.IsValid());
        EXPECT_TRUE(screen->loadingHintBar.IsValid());
        EXPECT_FALSE(screen->titleLogo.IsValid()) << "the logo belongs to the first loading only";
        Frame();
        EXPECT_NEAR(OverlayAlpha(*screen), 1 - 2 * kDt, 1e-5f) << "then it clears to the splash";
    }
}

TEST_F(LoadingScreenTest, ReplacedContentGoesAtHalfFadeInNeverBefore) {
    if (!CleanContentIsBuilt()) GTEST_SKIP() << "CleanContent disposes nothing in this build";
    struct Case {
        LS state;
        bool worldMapGoes, playfieldGoes;
    };
    for (const Case& c : {Case{LS::LEVEL, true, false}, Case{LS::WORLD, false, true},
                          Case{LS::SAVEGAME, false, false}, Case{LS::RESTART, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        engine::Scene::Get().Clear();
        gm.showWorldMap = true;
        gm.showPlayfield = true;
        LoadingScreen* screen = Open(c.state, 29, false);
        ASSERT_NE(screen, nullptr);
        for (int f = 1; f < 32; ++f) {
            Frame();
            ASSERT_TRUE(gm.showWorldMap && gm.showPlayfield) << "frame " << f << ", before the view is black";
        }
        Frame();
        EXPECT_EQ(gm.showWorldMap, !c.worldMapGoes);
        EXPECT_EQ(gm.showPlayfield, !c.playfieldGoes);
    }
}

TEST_F(LoadingScreenTest, FirstLoadingOpensBlackWithLogoAndLaysOutInReferencePixels) {
    // 2560 x 1440 is 1920 x 1080 reference pixels at scale 4/3.
    engine::Screen::SetSize(2560, 1440);
    LoadingScreen* screen = Open(LS::INITIAL, 29, true);
    ASSERT_NE(screen, nullptr);
    const float k = 1440.0f / 1080.0f;
    EXPECT_FLOAT_EQ(screen->scale, k);
    EXPECT_FLOAT_EQ(screen->scaledWidth, 1920);
    EXPECT_FLOAT_EQ(screen->scaledHeight, 1080);
    EXPECT_TRUE(screen->hasSplash) << "made at once behind the black";
    EXPECT_FLOAT_EQ(screen->fadeInState, 0.5f);
    EXPECT_FLOAT_EQ(OverlayAlpha(*screen), 1);

    ExpectRect(Covers(screen->fadeOverlay), {0, 0, 2560, 1440}, "overlay");
    // As wide as the screen, centred vertically since it is taller than the screen.
    const float titleHeight = 1344 * 2560.0f / 2048;
    ExpectRect(Covers(screen->titleImage), {0, (1440 - titleHeight) / 2, 2560, titleHeight}, "title");
    ExpectRect(Covers(screen->titleLogo),
               {2560 - 800 * 0.9f * 0.9375f * k, 1440 - 496 * 0.9f * 0.9375f * k, 800 * 0.9f * 0.9375f * k,
                496 * 0.9f * 0.9375f * k},
               "logo in the top-right corner");
    ExpectRect(Covers(screen->loadingHintBar), {0, 0, 2560, 112 * k}, "band of an empty hint");
    // The fill starts 8 pixels inside the bar, which stands 32 from the lower-left corner.
    const engine::SceneObject* fill = screen->backgroundBarFill.Get();
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->WorldPosition().x, 40 * k, 0.01f);
    EXPECT_NEAR(fill->WorldPosition().y, 40 * k, 0.01f);
    const engine::SceneObject* bar = screen->backgroundBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->WorldPosition().x, 32 * k, 0.01f);
    const engine::SceneObject* hint = screen->loadingHint.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(hint->WorldPosition().x, 1280, 0.01f);
    EXPECT_NEAR(hint->WorldPosition().y, 106 * k, 0.01f);
    const auto* text = hint->GetComponent<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->anchor, engine::TextAnchor::LOWER_CENTER);
    EXPECT_FLOAT_EQ(text->fontSize, 40);
    // Everything is in front of the screen's depth, the overlay nearest.
    EXPECT_LT(screen->fadeOverlay->WorldPosition().z, screen->loadingHintBar->WorldPosition().z);
    EXPECT_LT(screen->loadingHintBar->WorldPosition().z, screen->titleImage->WorldPosition().z);

    // It clears to the splash in half a second, granting nothing meanwhile.
    EXPECT_TRUE(Frame());
    for (int f = 0; f < 32; ++f) EXPECT_FALSE(Frame());
    EXPECT_FALSE(screen->isFadeIn);
    EXPECT_TRUE(Frame());
}

TEST_F(LoadingScreenTest, FadeOutTakesTheSplashDownWhenBlackAndThenRemovesTheScreen) {
    LoadingScreen* screen = Open(LS::INITIAL, 29, true, 29);
    ASSERT_NE(screen, nullptr);
    while (screen->isFadeIn || screen->currentPerc < 1) Frame();
    const std::vector<engine::ObjectHandle> splash{
        screen->titleImage,        screen->titleLogo,   screen->backgroundFill, screen->backgroundBar,
        screen->backgroundBarFill, screen->loadingHint, screen->loadingHintBar};
    for (const engine::ObjectHandle& h : splash) ASSERT_TRUE(h.IsValid());

    screen->StartFadeOut();
    gm.mayContinueLoading = false;
    for (int f = 1; f < 32; ++f) {
        Frame();
        EXPECT_FALSE(gm.mayContinueLoading) << "no grants while fading out";
        EXPECT_FALSE(screen->splashRemoved);
    }
    Frame();
    EXPECT_TRUE(screen->splashRemoved);
    EXPECT_FLOAT_EQ(OverlayAlpha(*screen), 1);
    for (const engine::ObjectHandle& h : splash) EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(handle.IsValid());

    for (int f = 1; f < 32; ++f) Frame();
    ASSERT_TRUE(handle.IsValid());
    EXPECT_NEAR(OverlayAlpha(*screen), 2 * kDt, 1e-5f);
    Frame();
    EXPECT_FALSE(handle.IsValid()) << "removed at the end of the fade-out";
    EXPECT_FALSE(gm.mayContinueLoading);
}

TEST_F(LoadingScreenTest, ScreenDimmingCoversTheScreenAndTakesItsOpacity) {
    engine::Screen::SetSize(1921, 1081);
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::VISUAL_BLOCKING_LAYER);
    ASSERT_NE(object, nullptr);
    auto* layer = object->GetComponent<VisualBlockingLayer>();
    ASSERT_NE(layer, nullptr);
    layer->Create(-7);
    // Whole-number halving of the odd size.
    EXPECT_EQ(object->transform.localPosition, (engine::Vec3{960, 540, -6}));
    EXPECT_FLOAT_EQ(object->transform.localScale.x, 1921.0f / 32);
    EXPECT_FLOAT_EQ(object->transform.localScale.y, 1081.0f / 32);
    ASSERT_TRUE(layer->spriteRenderer.IsValid());
    ASSERT_NE(layer->spriteRenderer->sprite, nullptr);
    EXPECT_EQ(layer->spriteRenderer->sprite->size, (engine::Vec2{32, 32}));
    EXPECT_EQ(layer->spriteRenderer->sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(layer->spriteRenderer->color, (engine::Color{0, 0, 0, 0}));

    layer->SetAlpha(0.6f);
    EXPECT_EQ(layer->spriteRenderer->color, (engine::Color{0, 0, 0, 0.6f}));
    const engine::ObjectHandle h = object->Handle();
    layer->Dispose();
    engine::Scene::Get().EndFrame();
    EXPECT_FALSE(h.IsValid());
}
