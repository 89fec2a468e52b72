// Start-up, the game clock and the screen metrics.

#include <cmath>
#include <limits>

#include "core/InputControlManager.h"
#include "core/IntroScreen.h"
#include "core/LoadingScreen.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "engine/platform/DataFolder.h"
#include "state/PlayerData.h"
#include "state/ServerConfig.h"
#include "tests/core/GameTestSupport.h"

using engine::Screen;
using gametest::GameTest;

namespace {

// Checks how the game manager comes up: its screen metrics, its day arithmetic, and the path from
// the loader through the intro or straight into the first load. The metric and clock tests call
// the manager without the fixture, so they put back the global screen size and epoch themselves.
// The others use the fixture's Start(), which ends one frame without updating the scene, then
// advance frame by frame and read the manager's public loading fields. Preferences, data files and
// the intro switch must therefore be set before Start().
class ScreenSize {
public:
    // The size is global to the engine, so two of these alive at once would overwrite each other;
    // keep one per scope.
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    // Goes back to the fixed 1920x1080 the fixtures also use, not to the size found before, and
    // does so even when a failed assertion leaves the scope early.
    ~ScreenSize() { Screen::SetSize(1920, 1080); }
};

// Visits each root and its descendants depth first, testing an object before its children.
int CountWith(const std::function<bool(const engine::SceneObject&)>& pred) {
    int n = 0;
    // A named std::function rather than auto, because the lambda has to call itself through the
    // captured name.
    std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
        if (pred(o)) ++n;
        for (const engine::SceneObject* c : o.Children()) walk(*c);
    };
    for (const engine::SceneObject* root : engine::Scene::Get().Roots()) walk(*root);
    return n;
}

// Counts objects that carry a T, not the components themselves: two of them on one object would
// count once.
template <class T>
int CountComponents() {
    return CountWith([](const engine::SceneObject& o) { return o.GetComponent<T>() != nullptr; });
}

}  // namespace

TEST(GameManagerMetrics, ScaleRatioAndHeadingSizesAtTheScreenEdgeCases) {
    struct Case {
        int w, h;
        // In these rows scale is the short side over 1080 (720 / 1080 = 0.66667), ratio is height
        // over width, and h1 is 42 * 0.5 * width / height, so 2400x1080 gives 21 * 2.2222 =
        // 46.6667.
        float scale, aspectCorrection, ratio, h1;
    };
    // The expected correction is the whole part of width / height, divided by 1.777. 2159 / 1080 =
    // 1.999 still counts as 1 while 2160 / 1080 counts as 2, so a rounding division would fail the
    // rows just below a whole ratio.
    const Case cases[] = {
        {1920, 1080, 1.0f, 1 / 1.777f, 0.5625f, 37.3333f},     // 16:9 landscape
        {1080, 1920, 1.0f, 0.0f, 1.7778f, 11.8125f},           // portrait: no correction
        {2400, 1080, 1.0f, 2 / 1.777f, 0.45f, 46.6667f},       // 20:9, the short side decides
        {1280, 720, 0.66667f, 1 / 1.777f, 0.5625f, 37.3333f},  // smaller screen, same shape
        {2160, 1080, 1.0f, 2 / 1.777f, 0.5f, 42.0f},           // exactly 2:1
        {3239, 1080, 1.0f, 2 / 1.777f, 0.33343f, 62.9806f},    // just below 3:1
        {2159, 1080, 1.0f, 1 / 1.777f, 0.50023f, 41.9806f},    // just below 2:1
    };
    // Made once, before the sizes change, so the metrics have to follow the current screen and not
    // one remembered at construction.
    GameManager gm;
    for (const Case& c : cases) {
        ScreenSize size(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(gm.GetDefaultScale(), c.scale, 1e-4);
        EXPECT_NEAR(GameManager::GetAspectRatioCorrection(), c.aspectCorrection, 1e-4);
        EXPECT_NEAR(gm.GetScreenRatio(), c.ratio, 1e-4);
        EXPECT_NEAR(GameManager::GetDefaultH1Size(), c.h1, 1e-3);
    }
    ScreenSize hd(1920, 1080);
    // The three sizes differ from h1 only in their factor: 44.8, 33.6 and 29.87 at 16:9.
    EXPECT_NEAR(GameManager::GetDefaultH0Size(), 42 * 0.6f * 1920 / 1080, 1e-3);
    EXPECT_NEAR(GameManager::GetDefaultH2Size(), 42 * 0.45f * 1920 / 1080, 1e-3);
    EXPECT_NEAR(GameManager::GetDefaultH3Size(), 42 * 0.4f * 1920 / 1080, 1e-3);
}

TEST(GameManagerClock, DayNumbersAndTheEpochCorrection) {
    constexpr int64_t kDay = 86400 * PlayerData::TICKS_TO_SECOND;
    struct DayCase {
        int64_t ticks;
        int day;
    };
    // Both sides of a day boundary: the last tick of a day still belongs to it, and the remainder
    // is dropped, as with the 5 ticks past day 20000.
    const DayCase days[] = {{0, 0}, {kDay - 1, 0}, {kDay, 1}, {2 * kDay - 1, 1}, {20000 * kDay + 5, 20000}};
    for (const DayCase& c : days) EXPECT_EQ(GameManager::Day(c.ticks), c.day) << c.ticks;

    // The epoch is static and would leak into later tests. Only EXPECT checks follow, which don't
    // return, so the restore at the end is reached even when one fails.
    const int64_t saved = GameManager::javaEpoch;
    GameManager::javaEpoch = engine::Clock::UNIX_EPOCH_TICKS;
    constexpr int64_t E = 62'135'596'800;  // seconds from 0001-01-01 to 1970-01-01
    struct CorrectionCase {
        int64_t t, expected;
    };
    // In seconds: 62,136,596,800 loses E and -62,134,596,800 gains it, both ending at 1,000,000.
    const CorrectionCase corrections[] = {
        {E + 1'000'000, 1'000'000},      // a value on the old epoch comes over
        {-E + 1'000'000, 1'000'000},     // so does one that went the other way
        {1'700'000'000, 1'700'000'000},  // an ordinary value stays
        {0, 0},
    };
    for (const CorrectionCase& c : corrections) EXPECT_EQ(GameManager::NowCorrection(c.t), c.expected) << c.t;
    GameManager::javaEpoch = saved;
}

TEST_F(GameTest, StartUpMakesTheSingletonsInOrderAndLogsTheScreen) {
    // Any rate other than 60 would do; it shows that start-up sets the rate itself.
    Screen::SetTargetFrameRate(25);
    // Has to exist before Start(), as the screen line is logged during start-up.
    engine::Log::Capture capture;
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(LocalizationManager::instance, nullptr);
    ASSERT_NE(GameEventManager::instance, nullptr);
    // Creation order stands in for the order of start-up: localization, then the event bus, then
    // the manager.
    EXPECT_LT(LocalizationManager::instance->Object().CreationOrder(),
              GameEventManager::instance->Object().CreationOrder());
    EXPECT_LT(GameEventManager::instance->Object().CreationOrder(), gm->Object().CreationOrder());
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_TRUE(capture.Contains("Screen : 1920/1080"));

    // The clock counts from 1970-01-01 local time.
    EXPECT_EQ(GameManager::Now(), gametest::StartTicks() - engine::Clock::UNIX_EPOCH_TICKS);
    EXPECT_EQ(GameManager::Day(), GameManager::Day(GameManager::Now()));

    // What InitGame made, in its order: input router, sprite cache, cloud configuration, sound
    // manager registered first on the bus, and a fresh record with the world map as the half shown.
    ASSERT_NE(gm->GetInputControlManager(), nullptr);
    EXPECT_EQ(gm->GetInputControlManager()->defaultBorder, 12.0f);
    EXPECT_NE(gm->GetSRM(), nullptr);
    EXPECT_NE(gm->GetServerConfig(), nullptr);
    ASSERT_NE(gm->GetSoundManager(), nullptr);
    // Guards the next line, since front() on an empty list is undefined.
    ASSERT_FALSE(GameEventManager::instance->Receivers().empty());
    EXPECT_EQ(GameEventManager::instance->Receivers().front(), gm->GetSoundManager());
    ASSERT_NE(gm->GetPlayerData(), nullptr);
    EXPECT_EQ(gm->GetPlayerData()->crystals, 100);
    EXPECT_TRUE(gm->showWorldMap);
    EXPECT_FALSE(gm->needsAcceptLegal);
    EXPECT_EQ(gm->Object().transform.localPosition.x, 0);

    // A second loader finds the three singletons and makes none of them again.
    PrefabFactory::Create("Prefabs/Loader");
    engine::Scene::Get().EndFrame();
    EXPECT_EQ(GameManager::instance, gm);
    EXPECT_EQ(CountComponents<GameManager>(), 1);
    EXPECT_EQ(CountComponents<GameEventManager>(), 1);
    EXPECT_EQ(CountComponents<LocalizationManager>(), 1);
}

TEST_F(GameTest, IntroPlaysUnlessAnAutosaveExistsOrTheSettingAsksForIt) {
    struct Case {
        const char* file;  // a file put in the data folder first, or null
        int startWithIntro;
        GameManager::LoadingState state;
    };
    // The fixture's SetUp switches this off for each test, so it needs no restoring here.
    GameManager::introOnFirstStart = true;
    const Case cases[] = {
        {nullptr, 0, GameManager::LoadingState::INTRO},
        {"savedGames0.gd", 0, GameManager::LoadingState::INITIAL},
        {"savedGames2.gd", 0, GameManager::LoadingState::INITIAL},
        {"savedGames4.gd", 0, GameManager::LoadingState::INITIAL},
        {"savedGames1.gd", 0, GameManager::LoadingState::INTRO},  // not an autosave
        {"savedGames6.gd", 0, GameManager::LoadingState::INTRO},  // the reset slot is none either
        {"savedGames0.gd", 1, GameManager::LoadingState::INTRO},
        {nullptr, 1, GameManager::LoadingState::INTRO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + ", start_with_intro " +
                     std::to_string(c.startWithIntro));
        // Each case needs a manager of its own; with the last one's singletons still in the scene,
        // the loader would make no new ones.
        engine::Scene::Get().Clear();
        // Removes what earlier cases wrote, so that the case's own file is the only save present.
        for (const char* name :
             {"savedGames0.gd", "savedGames1.gd", "savedGames2.gd", "savedGames4.gd", "savedGames6.gd"})
            engine::DataFolder::Delete(name);
        if (c.file) {
            ASSERT_TRUE(engine::DataFolder::WriteText(c.file, "x"));
        }
        engine::PreferenceStore::Instance().SetInt("start_with_intro", c.startWithIntro);

        GameManager* gm = Start();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->loadingState, c.state);
        EXPECT_TRUE(gm->isLoading);
        // No frame has been stepped yet, so the count is still at its start; the steps below 1 are
        // waits before the real work.
        EXPECT_EQ(gm->loadingStep, -30);
        const bool intro = c.state == GameManager::LoadingState::INTRO;
        EXPECT_EQ(gm->maxLoadingSteps, intro ? 5 : 29);
        EXPECT_EQ(gm->showIntroScreen, intro);
        EXPECT_EQ(gm->introScreen.IsValid(), intro);
        EXPECT_EQ(gm->loadingScreen.IsValid(), !intro);
        // True only for slots 0, 2 and 4 with the setting at 0. The null test comes first because
        // a std::string can't be built from a null pointer.
        EXPECT_EQ(gm->skipIntro, c.file && std::string(c.file) != "savedGames1.gd" &&
                                     std::string(c.file) != "savedGames6.gd" && c.startWithIntro == 0);
        // Pinch zoom is forbidden during the intro and allowed for the first load.
        EXPECT_EQ(gm->GetInputControlManager()->allowPinchZoom, !intro);
        EXPECT_EQ(gm->GetSoundManager()->introLoaded, intro);
    }
}

TEST_F(GameTest, IntroHandsOverToTheFirstLoadAfterItsStepsAndIsDisposedThen) {
    GameManager::introOnFirstStart = true;
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->loadingState, GameManager::LoadingState::INTRO);
    // Skipped with two taps in the lower right; from then on the over intro grants a step a frame.
    Step();
    IntroScreen* intro = gm->introScreen.Get()->GetComponent<IntroScreen>();
    ASSERT_NE(intro, nullptr);
    // Calls the screen directly, past the input router. y counts from the bottom, so (1800, 60) is
    // the lower right of 1920x1080.
    intro->OnClick(1800, 60, 0);
    // At a step a frame, 70 frames would be more than enough to get from -30 past step 5, so
    // staying in the intro shows that the steps are being held back.
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_EQ(gm->loadingState, GameManager::LoadingState::INTRO) << "the intro holds the first load";
    intro->OnClick(1800, 60, 0);
    // The last use of this pointer: the screen is disposed during the stepping below and it
    // dangles from then on.
    ASSERT_TRUE(intro->IsOver());
    const int n = StepUntil([gm] { return gm->loadingState == GameManager::LoadingState::INITIAL; });
    // From -30 to the intro's step 5 is 35 advances, which at one a frame fits about 34 frames
    // with a little slack.
    EXPECT_NEAR(n, 34, 2);
    EXPECT_EQ(gm->loadingStep, -10) << "the first load starts closer after the intro";
    EXPECT_FALSE(gm->introScreen.IsValid());
    EXPECT_EQ(CountComponents<IntroScreen>(), 0) << "disposed in the frame the first load began";
    EXPECT_EQ(CountComponents<LoadingScreen>(), 1);
    // The flag alone therefore doesn't tell whether the intro is live; the handle checked above
    // does.
    EXPECT_TRUE(gm->showIntroScreen) << "kept for the rest of the run";
    EXPECT_TRUE(gm->GetInputControlManager()->allowPinchZoom);
}

TEST_F(GameTest, StartWithoutIntroWaitsThirtyFramesThenRunsStepOne) {
    ASSERT_TRUE(engine::DataFolder::WriteText("savedGames0.gd", "x"));
    GameManager* gm = Start();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->loadingState, GameManager::LoadingState::INITIAL);
    // The first wait is granted by entering the state; the other 29 and step 1 follow the half
    // second of the loading screen's fade-in, one frame each.
    EXPECT_NEAR(StepUntil([gm] { return gm->loadingStep >= 1; }), 1 + 30 + 30, 1);
    // The wait above ends at 1 or more; this rules out a jump past the first step.
    EXPECT_EQ(gm->loadingStep, 1);
    EXPECT_NE(gm->GetHintManager(), nullptr);
}
