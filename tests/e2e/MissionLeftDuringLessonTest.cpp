// A mission left during one of its lessons, in the real program, headless, from an empty data
// folder and by scripted input alone: the first start plays the world map's lessons and the first
// mission's lessons and drills as the first-mission tests do, and at a moment of each row of the
// table the player taps the mission's options button and "Abandon the mission", or closes the
// program. Then, in the same run or after a new start, the world map, area 1 and START again, and
// the player answers what the mission asks: taps through a lesson's talk, a drag of the stick, a
// hero's number key, or the drills once more.
//
// Each row checks that no lesson screen opened while the mission was being left; that the world
// map came back usable (as bright as before the mission, its options button shown, and the quest
// line asking to go back while a drill was pending, its count started again); that back in the
// mission the lesson that was left is offered again and reacts to the input: the talk closes after
// its taps, the quest line asks for the lesson and moves on with the answer, the squad walks. The
// row left during the daughter's first drill plays the mission on to the end of its last lesson,
// and then the clock runs and aliens come. One row plays the first mission to its end and leaves
// the second stage in the start delay of its lesson.
//
// The rows run side by side, each in a child process of its own; a watcher in each only reads the
// game's state and takes the screenshots of the coming back.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/FirstStartScript.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/TutorialManager.h"

namespace fs = std::filesystem;

namespace {

using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;
using e2e::TimedScript;
using namespace e2e::firststart;

// --- the script, in game seconds at 1920 x 1080 (y up) ---

// The first mission's drills as the first-mission test plays them, the mother and the father
// selected by their number keys; the fight after them, the result's continue, the four parts of
// the turret lesson that follows on the map, area 1 and START of the second stage.
constexpr DrillTimes kDrills{50, 79, 82, 94, 96};
constexpr double kFightFrom = 113, kFightTo = 236, kFightStep = 6;
constexpr double kContinueAt = 262;
constexpr double kTurretTaps[] = {265, 266, 267, 268};
constexpr double kSecondAreaAt = 272, kSecondStartAt = 274;
// The options button of the mission's bar and the settings' "Abandon the mission".
constexpr int kOptionsX = 1766, kOptionsY = 1030, kAbandonX = 960, kAbandonY = 119;
// START of the second stage in area 1's level select.
constexpr int kSecondStartY = 699;
// After the abandon: the world map is looked at, area 1 is tapped and START; the drone sets the
// family down this long after START.
constexpr double kMapLookAfter = 11.5, kAreaAfter = 12, kStartAfter = 14, kLandingAfterStart = 6.9;
// The bare world map before the first mission, to compare the brightness with.
constexpr double kMapBeforeAt = 30.5;
// A row that closes the program starts it again ten minutes later and comes back as if it had
// abandoned at this time of the second start.
constexpr double kRestartComeBack = -6;

// The quest lines.
constexpr const char* kMove = "Move the family: drag on the left of the screen";
constexpr const char* kDaughter = "Defeat the training dummies with the daughter's attack: 0/3";
constexpr const char* kSpecial = "Defeat the training dummies with the daughter's special attack: 0/6";
constexpr const char* kAskMom = "Select the mother: tap her picture";
constexpr const char* kMom = "Defeat the training dummies with the mother's special attack: 0/1";
constexpr const char* kAskDad = "Select the father: tap his picture";
constexpr const char* kDad = "Defeat the training dummies with the father's attack: 0/5";
constexpr const char* kAfterLessons = "Defeat aliens and collect their loot to win stars.";
std::string BackToMission(int target) {
    return "Go back to the mission to finish the training: 0/" + std::to_string(target);
}

// What the player does back in the mission.
enum class Back : int {
    TALK,    // taps through the talk of the lesson that opens
    MOVE,    // a drag of the stick
    SELECT,  // the number key of the hero the drill asks for
    DRILLS,  // the drills once more, from the daughter's walk on
};

struct Row {
    std::string name;
    // The taps on the options button and on the abandon; the drills' keys and drags go on until
    // keepUntil (the taps of the script stop with the options button). With `quit` the program is
    // closed at abandonAt instead, and started again.
    double optionsAt = 0, abandonAt = 0, keepUntil = 0;
    bool quit = false;
    // The quest line of the world map once back ("": none, as no drill was left pending).
    std::string mapLine;
    Back back = Back::TALK;
    // TALK: the lesson that opens, its parts and start delay. SELECT: the key.
    TE lesson = TE::NONE;
    int parts = 0;
    double startDelay = 0;
    std::string key;
    // The quest line back in the mission (after the talk; "": not checked), and after the answer.
    std::string line, lineAfter;
    // DRILLS: the quest that the drills solve again; the daughter's first drill goes on to the end
    // of the lessons.
    TQ solves = TQ::TUTORIAL_QUEST_NONE;
    // The second stage, after the first mission played to its end.
    bool secondStage = false;

    // What the coming back is timed from, in the run that comes back.
    double ComeBackAt() const { return quit ? kRestartComeBack : abandonAt; }
    // The drone sets the family down back in the mission.
    double LandingAt() const { return ComeBackAt() + kStartAfter + kLandingAfterStart; }
    // When the player's answer comes, and when the squad's last walk starts.
    double AnswerAt() const { return LandingAt() + 3; }
    double WalkAt() const {
        switch (back) {
            case Back::TALK:
                return LandingAt() + startDelay + parts + 4;
            case Back::MOVE:
            case Back::SELECT:
                return AnswerAt() + 4;
            case Back::DRILLS:
                break;
        }
        return -1;
    }
    double EndAt() const {
        if (back != Back::DRILLS) return WalkAt() + 3;
        return solves == TQ::TUTORIAL_QUEST_DAD_NORMAL ? AnswerAt() + kDrills.OutroAt() - kDrills.walkAt + 20
                                                       : AnswerAt() + 25;
    }
};

// When each drill's last dummy falls in the first mission as the script plays it, and the lesson
// that follows it.
struct LastDummy {
    const char* drill;
    double at;
    TE next;
    int parts;
    const char* line;
};
const LastDummy kLastDummies[] = {
    {"daughter", 59.0, TE::TUTORIAL_COMBAT_DAUGHTER_SPECIAL, 1, kSpecial},
    {"special", 72.1, TE::TUTORIAL_COMBAT_MOM_SPECIAL, 3, kAskMom},
    {"mom", 88.82, TE::TUTORIAL_COMBAT_DAD, 2, kAskDad},
    {"dad", 100.83, TE::TUTORIAL_COMBAT_OUTRO, 6, kAfterLessons},
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    auto talk = [](std::string name, double options, double abandon, TE lesson, int parts, double delay,
                   std::string line) {
        Row r;
        r.name = std::move(name);
        r.optionsAt = options;
        r.abandonAt = abandon;
        r.back = Back::TALK;
        r.lesson = lesson;
        r.parts = parts;
        r.startDelay = delay;
        r.line = std::move(line);
        return r;
    };
    auto drill = [](std::string name, double options, double abandon, int target, Back back,
                    std::string line) {
        Row r;
        r.name = std::move(name);
        r.optionsAt = options;
        r.abandonAt = abandon;
        r.mapLine = BackToMission(target);
        r.back = back;
        r.line = std::move(line);
        return r;
    };
    // The first lesson waits 2 s after the landing (at 39.9) before its talk opens.
    rows.push_back(talk("start_delay_early", 40.0, 40.6, TE::TUTORIAL_COMBAT_INTRO, 4, 2, kMove));
    rows.push_back(talk("start_delay_late", 40.9, 41.7, TE::TUTORIAL_COMBAT_INTRO, 4, 2, kMove));
    // Its talk ends at 48.75, and it counts as done a second later (at 49.78); the movement lesson
    // waits for the stick, which the drills' first walk pushes at 50.
    for (Row r : {drill("after_talk", 49.0, 49.75, 3, Back::MOVE, kMove),
                  drill("movement_lesson", 49.9, 50.5, 3, Back::MOVE, kMove)}) {
        r.lineAfter = kDaughter;
        rows.push_back(r);
    }
    // During each drill: one dummy down in the first, three in the second and the fourth.
    Row first = drill("daughter_drill", 57.05, 57.6, 3, Back::DRILLS, kDaughter);
    first.solves = TQ::TUTORIAL_QUEST_DAD_NORMAL;
    rows.push_back(first);
    Row special = drill("special_drill", 66.7, 67.3, 6, Back::DRILLS, kSpecial);
    special.solves = TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL;
    rows.push_back(special);
    Row mom = drill("mom_drill", 85.0, 85.6, 1, Back::SELECT, kAskMom);
    mom.key = "key 2";
    mom.lineAfter = kMom;
    rows.push_back(mom);
    Row dad = drill("dad_drill", 99.25, 99.85, 5, Back::SELECT, kAskDad);
    dad.key = "key 3";
    dad.lineAfter = kDad;
    rows.push_back(dad);
    // A drill's last dummy fell in the second before the abandon, or falls just after it while the
    // drone comes (the drill's keys go on): the drill is done, and the next lesson is the one that
    // comes back in the mission.
    for (const LastDummy& d : kLastDummies) {
        rows.push_back(talk(std::string("second_after_last_") + d.drill, d.at + 0.05, d.at + 0.65, d.next,
                            d.parts, 0, d.line));
        Row before = talk(std::string("just_before_last_") + d.drill, d.at - 0.3, d.at + 0.3, d.next, d.parts,
                          0, d.line);
        before.keepUntil = before.abandonAt + 1.5;
        rows.push_back(before);
    }
    // The second stage: the drone lands at 280.9, and its lesson waits 2 s.
    Row second = talk("second_stage_start_delay", 281.0, 281.6, TE::TUTORIAL_LEVEL_1_2, 5, 2, "");
    second.secondStage = true;
    rows.push_back(second);
    // The program closed during the first lesson's talk, and during the second drill.
    Row talkClosed = talk("closed_during_talk", 46, 46, TE::TUTORIAL_COMBAT_INTRO, 4, 2, kMove);
    talkClosed.quit = true;
    rows.push_back(talkClosed);
    Row drillClosed = special;
    drillClosed.name = "closed_during_special_drill";
    drillClosed.optionsAt = drillClosed.abandonAt;
    drillClosed.quit = true;
    rows.push_back(drillClosed);
    return rows;
}

// The world map, area 1, START; what the player answers to the mission; the squad's last walk.
void ComeBack(TimedScript& s, const Row& r) {
    s.At(r.ComeBackAt() + kAreaAfter, TimedScript::Tap(kAreaX, kAreaY));
    s.At(r.ComeBackAt() + kStartAfter, TimedScript::Tap(kStartX, r.secondStage ? kSecondStartY : kStartY));
    const double answer = r.AnswerAt();
    switch (r.back) {
        case Back::TALK: {
            // The talk opens at the landing or after its start delay; a tap per part, one to spare.
            const double open = r.LandingAt() + r.startDelay;
            for (int i = 0; i <= r.parts; ++i) s.At(open + 1.5 + i, "tap 960 600");
            break;
        }
        case Back::MOVE:
            s.At(answer, "drag 280 250 137 177 3s");
            break;
        case Back::SELECT:
            s.At(answer, r.key);
            break;
        case Back::DRILLS: {
            // The drills as in the first play, from the daughter's walk on.
            const double o = answer - kDrills.walkAt;
            Drills(s,
                   DrillTimes{answer, kDrills.momTalkAt + o, kDrills.momSelectAt + o, kDrills.dadTalkAt + o,
                              kDrills.dadSelectAt + o},
                   "key 2", "key 3");
            break;
        }
    }
    // The second stage's picture hint opens as its lesson ends: a tap beside it closes it.
    if (r.secondStage) s.At(r.WalkAt() - 1, "tap 1800 540");
    if (r.back != Back::DRILLS) s.At(r.WalkAt(), "drag 280 250 440 250 1.5s");
}

// The script of a row's first start, up to the abandon and on with the coming back, or up to the
// program's close; and of the second start after a close.
std::string FirstScript(const Row& r) {
    TimedScript s;
    ToTheFirstLesson(s);
    Drills(s, kDrills, "key 2", "key 3");
    if (r.secondStage) {
        Fight(s, kFightFrom, kFightTo, kFightStep);
        s.At(kContinueAt, TimedScript::Tap(960, 72));
        s.Taps(kTurretTaps);
        s.At(kSecondAreaAt, TimedScript::Tap(kAreaX, kAreaY));
        s.At(kSecondStartAt, TimedScript::Tap(kStartX, kSecondStartY));
    }
    // Nothing of the first play after the options button, but the drills' keys and drags up to
    // keepUntil.
    s.DropIf([&r](double t, const std::string& c) {
        const bool touch = c.rfind("tap", 0) == 0 || c.rfind("hold", 0) == 0;
        return t >= r.optionsAt && (touch || t >= r.keepUntil);
    });
    if (r.quit) {
        s.At(r.abandonAt, "quit");
        return s.Text("a first start, closed (" + r.name + ")");
    }
    s.At(r.optionsAt, TimedScript::Tap(kOptionsX, kOptionsY));
    s.At(r.abandonAt, TimedScript::Tap(kAbandonX, kAbandonY));
    ComeBack(s, r);
    return s.Text("a first start, the mission left (" + r.name + ") and played again");
}

std::string SecondScript(const Row& r) {
    TimedScript s;
    ComeBack(s, r);
    return s.Text("the start after the close (" + r.name + "), the mission played again");
}

// A quest line the player saw settle, and when.
struct Line {
    double at = -1;
    std::string text;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Line, at, text)

// A lesson screen back in the mission: which lesson, when it opened and closed.
struct Screen {
    int lesson = 0;
    double openAt = -1, closeAt = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Screen, lesson, openAt, closeAt)

// What one row's run saw.
struct Record {
    // The abandon took hold; a lesson screen was up while the mission was being left.
    double leftAt = -1;
    bool screenWhileLeaving = false;
    // The world map came back; at the look before area 1's tap: a lesson screen, the pause, the
    // options button, the quest line shown.
    double mapAt = -1, mapLookAt = -1;
    bool mapScreen = true, mapPaused = true, mapButton = false;
    std::string mapLine;
    // Back in the mission: the landing, the lesson screens, the quest lines, when the movement
    // lesson was done, when each quest was solved, when the combat lessons were cleared.
    double landedAt = -1, movedAt = -1, clearedAt = -1;
    std::vector<Screen> screens;
    std::vector<Line> lines;
    std::map<int, double> solvedAt;
    // With each settled line: whether the game was paused and the options button shown.
    bool pausedUnderLine = false, buttonMissing = false;
    // The squad's last walk: where it stood before and after.
    float walkFromX = 0, walkFromY = 0, walkToX = 0, walkToY = 0;
    // Ten seconds after the lessons were cleared: the clock and the aliens that are no dummies.
    float timerAtClear = -1, timerLater = -1;
    int aliensLater = -1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, leftAt, screenWhileLeaving, mapAt, mapLookAt, mapScreen, mapPaused,
                                   mapButton, mapLine, landedAt, movedAt, clearedAt, screens, lines, solvedAt,
                                   pausedUnderLine, buttonMissing, walkFromX, walkFromY, walkToX, walkToY,
                                   timerAtClear, timerLater, aliensLater)

// The quest line as the player sees it once its box has faded in; "" while no box shows.
std::string ShownLine(const HUDManager& hud) {
    return hud.questBoxStatus >= 0.99f ? e2e::TextOf(hud.questText) : std::string();
}

class LeaveWatch : public engine::Behaviour {
public:
    Record* record = nullptr;
    const Row* row = nullptr;
    std::string shotDir;
    // The first of a closing row's two starts: only the world map before the mission is taken.
    bool beforeClose = false;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        engine::App* app = engine::App::Current();
        if (!gm || !app || !gm->tutorialManager) return;
        const double now = app->Time();
        Record& r = *record;
        const TutorialManager& tm = *gm->tutorialManager;
        HUDManager* hud = gm->hudManager.Get();
        const PlayfieldManager* pf = gm->showPlayfield ? gm->playfieldManager.Get() : nullptr;
        const Squad* sq = pf ? pf->squad.Get() : nullptr;

        if (row->quit != beforeClose) {
            // The second start of a closing row is back as the world map comes.
            if (row->quit && r.leftAt < 0) r.leftAt = now;
        } else if (!shotBefore_ && now >= kMapBeforeAt) {
            shotBefore_ = true;
            app->RequestScreenshot(shotDir + "/before.png");
        }
        if (beforeClose) return;
        if (r.leftAt < 0) {
            if (pf && pf->cancelMission) r.leftAt = now;
            return;
        }
        if (r.mapAt < 0) {
            if (pf && tm.tutorialScreen && (pf->cancelMission || (sq && sq->droneBlast)))
                r.screenWhileLeaving = true;
            if (gm->IsInWorldMap() && !gm->isLoading) r.mapAt = now;
            return;
        }
        if (r.mapLookAt < 0) {
            if (now < row->ComeBackAt() + kMapLookAfter || !hud) return;
            r.mapLookAt = now;
            r.mapScreen = tm.tutorialScreen;
            r.mapPaused = gm->IsPaused();
            r.mapButton = hud->menuButtonActive;
            r.mapLine = ShownLine(*hud);
            app->RequestScreenshot(shotDir + "/map.png");
            return;
        }
        if (!pf || !sq || gm->isLoading || !hud) return;
        if (r.landedAt < 0) {
            if (sq->droneTransportEnterMode) return;
            r.landedAt = now;
        }
        for (TQ q : tm.tutorialQuestsSolved) r.solvedAt.emplace(static_cast<int>(q), now);
        if (tm.tutorialMovementUsed && r.movedAt < 0 && now > row->AnswerAt() - 0.5) r.movedAt = now;

        // The lesson screens, and a screenshot of the first as it talks.
        if (tm.tutorialScreen && !screenUp_) {
            Screen s;
            s.lesson = tm.currentTutorial ? static_cast<int>(tm.currentTutorial->tutorialEvent) : -1;
            s.openAt = now;
            r.screens.push_back(s);
        }
        if (!tm.tutorialScreen && screenUp_ && !r.screens.empty()) r.screens.back().closeAt = now;
        screenUp_ = tm.tutorialScreen;
        if (!shotTalk_ && screenUp_ && now >= r.screens.back().openAt + 1.2) {
            shotTalk_ = true;
            app->RequestScreenshot(shotDir + "/talk.png");
        }

        // Each new quest line once settled, and what goes with it; the screenshot of the coming
        // back once the family has stood a second on the ground.
        const std::string line = ShownLine(*hud);
        if (!line.empty() && !tm.tutorialScreen && line != lastLine_) {
            lastLine_ = line;
            r.lines.push_back({now, line});
            r.pausedUnderLine = r.pausedUnderLine || gm->IsPaused();
            // The button comes back a frame after the landing.
            if (now > r.landedAt + 0.2) r.buttonMissing = r.buttonMissing || !hud->menuButtonActive;
        }
        const bool walkNext = row->WalkAt() > 0 && now >= row->WalkAt() - 0.5;
        if (!shotBack_ && (!line.empty() || walkNext) && !tm.tutorialScreen && now > r.landedAt + 1) {
            shotBack_ = true;
            app->RequestScreenshot(shotDir + "/back.png");
        }

        // The squad's last walk.
        const double walk = row->WalkAt();
        if (walk > 0 && now < walk) {
            r.walkFromX = sq->x;
            r.walkFromY = sq->y;
        }
        if (walk > 0 && now <= walk + 2.5) {
            r.walkToX = sq->x;
            r.walkToY = sq->y;
        }

        // After the lessons: the clock and the aliens.
        if (row->solves != TQ::TUTORIAL_QUEST_DAD_NORMAL) return;
        if (tm.combatTutorialCleared && r.clearedAt < 0 && gm->playerData) {
            r.clearedAt = now;
            r.timerAtClear = gm->playerData->currentLevelTimer;
        }
        if (r.clearedAt > 0 && r.timerLater < 0 && now >= r.clearedAt + 10 && gm->playerData) {
            r.timerLater = gm->playerData->currentLevelTimer;
            r.aliensLater = 0;
            if (const AlienManager* am = gm->alienManager.Get())
                for (const engine::Ref<Alien>& a : am->alienList)
                    if (a && !a->alienData.IsUncounted()) ++r.aliensLater;
            app->RequestScreenshot(shotDir + "/clock.png");
        }
    }

private:
    bool shotBefore_ = false, shotBack_ = false, shotTalk_ = false, screenUp_ = false;
    std::string lastLine_;
};

// The mean brightness of a screenshot.
double Brightness(const engine::Image& shot) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8, ++n) sum += shots::PixelAt(shot, x, y).Brightness();
    return n ? sum / n : 0;
}

class MissionLeftDuringLessonTest : public e2e::InProcessRunTest {
protected:
    MissionLeftDuringLessonTest() : InProcessRunTest("quorbel-mission-left-") {}

    fs::path RowDir(const Row& r) const { return dir / r.name; }

    // A headless start of a row with its script, in its own folder beside the other rows'.
    static engine::RunOptions RowOptions(const fs::path& rowDir, const std::string& script, double seconds,
                                         const std::string& name) {
        std::ofstream(rowDir / (name + ".txt")) << script;
        engine::RunOptions options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.seconds = seconds;
        options.script = (rowDir / (name + ".txt")).string();
        options.dataDir = (rowDir / "data").string();
        options.logFile = (rowDir / (name + ".log")).string();
        options.skipIntro = true;
        options.seed = 2;
        options.now = "2025-03-01T11:30:00";
        return options;
    }

    // One start of a row with its watcher; its exit code.
    static int RunRow(const engine::RunOptions& options, const Row& r, const fs::path& rowDir,
                      bool beforeClose, const std::string& recordName) {
        Record seen;
        const int code = Run(options, [&] {
            auto* w = engine::Scene::Get().CreateObject("LeaveWatch")->AddComponent<LeaveWatch>();
            w->record = &seen;
            w->row = &r;
            w->shotDir = rowDir.string();
            w->beforeClose = beforeClose;
        });
        std::ofstream(rowDir / recordName) << nlohmann::json(seen).dump();
        return code;
    }

    // Every row in a child process of its own, side by side; what each saw.
    std::vector<Record> PlayAll(const std::vector<Row>& rows) {
        std::vector<std::function<int()>> runs;
        for (const Row& r : rows) {
            const fs::path rowDir = RowDir(r);
            fs::create_directories(rowDir / "data");
            if (!r.quit) {
                const engine::RunOptions options = RowOptions(rowDir, FirstScript(r), r.EndAt(), "run");
                runs.push_back(
                    [options, rowDir, &r] { return RunRow(options, r, rowDir, false, "record.json"); });
                continue;
            }
            // A closing row: the first start up to the close, then a second start ten minutes on, each
            // in a child of its own so that the second begins with fresh singletons as a new start does.
            const engine::RunOptions first = RowOptions(rowDir, FirstScript(r), r.abandonAt + 5, "first");
            engine::RunOptions second = RowOptions(rowDir, SecondScript(r), r.EndAt(), "run");
            second.seed = 3;
            second.now = "2025-03-01T11:40:00";
            runs.push_back([first, second, rowDir, &r] {
                const int closed = e2e::InChild([&] { return RunRow(first, r, rowDir, true, "first.json"); });
                if (closed != 0) return closed;
                return e2e::InChild([&] { return RunRow(second, r, rowDir, false, "record.json"); });
            });
        }
        const std::vector<int> codes = e2e::InChildren(runs, 8, 600);
        std::vector<Record> records;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(codes[i], 0) << rows[i].name;
            std::ifstream in(RowDir(rows[i]) / "record.json");
            const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            records.push_back(j.is_object() ? j.get<Record>() : Record{});
        }
        return records;
    }
};

// The first line at or after t that is `text`; -1 when none.
double LineAt(const Record& r, const std::string& text, double t = 0) {
    for (const Line& l : r.lines)
        if (l.at >= t && l.text == text) return l.at;
    return -1;
}

std::string Lines(const Record& r) {
    std::string s;
    for (const Line& l : r.lines) s += "\n  " + std::to_string(l.at) + " " + l.text;
    return s;
}

// What one row must show; an assertion ends the checks of its row only.
void CheckRow(const Row& row, const Record& r, const std::function<engine::Image(const std::string&)>& load) {
    if (!row.quit) {
        // The abandon took hold, and no lesson screen opened while the mission was left.
        ASSERT_GT(r.leftAt, row.abandonAt) << "the abandon";
        ASSERT_LT(r.leftAt, row.abandonAt + 0.2);
        EXPECT_FALSE(r.screenWhileLeaving) << "a lesson screen opened over the leaving";
    }

    // The world map came back usable: no lesson screen, no pause, the options button, as bright
    // as before the mission, and the quest line asking to go back to a drill left pending.
    ASSERT_GT(r.mapAt, 0) << "the world map came back";
    ASSERT_LT(r.mapAt, row.ComeBackAt() + kMapLookAfter - 1);
    EXPECT_FALSE(r.mapScreen);
    EXPECT_FALSE(r.mapPaused);
    EXPECT_TRUE(r.mapButton) << "the options button";
    if (!row.secondStage) {
        EXPECT_EQ(r.mapLine, row.mapLine);
    }
    const double before = Brightness(load(row.name + "/before")), map = Brightness(load(row.name + "/map"));
    EXPECT_GT(map, 0.85 * before) << "the world map is dimmed: " << map << " against " << before;

    // Back in the mission.
    ASSERT_GT(r.landedAt, row.LandingAt() - 0.5) << "the drone set the family down again";
    ASSERT_LT(r.landedAt, row.LandingAt() + 0.5);
    EXPECT_FALSE(r.pausedUnderLine) << "the game paused under the quest line";
    EXPECT_FALSE(r.buttonMissing) << "the options button hidden under the quest line";
    switch (row.back) {
        case Back::TALK: {
            // The lesson that was left opens and its talk closes after the player's taps.
            ASSERT_FALSE(r.screens.empty()) << "no lesson opened";
            const Screen& s = r.screens.front();
            EXPECT_EQ(s.lesson, static_cast<int>(row.lesson));
            EXPECT_NEAR(s.openAt, r.landedAt + row.startDelay, 0.1);
            EXPECT_GT(s.closeAt, s.openAt + 1.5 + row.parts - 1) << "closed before its last tap";
            EXPECT_LT(s.closeAt, s.openAt + 1.5 + row.parts + 1) << "did not close after its taps";
            if (!row.line.empty()) {
                EXPECT_GT(LineAt(r, row.line, s.closeAt), 0) << row.line;
            }
            break;
        }
        case Back::MOVE:
            // The line asks for the move; the drag does it, and the line asks for the drill.
            EXPECT_GT(LineAt(r, row.line), r.landedAt - 1);
            EXPECT_LT(LineAt(r, row.line), row.AnswerAt());
            EXPECT_GT(r.movedAt, row.AnswerAt());
            EXPECT_LT(r.movedAt, row.AnswerAt() + 2);
            EXPECT_GT(LineAt(r, row.lineAfter, r.movedAt), 0) << row.lineAfter;
            break;
        case Back::SELECT:
            // The line asks for the hero; the key selects them, and the line asks for the drill.
            EXPECT_GT(LineAt(r, row.line), r.landedAt - 1);
            EXPECT_LT(LineAt(r, row.line), row.AnswerAt());
            EXPECT_GT(LineAt(r, row.lineAfter, row.AnswerAt()), 0) << row.lineAfter;
            EXPECT_LT(LineAt(r, row.lineAfter, row.AnswerAt()), row.AnswerAt() + 1);
            break;
        case Back::DRILLS: {
            // The drill's count starts again; the drills are done again.
            EXPECT_GT(LineAt(r, row.line), r.landedAt - 1);
            EXPECT_LT(LineAt(r, row.line), row.AnswerAt());
            const auto done = r.solvedAt.find(static_cast<int>(row.solves));
            ASSERT_NE(done, r.solvedAt.end()) << "the drills were not done again";
            EXPECT_GT(done->second, row.AnswerAt());
            break;
        }
    }
    if (row.back != Back::DRILLS) {
        // The squad walks with the stick.
        const float dx = r.walkToX - r.walkFromX, dy = r.walkToY - r.walkFromY;
        EXPECT_GT(dx * dx + dy * dy, 80.0f * 80.0f) << "the squad stood still";
    }
    if (row.solves == TQ::TUTORIAL_QUEST_DAD_NORMAL) {
        // Played to the end of the last lesson: the clock runs and aliens come.
        ASSERT_GT(r.clearedAt, 0) << "the lessons were not cleared";
        EXPECT_LT(r.timerLater, r.timerAtClear - 8) << "the clock stands";
        EXPECT_GT(r.aliensLater, 0) << "no alien came";
    }
}

TEST_F(MissionLeftDuringLessonTest,
       ALessonLeftByTheAbandonOrACloseIsOfferedAgainWhenTheMissionIsPlayedAgain) {
    const std::vector<Row> rows = Rows();
    const std::vector<Record> records = PlayAll(rows);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name + Lines(records[i]));
        CheckRow(rows[i], records[i], [this](const std::string& name) { return Load(name); });
    }
}

}  // namespace
