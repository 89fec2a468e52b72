// World-map lessons left half-way in the real program, headless, by scripted input: each row starts
// from an empty data folder, quits by the program's own quit (which saves) with a lesson half-way
// and starts again on the same folder. The rows run at the same time, each in a child process of
// its own, every start in a child of that.
// - The program quits while the lesson that sends the family out talks. The next start taps
//   area 1 and START at once: area 1 stays closed until that lesson has played again on the map.
//   Then area 1 and START: the first mission's lessons and drills run, none of the map's lessons
//   opens in the mission, and the mission clock runs and aliens come after the drills.
// - The program quits in the second after the cooking lesson's last part, before the lesson would
//   count as played: the file holds its quest together with its solved mark. The next start cooks
//   the dish; the cooking lesson does not play again and its quest is not handed out a second
//   time; the selling lesson follows.
// - The program quits while the cooking lesson talks; the player's progress is then moved on (four
//   difficulties beaten, savings for the weapons' next levels, a mission without a star waiting
//   for its result). The next start's result screen makes the weapons warning due in the moment
//   the cooking lesson opens again: the warning shows once the lesson is done.
//
// A watcher in each start records what the game did when; no test code writes a lesson's solved
// mark, a quest or a hint's shown mark.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "screens/worldmap/MenuHint.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/FirstStartScript.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using GH = HintManager::GraphicalHint;
using e2e::TimedScript;
using namespace e2e::firststart;

// --- what a start saw ---

// A lesson's screen: which lesson, when it opened and closed, and whether a mission was shown.
struct LessonSeen {
    int event = 0;
    double openedAt = -1, closedAt = -1;
    bool inMission = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LessonSeen, event, openedAt, closedAt, inMission)

// A quest handed out while the start ran (the one a loaded game brings along is not counted).
struct QuestSeen {
    int quest = 0;
    double at = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(QuestSeen, quest, at)

// A picture hint's dialog: when it opened, stood fully open and went; whether a lesson still had
// dialogs to show while it stood open.
struct HintSeen {
    int hint = 0;
    double openedAt = -1, fullyOpenAt = -1, closedAt = -1;
    bool underLessonDialog = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HintSeen, hint, openedAt, fullyOpenAt, closedAt, underLessonDialog)

struct Record {
    double mapAt = -1, levelSelectAt = -1, landedAt = -1, clearedAt = -1, resultClosedAt = -1;
    std::vector<LessonSeen> lessons;
    std::vector<QuestSeen> quests;
    // When each quest was first seen solved, by number (those solved at the start left out).
    std::map<int, double> questSolvedAt;
    std::vector<HintSeen> hints;
    // The lesson whose screen was up in the last frame, and whether its script had run out.
    int screenAtEnd = 0;
    bool scriptDoneAtEnd = false;
    // The start-a-mission quest was active, or its text showed in the quest box, while a mission was
    // shown.
    bool startQuestInMission = false;
    std::string questBoxInMission;
    // The mission clock (seconds left) and the aliens brought in, when the drill chain was cleared
    // and ten seconds later.
    float timerAtCleared = -1, timerLater = -1;
    int spawnedAtCleared = -1, spawnedLater = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, mapAt, levelSelectAt, landedAt, clearedAt, resultClosedAt, lessons,
                                   quests, questSolvedAt, hints, screenAtEnd, scriptDoneAtEnd,
                                   startQuestInMission, questBoxInMission, timerAtCleared, timerLater,
                                   spawnedAtCleared, spawnedLater)

// Seconds after the drill chain is cleared at which the clock is read again.
constexpr double kClockLater = 10;

class Watcher : public engine::Behaviour {
public:
    Record* record = nullptr;
    // Screenshots taken at moments of the game's own: the hint standing open, the mission clock
    // read again.
    std::string hintShot, clockShot;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        engine::App* app = engine::App::Current();
        if (!gm || !app || gm->isLoading || !gm->tutorialManager || !gm->playerData) return;
        const double now = app->Time();
        Record& r = *record;
        const TutorialManager& tm = *gm->tutorialManager;
        if (gm->showWorldMap && r.mapAt < 0) r.mapAt = now;
        if (gm->showMenuLevelSelect && r.levelSelectAt < 0) r.levelSelectAt = now;
        if (r.mapAt >= 0 && r.resultClosedAt < 0 && !gm->showLevelResultScreen && resultSeen_)
            r.resultClosedAt = now;
        resultSeen_ = resultSeen_ || gm->showLevelResultScreen;
        WatchLessons(*gm, tm, now);
        WatchQuests(*gm, tm, now);
        WatchHints(*gm, tm, *app, now);
        WatchMission(*gm, tm, *app, now);
    }

private:
    void WatchLessons(const GameManager& gm, const TutorialManager& tm, double now) {
        Record& r = *record;
        const bool up = tm.tutorialScreen && tm.currentTutorial;
        if (up && !screenUp_) {
            r.lessons.push_back(
                {static_cast<int>(tm.currentTutorial->tutorialEvent), now, -1, gm.showPlayfield});
        }
        if (!up && screenUp_ && !r.lessons.empty()) r.lessons.back().closedAt = now;
        screenUp_ = up;
        r.screenAtEnd = up ? static_cast<int>(tm.currentTutorial->tutorialEvent) : 0;
        r.scriptDoneAtEnd = up && tm.currentTutorial->ScriptDone();
    }

    void WatchQuests(const GameManager& gm, const TutorialManager& tm, double now) {
        Record& r = *record;
        const int quest = static_cast<int>(tm.currentTutorialQuest);
        if (!firstSeen_) {
            firstSeen_ = true;
            lastQuest_ = quest;
            solvedAtStart_ = tm.tutorialQuestsSolved;
        }
        if (quest != lastQuest_ && quest != 0) r.quests.push_back({quest, now});
        lastQuest_ = quest;
        for (const TQ q : tm.tutorialQuestsSolved)
            if (std::find(solvedAtStart_.begin(), solvedAtStart_.end(), q) == solvedAtStart_.end() &&
                !r.questSolvedAt.contains(static_cast<int>(q)))
                r.questSolvedAt[static_cast<int>(q)] = now;
        if (gm.showPlayfield) {
            if (tm.currentTutorialQuest == TQ::TUTORIAL_QUEST_START_LEVEL) r.startQuestInMission = true;
            if (const HUDManager* hud = gm.hudManager.Get())
                if (hud->questBoxStatus > 0 && hud->visualQuestString == "TUTORIAL_INSTRUCTION_3")
                    r.questBoxInMission = hud->visualQuestString;
        }
    }

    void WatchHints(const GameManager& gm, const TutorialManager& tm, engine::App& app, double now) {
        Record& r = *record;
        const MenuHint* menu = gm.showMenuHint ? e2e::ScreenOf<MenuHint>(gm.menuHint) : nullptr;
        if (menu && !hintOpen_) r.hints.push_back({static_cast<int>(menu->hintID), now});
        if (!menu && hintOpen_ && !r.hints.empty()) r.hints.back().closedAt = now;
        hintOpen_ = menu != nullptr;
        if (!menu) return;
        HintSeen& h = r.hints.back();
        const bool fullyOpen = menu->statusValue >= menu->maxContentScale && !menu->closing;
        if (fullyOpen && h.fullyOpenAt < 0) {
            h.fullyOpenAt = now;
            if (!hintShot.empty()) app.RequestScreenshot(hintShot);
            hintShot.clear();
        }
        if (fullyOpen && tm.tutorialScreen && tm.currentTutorial && !tm.currentTutorial->ScriptDone())
            h.underLessonDialog = true;
    }

    void WatchMission(const GameManager& gm, const TutorialManager& tm, engine::App& app, double now) {
        Record& r = *record;
        const PlayfieldManager* pf = gm.playfieldManager.Get();
        const Squad* squad = pf ? pf->squad.Get() : nullptr;
        if (!gm.showPlayfield || !squad) return;
        if (r.landedAt < 0 && !squad->droneTransportEnterMode) r.landedAt = now;
        const AlienManager* am = gm.alienManager.Get();
        const int spawned = am ? am->spawnCounter + am->currentPopulation : -1;
        if (tm.combatTutorialCleared && r.clearedAt < 0) {
            r.clearedAt = now;
            r.timerAtCleared = gm.playerData->currentLevelTimer;
            r.spawnedAtCleared = spawned;
        }
        if (r.clearedAt >= 0 && r.timerLater < 0 && now >= r.clearedAt + kClockLater) {
            r.timerLater = gm.playerData->currentLevelTimer;
            r.spawnedLater = spawned;
            if (!clockShot.empty()) app.RequestScreenshot(clockShot);
        }
    }

    bool screenUp_ = false, hintOpen_ = false, firstSeen_ = false, resultSeen_ = false;
    int lastQuest_ = 0;
    std::vector<TQ> solvedAtStart_;
};

// --- the rows' scripts, in game seconds at 1920 x 1080 (y up) ---

// The fixed clock of each first start, and of the next start two minutes on.
constexpr const char* kFirstClock = "2025-03-01T12:00:00";
constexpr const char* kNextClock = "2025-03-01T12:02:00";

// The row of the lesson that sends the family out. The first start plays the first start's script
// up to that lesson's first part and quits while its second talks.
constexpr double kStartQuitAt = kStartLessonTaps[0] + 0.5, kStartFirstRunFor = kStartQuitAt + 2;
// The next start: area 1 and START at once, the lesson's two parts once it has opened again, then
// area 1 and START; the mission's first lesson and drills as in the first start's script, shifted
// by the time between the two STARTs; the program quits a while after the drills.
constexpr double kRushAreaAt = 3, kRushStartAt = 4.2;
constexpr double kAgainTaps[] = {7.5, 8.5};
constexpr double kAreaAgainAt = 10.5, kStartAgainAt = 12.5;
constexpr double kShift = kStartAgainAt - kStartAt;
constexpr DrillTimes kDrills{50 + kShift, 79 + kShift, 82 + kShift, 94 + kShift, 96 + kShift};
constexpr double kMissionQuitAt = kDrills.OutroAt() + 6 + kClockLater + 5,
                 kMissionRunFor = kMissionQuitAt + 2;

// The cooking lesson's row: the first start quits a second after the lesson's last part; the
// next one cooks the dish and runs until the selling lesson has come.
constexpr double kCookingQuitAt = kCookingTaps[3] + 1, kCookingFirstRunFor = kCookingQuitAt + 2;
constexpr double kKitchenAgainAt = 4, kDishAgainAt = 5, kLeaveAgainAt = 6.5, kCookingNextRunFor = 16;

// The hint's row: the first start quits while the cooking lesson's first part shows. The next
// start continues on the result screen, taps through the lesson's four parts when it opens
// again, and runs on until the warning has stood open.
constexpr double kMidLessonQuitAt = kCookingTaps[0] - 0.3, kMidLessonRunFor = kMidLessonQuitAt + 2;
constexpr int kContinueX = 960, kContinueY = 72;
constexpr double kContinueAt = 5;
constexpr double kHintLessonTaps[] = {8, 8.8, 9.6, 10.4};
constexpr double kHintRunFor = 16;

std::string StartLessonFirstScript() {
    TimedScript s;
    ToTheStartLesson(s);
    s.At(kStartLessonTaps[0], "tap 960 600");
    s.At(kStartQuitAt, "quit");
    return s.Text("the first start up to the lesson that sends the family out, quit while it talks");
}

std::string StartLessonNextScript() {
    TimedScript s;
    s.At(kRushAreaAt, TimedScript::Tap(kAreaX, kAreaY));
    s.At(kRushStartAt, TimedScript::Tap(kStartX, kStartY));
    s.Taps(kAgainTaps);
    s.At(kAreaAgainAt, TimedScript::Tap(kAreaX, kAreaY));
    s.At(kStartAgainAt, TimedScript::Tap(kStartX, kStartY));
    for (double t : kIntroTaps) s.At(t + kShift, "tap 960 600");
    Drills(s, kDrills, "key 2", "key 3");
    s.At(kMissionQuitAt, "quit");
    return s.Text("area 1 and START at once, the lesson again, area 1, START, the drills");
}

std::string CookingFirstScript() {
    TimedScript s;
    s.At(kConsentAt, TimedScript::Tap(1230, 322));
    s.Taps(kCookingTaps);
    s.At(kCookingQuitAt, "quit");
    return s.Text("the consent and the cooking lesson, quit a second after its last part");
}

std::string CookingNextScript() {
    TimedScript s;
    s.At(kKitchenAgainAt, TimedScript::Tap(261, 324));
    s.At(kDishAgainAt, TimedScript::Tap(1151, 696));
    s.At(kLeaveAgainAt, TimedScript::Tap(1744, 1031));
    return s.Text("the kitchen, a dish, back to the map");
}

std::string MidLessonFirstScript() {
    TimedScript s;
    s.At(kConsentAt, TimedScript::Tap(1230, 322));
    s.At(kMidLessonQuitAt, "quit");
    return s.Text("the consent, quit while the cooking lesson's first part shows");
}

std::string HintNextScript() {
    TimedScript s;
    s.At(kContinueAt, TimedScript::Tap(kContinueX, kContinueY));
    s.Taps(kHintLessonTaps);
    return s.Text("the result screen's continue, the cooking lesson's four parts");
}

// Moves the player on without touching the lessons, their quests or the hints: four difficulties
// beaten with a few stars, savings well beyond the weapons' next levels, and a mission of the
// first area without a star whose result waits to be booked.
void MovedOn(GameManager& gm) {
    PlayerData& pd = *gm.playerData;
    LevelProgressManager::LevelArea* area = gm.levelProgressManager->GetLevelArea(0);
    for (int s = 0; s < 4; ++s) area->stages[static_cast<size_t>(s)].starsCollected = 1;
    area->starsCollected = 4;
    area->stagesUnlocked = std::max(area->stagesUnlocked, 5);
    pd.totalStarsCollected = 4;
    pd.highestDifficultyBeaten = 4;
    pd.cash = 1000000;
    pd.crystals = 100000;
    pd.currentLevelArea = 0;
    pd.currentLevelStage = 4;
    pd.currentLevelStarScore = {100, 200, 300};
    pd.currentLevelScore = 0;
    pd.currentLevelRewardAvailable = true;
}

class MapLessonsLeftHalfWayTest : public e2e::InProcessRunTest {
protected:
    MapLessonsLeftHalfWayTest() : InProcessRunTest("quorbel-map-lessons-") {}

    // One start in a child process of its own, in the row's folder (the fixture's folder while a
    // row's child runs), with the watcher beside the loader; what it recorded, also kept as
    // "<name>.json".
    Record Start(const std::string& name, const std::string& script, double seconds, const char* clock,
                 const std::vector<std::pair<std::string, double>>& shots = {},
                 const std::string& hintShot = {}, const std::string& clockShot = {}) {
        engine::RunOptions options = Options(script, seconds, shots);
        options.now = clock;
        options.logFile = (dir / (name + ".log")).string();
        const fs::path file = dir / (name + ".json");
        const int code = e2e::InChild([&] {
            Record seen;
            const int exit = Run(options, [&] {
                auto* w = engine::Scene::Get().CreateObject("Watcher")->AddComponent<Watcher>();
                w->record = &seen;
                w->hintShot = hintShot.empty() ? "" : Shot(hintShot);
                w->clockShot = clockShot.empty() ? "" : Shot(clockShot);
            });
            std::ofstream(file) << nlohmann::json(seen).dump();
            return exit;
        });
        EXPECT_EQ(code, 0) << name;
        std::ifstream in(file);
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? Record{} : j.get<Record>();
    }

    // The tutorial section of the newest autosave of the row's folder.
    nlohmann::json TutorialSection() const {
        const std::vector<std::string> lines = e2e::Decode(e2e::NewestAutosave(dir / "data").string());
        if (lines.size() < 8) return {};
        return nlohmann::json::parse(lines[7], nullptr, false);
    }

    // Runs each row in a child process of its own, all at once, each in a folder of its own under
    // the fixture's folder; the rows write what they found into that folder.
    void RunRows(const std::vector<std::pair<std::string, std::function<void()>>>& rows) {
        std::vector<std::function<int()>> children;
        const fs::path base = dir;
        for (const auto& [name, row] : rows) {
            children.push_back([this, base, name, row] {
                dir = base / name;
                fs::create_directories(dir / "data");
                row();
                return ::testing::Test::HasFailure() ? 1 : 0;
            });
        }
        const std::vector<int> codes = e2e::InChildren(children, children.size(), 300);
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(codes[i], 0) << rows[i].first;
    }

    template <class T>
    T Read(const std::string& row, const std::string& name) const {
        std::ifstream in(dir / row / (name + ".json"));
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_discarded() ? T{} : j.get<T>();
    }
    static void Write(const fs::path& file, const nlohmann::json& j) { std::ofstream(file) << j.dump(); }

    void CheckStartRow() const;
    void CheckCookingRow() const;
    void CheckHintRow() const;
};

// The lesson's screens that opened, by event.
std::vector<int> Events(const Record& r) {
    std::vector<int> e;
    for (const LessonSeen& l : r.lessons) e.push_back(l.event);
    return e;
}

int Count(const std::vector<QuestSeen>& quests, TQ q) {
    return static_cast<int>(std::count_if(
        quests.begin(), quests.end(), [q](const QuestSeen& s) { return s.quest == static_cast<int>(q); }));
}

// When the start first saw q solved; -1 when it never did.
double SolvedAt(const Record& r, TQ q) {
    const auto it = r.questSolvedAt.find(static_cast<int>(q));
    return it == r.questSolvedAt.end() ? -1 : it->second;
}

bool Has(const nlohmann::json& list, int value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

void MapLessonsLeftHalfWayTest::CheckStartRow() const {
    const Record first = Read<Record>("start", "first"), next = Read<Record>("start", "next");
    ASSERT_EQ(first.screenAtEnd, static_cast<int>(TE::TUTORIAL_START_LEVEL))
        << "the quit came while it talked";
    // The taps at once came on the map; area 1 stayed closed until the lesson had played there again.
    ASSERT_GT(next.mapAt, 0);
    EXPECT_LT(next.mapAt, kRushAreaAt);
    const std::vector<int> events = Events(next);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], static_cast<int>(TE::TUTORIAL_START_LEVEL));
    EXPECT_FALSE(next.lessons[0].inMission) << "the lesson opened in the mission";
    EXPECT_GT(next.levelSelectAt, next.lessons[0].closedAt) << "the level select opened before the lesson";
    // In the mission its own lessons and drills, none of the map's lessons and no quest to start one.
    ASSERT_GT(next.landedAt, 0) << "no mission was started";
    for (const LessonSeen& l : next.lessons) {
        if (!l.inMission) continue;
        EXPECT_TRUE(l.event >= static_cast<int>(TE::TUTORIAL_COMBAT_INTRO) &&
                    l.event <= static_cast<int>(TE::TUTORIAL_COMBAT_OUTRO))
            << "lesson " << l.event << " in the first mission";
    }
    EXPECT_FALSE(next.startQuestInMission) << "the quest to start a mission in the mission";
    EXPECT_EQ(next.questBoxInMission, "");
    for (const TQ q : {TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL,
                       TQ::TUTORIAL_QUEST_MOM_SPECIAL, TQ::TUTORIAL_QUEST_DAD_NORMAL})
        EXPECT_GT(SolvedAt(next, q), next.landedAt) << "drill of quest " << static_cast<int>(q);
    // After them the clock runs and aliens come.
    ASSERT_GT(next.clearedAt, next.landedAt) << "the drill chain was not cleared";
    ASSERT_GE(next.timerLater, 0);
    EXPECT_LT(next.timerLater, next.timerAtCleared - kClockLater / 2) << "the mission clock stands";
    EXPECT_GT(next.spawnedLater, next.spawnedAtCleared) << "no alien comes";
    const auto shot = engine::ImageFile::Load((dir / "start" / "clock.png").string());
    EXPECT_TRUE(shot && shot->width == 1920) << "no screenshot of the running mission";
}

void MapLessonsLeftHalfWayTest::CheckCookingRow() const {
    const Record first = Read<Record>("cooking", "first"), next = Read<Record>("cooking", "next");
    ASSERT_EQ(Count(first.quests, TQ::TUTORIAL_QUEST_PRODUCE_FOOD), 1);
    EXPECT_LT(first.lessons.at(0).closedAt, kCookingQuitAt) << "the lesson was over when the program quit";
    // The file of the quit holds the quest with the lesson's solved mark.
    const auto file = Read<nlohmann::json>("cooking", "file");
    ASSERT_TRUE(file.contains("tutorialsSolved")) << file.dump();
    EXPECT_TRUE(Has(file["tutorialsSolved"], static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD)));
    EXPECT_EQ(file["currentTutorialQuest"], static_cast<int>(TQ::TUTORIAL_QUEST_PRODUCE_FOOD));
    // The next start: the dish solves the quest it brought along; the cooking lesson does not come
    // again and hands out nothing; the selling lesson follows.
    EXPECT_GT(SolvedAt(next, TQ::TUTORIAL_QUEST_PRODUCE_FOOD), kLeaveAgainAt);
    const std::vector<int> events = Events(next);
    EXPECT_EQ(std::count(events.begin(), events.end(), static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD)), 0)
        << "the cooking lesson played again";
    EXPECT_EQ(Count(next.quests, TQ::TUTORIAL_QUEST_PRODUCE_FOOD), 0) << "its quest came twice";
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], static_cast<int>(TE::TUTORIAL_SELL_FOOD));
    const auto later = Read<nlohmann::json>("cooking", "file-next");
    ASSERT_TRUE(later.contains("tutorialsSolved")) << later.dump();
    const auto& solved = later["tutorialsSolved"];
    EXPECT_EQ(std::count(solved.begin(), solved.end(), static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD)), 1);
}

void MapLessonsLeftHalfWayTest::CheckHintRow() const {
    const Record first = Read<Record>("hint", "first"), next = Read<Record>("hint", "next");
    ASSERT_EQ(first.screenAtEnd, static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD))
        << "the quit came while it talked";
    ASSERT_GT(next.resultClosedAt, kContinueAt) << "the continue closed the result screen";
    const std::vector<int> events = Events(next);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD));
    EXPECT_LT(next.lessons[0].openedAt, next.resultClosedAt + 0.5) << "the lesson came with the warning";
    // The warning stood open once the lesson had shown its last part, never under its dialogs.
    const auto warning = std::find_if(next.hints.begin(), next.hints.end(), [](const HintSeen& h) {
        return h.hint == static_cast<int>(GH::WEAPONS) && h.fullyOpenAt > 0;
    });
    ASSERT_NE(warning, next.hints.end()) << "the weapons warning never showed";
    EXPECT_GT(warning->fullyOpenAt, kHintLessonTaps[3]);
    for (const HintSeen& h : next.hints) EXPECT_FALSE(h.underLessonDialog) << "hint " << h.hint;
    const auto shot = engine::ImageFile::Load((dir / "hint" / "hint.png").string());
    ASSERT_TRUE(shot && shot->width == 1920) << "no screenshot of the warning";
}

TEST_F(MapLessonsLeftHalfWayTest, EachLessonLeftByAQuitComesBackWhole) {
    RunRows({
        {"start",
         [this] {
             Start("first", StartLessonFirstScript(), kStartFirstRunFor, kFirstClock);
             Start("next", StartLessonNextScript(), kMissionRunFor, kNextClock, {}, "", "clock");
         }},
        {"cooking",
         [this] {
             Start("first", CookingFirstScript(), kCookingFirstRunFor, kFirstClock);
             Write(dir / "file.json", TutorialSection());
             Start("next", CookingNextScript(), kCookingNextRunFor, kNextClock);
             Write(dir / "file-next.json", TutorialSection());
         }},
        {"hint",
         [this] {
             Start("first", MidLessonFirstScript(), kMidLessonRunFor, kFirstClock);
             const std::string data = (dir / "data").string();
             EXPECT_EQ(e2e::InChild([&] {
                           return e2e::EditAutosave(data, engine::Clock::TicksOf(2025, 3, 1, 12, 1), MovedOn);
                       }),
                       0);
             Start("next", HintNextScript(), kHintRunFor, kNextClock, {}, "hint");
         }},
    });
    {
        SCOPED_TRACE("the lesson that sends the family out");
        CheckStartRow();
    }
    {
        SCOPED_TRACE("the cooking lesson");
        CheckCookingRow();
    }
    {
        SCOPED_TRACE("the weapons warning");
        CheckHintRow();
    }
}

}  // namespace
