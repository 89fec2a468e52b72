// A returning player's next mission in the real program, headless, by scripted input alone. The
// first start taps area 1 and START in its level select and fights the first stage with the attack
// button held and the special, ultimate and helper keys, until the drone ends it with a star won;
// the program quits on the result screen. The second start, on the same data folder, continues on
// the result screen that comes back, taps area 1 and START of the next stage. While that mission
// loads, the player record still holds the last mission's score: no star may be won and no star
// sound play under the loading screen; the mission shows at score 0 with its three stars empty,
// and is still being played twenty seconds later.
//
// A watcher in each run records what the game did when, so that the script's fixed times are
// checked against the game's own moments.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/LevelResultScreen.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/DrawnSprites.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "ui/ToggleSpritePrefab.h"

namespace shots {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rgb, r, g, b)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Drawn, x0, y0, x1, y1, colour, alpha)
}  // namespace shots

namespace fs = std::filesystem;

namespace {

using SFX = SoundManager::SFX;
using LS = GameManager::LoadingState;

// --- the script, in game seconds at 1920 x 1080 (y up) ---

// Area 1 on the world map; START of the first and of the second stage in its level select.
constexpr int kAreaX = 1388, kAreaY = 311, kStartX = 1712, kFirstStartY = 815, kNextStartY = 699;

// The first start: area 1 and START once the map is up; then the fight: the attack button at the
// lower right held throughout, the special attack, the ultimate power and the helper gadget by
// their keys, until the time is up; quit on the result screen.
constexpr double kFirstAreaAt = 3, kFirstStartAt = 4.2;
constexpr int kAttackX = 1650, kAttackY = 140;
constexpr double kFightFrom = 14, kFightTo = 205;
constexpr double kQuitAt = 225, kFirstRunFor = 230;

// The second start, ten minutes later: the result screen's continue, area 1 and the next stage's
// START; the new mission must still run this long after it showed.
constexpr int kContinueX = 960, kContinueY = 72;
constexpr double kContinueAt = 8, kAreaAt = 12, kStartAt = 14;
constexpr double kStillRunningAfter = 20, kSecondRunFor = 45;
// The screenshot of the mission's bar, once the loading screen has faded.
constexpr double kShotAfterShown = 1.5;

std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y); }

std::string FirstScript() {
    std::vector<std::pair<double, std::string>> lines;
    lines.emplace_back(kFirstAreaAt, Tap(kAreaX, kAreaY));
    lines.emplace_back(kFirstStartAt, Tap(kStartX, kFirstStartY));
    auto every = [&](const std::string& command, double from, double step) {
        for (double t = from; t < kFightTo; t += step) lines.emplace_back(t, command);
    };
    every("hold " + std::to_string(kAttackX) + " " + std::to_string(kAttackY) + " 1s", kFightFrom, 1.05);
    every("key w", kFightFrom + 0.1, 2);
    every("key e", kFightFrom + 0.2, 3);
    every("key r", kFightFrom + 0.4, 4);
    lines.emplace_back(kQuitAt, "quit");
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::ostringstream s;
    s << "# area 1, START, the first stage fought to its end, quit on the result screen\n";
    for (const auto& [t, command] : lines) s << "@" << t << "s " << command << "\n";
    return s.str();
}

std::string SecondScript() {
    std::ostringstream s;
    s << "# the result screen's continue, area 1, START of the next stage\n"
      << "@" << kContinueAt << "s " << Tap(kContinueX, kContinueY) << "\n"
      << "@" << kAreaAt << "s " << Tap(kAreaX, kAreaY) << "\n"
      << "@" << kStartAt << "s " << Tap(kStartX, kNextStartY) << "\n";
    return s.str();
}

// Counts the starts of the stars' sounds: the sound manager's time since an effect last started
// drops back to zero when it starts again.
class StarSounds {
public:
    int Started(const SoundManager& sm) {
        int n = 0;
        for (size_t i = 0; i < kStars.size(); ++i) {
            const float t = sm.sfxLastPlayTime[static_cast<size_t>(kStars[i])];
            n += t < last_[i] ? 1 : 0;
            last_[i] = t;
        }
        return n;
    }

private:
    static constexpr std::array<SFX, 2> kStars{SFX::STAR_COLLECTED, SFX::STAR_COMPLETE};
    std::array<float, 2> last_{1e9f, 1e9f};
};

// The stars of the combat bar that show the won picture.
int WonStarsShown(const HUDManager& hud) {
    int n = 0;
    for (const engine::ObjectHandle& h : hud.levelStar) {
        const engine::SceneObject* o = h.Get();
        const auto* t = o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
        if (t && t->spriteRenderer && t->sprites.size() > 1 && t->spriteRenderer->sprite == t->sprites[1])
            ++n;
    }
    return n;
}

// What the first start saw: the landing, the drone's end, the result screen with its score and
// stars.
struct FirstRecord {
    double landedAt = -1, droneEndAt = -1, resultAt = -1;
    int score = -1, stars = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(FirstRecord, landedAt, droneEndAt, resultAt, score, stars)

class FirstWatcher : public engine::Behaviour {
public:
    FirstRecord* record = nullptr;
    void Update(float) override {
        const GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || !gm->playerData) return;
        FirstRecord& r = *record;
        const PlayfieldManager* pf = gm->playfieldManager.Get();
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        if (gm->showPlayfield && !gm->isLoading && sq) {
            if (r.landedAt < 0 && !sq->droneTransportEnterMode) r.landedAt = now;
            if (r.droneEndAt < 0 && sq->droneBlast) r.droneEndAt = now;
        }
        const engine::SceneObject* o = gm->levelResultScreen.Get();
        const auto* screen = o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
        if (screen && r.resultAt < 0 && screen->statusValue >= 1) {
            r.resultAt = now;
            r.score = gm->playerData->currentLevelScore;
            r.stars = screen->starsCollected;
        }
    }
};

// What the second start saw, from the moment the mission began to load.
struct SecondRecord {
    double resultAt = -1, resultClosedAt = -1, loadAt = -1, shownAt = -1, checkedAt = -1;
    int stage = -1;
    // During the load: the record's score at its start, the star sounds started, the most stars
    // the bar counted as won and showed, and whether the mission's reward became available.
    int lastScore = -1, starSoundsLoading = 0, starsWonLoading = 0, starsShownLoading = 0;
    bool rewardLoading = false;
    // When the mission showed: the score in the record, counted and written, and the stars.
    int score = -1, shownScore = -1, starsWon = -1, starsShown = -1;
    std::string scoreText;
    // At the screenshot: where the three stars were drawn, and how many showed the won picture.
    std::vector<shots::Drawn> starsDrawn;
    int starsShownAtShot = -1;
    // Twenty seconds on: the mission still in play with its timer running; the star sounds started
    // and the stars won since it showed.
    bool running = false;
    float timerLeft = -1, maxTimer = -1;
    int starsWonLater = -1, starSoundsLater = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SecondRecord, resultAt, resultClosedAt, loadAt, shownAt, checkedAt, stage,
                                   lastScore, starSoundsLoading, starsWonLoading, starsShownLoading,
                                   rewardLoading, score, shownScore, starsWon, starsShown, scoreText,
                                   starsDrawn, starsShownAtShot, running, timerLeft, maxTimer, starsWonLater,
                                   starSoundsLater)

class SecondWatcher : public engine::Behaviour {
public:
    SecondRecord* record = nullptr;
    std::string missionShot;

    void Update(float) override {
        const GameManager* gm = GameManager::instance;
        engine::App* app = engine::App::Current();
        if (!gm || !gm->playerData || !app) return;
        const double now = app->Time();
        SecondRecord& r = *record;
        const PlayerData& pd = *gm->playerData;
        const HUDManager* hud = gm->hudManager.Get();
        const SoundManager* sm = gm->soundManager.Get();
        const int soundsNow = sm ? sounds_.Started(*sm) : 0;

        const engine::SceneObject* o = gm->levelResultScreen.Get();
        const auto* screen = o && !o->IsDestroyPending() ? o->GetComponent<LevelResultScreen>() : nullptr;
        if (screen && r.resultAt < 0 && screen->statusValue >= 1) r.resultAt = now;
        if (r.resultAt > 0 && r.resultClosedAt < 0 && !gm->showLevelResultScreen) r.resultClosedAt = now;

        const bool missionLoad = gm->isLoading && gm->loadingState == LS::LEVEL;
        if (missionLoad && r.loadAt < 0) {
            r.loadAt = now;
            r.stage = pd.currentLevelStage;
            r.lastScore = pd.currentLevelScore;
        }
        if (missionLoad) {
            r.starSoundsLoading += soundsNow;
            if (hud) {
                r.starsWonLoading = std::max(r.starsWonLoading, hud->visualStar);
                r.starsShownLoading = std::max(r.starsShownLoading, WonStarsShown(*hud));
            }
            r.rewardLoading = r.rewardLoading || pd.currentLevelRewardAvailable;
            return;
        }
        if (r.loadAt < 0 || !hud || r.checkedAt >= 0) return;
        if (r.shownAt < 0) {
            if (!gm->showPlayfield) return;
            r.shownAt = now;
            r.score = pd.currentLevelScore;
            r.shownScore = hud->visualScore;
            r.starsWon = hud->visualStar;
            r.starsShown = WonStarsShown(*hud);
            r.scoreText = e2e::TextOf(hud->textScoreObject);
        }
        r.starSoundsLater += soundsNow;
        if (r.starsDrawn.empty() && now >= r.shownAt + kShotAfterShown) {
            for (const engine::ObjectHandle& star : hud->levelStar)
                if (const auto drawn = shots::DrawnAt(star)) r.starsDrawn.push_back(*drawn);
            r.starsShownAtShot = WonStarsShown(*hud);
            app->RequestScreenshot(missionShot);
        }
        if (now >= r.shownAt + kStillRunningAfter) {
            r.checkedAt = now;
            const PlayfieldManager* pf = gm->playfieldManager.Get();
            const Squad* sq = pf ? pf->squad.Get() : nullptr;
            r.running = gm->showPlayfield && !gm->isLoading && pf && sq && !pf->cancelMission &&
                        !sq->droneBlast && !sq->droneTransportExitMode;
            r.timerLeft = pd.currentLevelTimer;
            r.maxTimer = pd.currentMaxLevelTimer;
            r.starsWonLater = hud->visualStar;
        }
    }

private:
    StarSounds sounds_;
};

class NextMissionAfterRestartTest : public e2e::InProcessRunTest {
protected:
    NextMissionAfterRestartTest() : InProcessRunTest("quorbel-next-mission-") {}

    // One start of the program in a child process of its own, so that it begins with fresh
    // singletons as a new start does, with a watcher of type W beside the loader; what it
    // recorded.
    template <class W, class R>
    R RunWatched(const engine::RunOptions& options, const std::string& name,
                 const std::function<void(W&)>& setUp = {}) {
        const fs::path file = dir / (name + ".json");
        EXPECT_EQ(e2e::InChild([&] {
                      R seen;
                      const int code = Run(options, [&] {
                          W* w = engine::Scene::Get().CreateObject(name)->AddComponent<W>();
                          w->record = &seen;
                          if (setUp) setUp(*w);
                      });
                      std::ofstream(file) << nlohmann::json(seen).dump();
                      return code;
                  }),
                  0);
        fs::rename(dir / "run.log", dir / (name + ".log"));
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false).template get<R>();
    }
};

TEST_F(NextMissionAfterRestartTest, TheLastMissionsStarsAreNotWonAgainWhileTheNextMissionLoads) {
    // A returning player's data folder: a new game saved after the lessons taught cooking and
    // selling, so that area 1 is open.
    ASSERT_EQ(
        e2e::InChild([&] { return e2e::WriteReturningSave((dir / "data").string(), [](GameManager&) {}); }),
        0);

    engine::RunOptions first = Options(FirstScript(), kFirstRunFor, {});
    first.skipTutorials = true;
    first.now = "2025-03-01T12:00:00";
    const FirstRecord one = RunWatched<FirstWatcher, FirstRecord>(first, "first");
    // The first mission was fought to the drone's end and won a star; the program quit on its
    // result screen.
    ASSERT_GT(one.landedAt, kFirstStartAt) << "the drone set the family down";
    ASSERT_LT(one.landedAt, kFightFrom) << "before the fight";
    ASSERT_GT(one.droneEndAt, kFightTo - 20) << "the drone ended the mission when the time was up";
    ASSERT_GT(one.resultAt, one.droneEndAt) << "the result screen came";
    ASSERT_LT(one.resultAt, kQuitAt) << "before the quit";
    ASSERT_GE(one.stars, 1) << "score " << one.score;

    engine::RunOptions second = Options(SecondScript(), kSecondRunFor, {});
    second.skipTutorials = true;
    second.now = "2025-03-01T12:10:00";
    const std::string missionShot = Shot("mission");
    const SecondRecord two = RunWatched<SecondWatcher, SecondRecord>(
        second, "second", [&missionShot](SecondWatcher& w) { w.missionShot = missionShot; });

    // The result screen that the quit had left came back and the continue closed it; START then
    // began the next stage's loading, with the last mission's score still in the record.
    ASSERT_GT(two.resultAt, 0) << "the result screen came back";
    ASSERT_LT(two.resultAt, kContinueAt);
    ASSERT_GT(two.resultClosedAt, kContinueAt) << "the continue closed it";
    ASSERT_LT(two.resultClosedAt, kAreaAt);
    ASSERT_GT(two.loadAt, kStartAt) << "START began the mission's loading";
    EXPECT_EQ(two.stage, 1) << "the second stage";
    EXPECT_EQ(two.lastScore, one.score) << "the record still held the last mission's score";

    // Nothing of the last mission played out under the loading screen.
    EXPECT_EQ(two.starSoundsLoading, 0) << "star sounds under the loading screen";
    EXPECT_EQ(two.starsWonLoading, 0) << "stars counted under the loading screen";
    EXPECT_EQ(two.starsShownLoading, 0) << "stars shown under the loading screen";
    EXPECT_FALSE(two.rewardLoading) << "the new mission's reward became available while it loaded";

    // The mission showed at score 0 with its three stars empty, and the screenshot shows them so.
    ASSERT_GT(two.shownAt, two.loadAt);
    EXPECT_EQ(two.score, 0);
    EXPECT_EQ(two.shownScore, 0);
    EXPECT_EQ(two.scoreText, "0");
    EXPECT_EQ(two.starsWon, 0);
    EXPECT_EQ(two.starsShown, 0);
    EXPECT_EQ(two.starsShownAtShot, 0);
    ASSERT_EQ(two.starsDrawn.size(), 3u);
    const engine::Image shot = Load("mission");
    ASSERT_EQ(shot.width, 1920);
    for (const shots::Drawn& star : two.starsDrawn)
        EXPECT_GE(shots::Share(shot, star, star.colour, 2), 0.3)
            << "an empty star at " << star.x0 << ", " << star.y0;

    // Twenty seconds on it is still being played, its timer running, with no star won and no
    // star sound since it showed.
    ASSERT_GT(two.checkedAt, 0) << "the run ended before the check";
    EXPECT_TRUE(two.running) << "the mission was ended";
    EXPECT_LT(two.timerLeft, two.maxTimer) << "the mission timer runs";
    EXPECT_GT(two.timerLeft, 0);
    EXPECT_EQ(two.starsWonLater, 0);
    EXPECT_EQ(two.starSoundsLater, 0);
}

}  // namespace
