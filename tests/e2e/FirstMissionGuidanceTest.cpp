// The guidance of the first mission's combat lessons in the real program, headless, from an empty
// data folder, played by scripted input alone with a fixed seed and clock: after the world map's
// lessons and the first combat lesson's talk, the movement lesson stays with its text and its
// push-the-stick demonstration while nobody touches anything, and ends once the player drags the
// stick. Each drill then points where it asks the player to go: during the daughter's drills the
// marker and a hand at the attack button they ask for; at the mother's drill, with the daughter
// still selected, the marker and the hand at the mother's panel under the text that asks to select
// her, and after a tap on her panel at the special-attack button; the same for the father, with his
// attack button; and once the last lesson has cleared the combat tutorial, no hand is left.
//
// A watcher records what the guidance shows at each of these moments and takes a screenshot there;
// the test checks the scene's record and the pixels of the screenshots.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/FirstStartScript.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ScreenProbe.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/ToggleSpritePrefab.h"

namespace fs = std::filesystem;

namespace {

using TQ = TutorialData::TutorialQuest;
using Mode = PlayfieldManager::TutorialPointerMode;
using e2e::TimedScript;
using namespace e2e::firststart;

// --- the script, in game seconds at 1920 x 1080 (y up), after the first lesson's taps ---

// Nobody touches anything for twelve seconds; then the drills, the daughter's first walk being the
// movement lesson's move. The mother and the father are each selected by a tap on their panel,
// some seconds after their lesson's talk so that the lesson has pointed at the panel by then.
constexpr DrillTimes kDrills{62, 91, 96, 108, 112};
constexpr double kRunFor = 131;
// The hero panels (squad positions 0 daughter, 1 mother, 2 father), the attack buttons and the
// stick as the playfield lays them out at this size.
constexpr int kPanelX = 1760;
constexpr int kPanelY[3] = {880, 645, 410};
constexpr int kAttackX = 1650, kSpecialX = 1400, kButtonY = 140;
constexpr int kStickX = 280, kStickY = 250;

std::string Script() {
    TimedScript s;
    ToTheFirstLesson(s);
    // A tap on a panel: a finger's touch of a tenth of a second.
    const auto panel = [](int i) {
        return "hold " + std::to_string(kPanelX) + " " + std::to_string(kPanelY[i]) + " 0.1s";
    };
    Drills(s, kDrills, panel(1), panel(2));
    return s.Text("the first start to the end of the combat lessons, selecting heroes by their panels");
}

// The hands of the playfield, in this order.
enum Hand : int { KID = 0, MOM = 1, DAD = 2, NORMAL = 3, SPECIAL = 4, STICK = 5, HANDS = 6 };

// What the guidance showed at one moment.
struct Snapshot {
    double at = -1;
    int mode = -1, selected = -1, requested = -1;
    // The marker's middle on the screen and its size factor.
    float markerX = 0, markerY = 0, markerScale = 0;
    // How far each hand had faded in (-1: gone), and where its fingertip was.
    std::array<float, HANDS> shown{};
    std::array<std::array<float, 2>, HANDS> tip{};
    // The quest line's key and the text it showed.
    std::string questKey, questText;

    nlohmann::json ToJson() const {
        return {{"at", at},
                {"ints", {mode, selected, requested}},
                {"marker", {markerX, markerY, markerScale}},
                {"shown", shown},
                {"tip", tip},
                {"quest", {questKey, questText}}};
    }
    static Snapshot FromJson(const nlohmann::json& j) {
        Snapshot s;
        s.at = j["at"];
        s.mode = j["ints"][0];
        s.selected = j["ints"][1];
        s.requested = j["ints"][2];
        s.markerX = j["marker"][0];
        s.markerY = j["marker"][1];
        s.markerScale = j["marker"][2];
        s.shown = j["shown"];
        s.tip = j["tip"];
        s.questKey = j["quest"][0];
        s.questText = j["quest"][1];
        return s;
    }
};

// What the run saw.
struct Record {
    // The movement lesson: when it first showed, when it was done, how high the demonstration
    // pushed the knob and how far the stick's hand faded in, and every quest key the line showed
    // meanwhile.
    double lessonFrom = -1, lessonDoneAt = -1;
    float knobRise = 0, stickHand = 0;
    std::map<std::string, int> lessonKeys;
    // When each lesson quest was done, and when the drill's hero was first selected, by quest.
    std::map<int, double> questDoneAt, selectedAt;
    // Named moments: the lesson's demonstration, each drill asking for its hero and for its
    // attack, and after the combat tutorial was cleared.
    std::map<std::string, Snapshot> moments;

    nlohmann::json ToJson() const {
        nlohmann::json m = nlohmann::json::object();
        for (const auto& [name, s] : moments) m[name] = s.ToJson();
        auto times = [](const std::map<int, double>& t) {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& [k, v] : t) a.push_back({k, v});
            return a;
        };
        return {{"lesson", {lessonFrom, lessonDoneAt, knobRise, stickHand}},
                {"keys", lessonKeys},
                {"done", times(questDoneAt)},
                {"selected", times(selectedAt)},
                {"moments", m}};
    }
    static Record FromJson(const nlohmann::json& j) {
        Record r;
        r.lessonFrom = j["lesson"][0];
        r.lessonDoneAt = j["lesson"][1];
        r.knobRise = j["lesson"][2];
        r.stickHand = j["lesson"][3];
        r.lessonKeys = j["keys"].get<std::map<std::string, int>>();
        for (const auto& p : j["done"]) r.questDoneAt[p[0].get<int>()] = p[1].get<double>();
        for (const auto& p : j["selected"]) r.selectedAt[p[0].get<int>()] = p[1].get<double>();
        for (const auto& [name, s] : j["moments"].items()) r.moments[name] = Snapshot::FromJson(s);
        return r;
    }
};

// The drills in their order: quest, the name of their moments and screenshots, the squad position
// of their hero, whether they ask for the special attack.
struct Drill {
    TQ quest;
    const char* name;
    int hero;
    bool special;
};
const Drill kLessons[] = {
    {TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, "daughter", 0, false},
    {TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, "daughter_special", 0, true},
    {TQ::TUTORIAL_QUEST_MOM_SPECIAL, "mom", 1, true},
    {TQ::TUTORIAL_QUEST_DAD_NORMAL, "dad", 2, false},
};

class GuidanceWatch : public engine::Behaviour {
public:
    Record* record = nullptr;
    std::string shotDir;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const engine::App* app = engine::App::Current();
        const double now = app ? app->Time() : 0;
        if (!gm || gm->isLoading || !gm->tutorialManager) return;
        const TutorialManager& tm = *gm->tutorialManager;
        for (TQ q : tm.tutorialQuestsSolved) record->questDoneAt.emplace(static_cast<int>(q), now);
        const PlayfieldManager* pf = gm->showPlayfield ? gm->playfieldManager.Get() : nullptr;
        const Squad* sq = pf ? pf->squad.Get() : nullptr;
        HUDManager* hud = gm->hudManager.Get();
        if (!pf || !sq || !hud) return;
        if (tm.combatTutorialCleared) {
            if (clearedAt_ < 0) clearedAt_ = now;
            if (now >= clearedAt_ + 1.5) Take("after", now, *pf, *sq, *hud);
            return;
        }
        // Settled: no lesson screen, the controls faded in, the quest line showing what the game asks.
        const bool settled = !tm.tutorialScreen && pf->controlElementVisibility >= 0.99f &&
                             hud->questBoxStatus >= 0.99f &&
                             hud->visualQuestString == tm.GetCurrentQuestString();
        const Drill* drill = nullptr;
        for (const Drill& d : kLessons)
            if (tm.currentTutorialQuest == d.quest) drill = &d;
        if (!drill) return;
        const bool selected = sq->selectedSquadMember == drill->hero;
        if (selected) record->selectedAt.emplace(static_cast<int>(drill->quest), now);
        if (tm.tutorialMovementUsed && record->lessonDoneAt < 0) record->lessonDoneAt = now;
        if (!settled) return;

        if (!tm.tutorialMovementUsed) {
            if (record->lessonFrom < 0) record->lessonFrom = now;
            record->lessonKeys[hud->visualQuestString] += 1;
            const ToggleSpritePrefab* knob = pf->virtualControllerSquadSelect.Get();
            const float rise = knob ? knob->Object().transform.localPosition.y : 0;
            const float hand = Shown(pf->tutorialPointerController);
            record->knobRise = std::max(record->knobRise, rise);
            record->stickHand = std::max(record->stickHand, hand);
            if (now >= record->lessonFrom + 8 && rise >= 52.4f && hand >= 0.99f)
                Take("lesson", now, *pf, *sq, *hud);
            return;
        }
        const std::string name = drill->name;
        if (!selected && Shown(PanelHand(*pf, drill->hero)) >= 0.99f)
            Take("ask_" + name, now, *pf, *sq, *hud);
        const engine::Ref<TutorialPointer>& attack =
            drill->special ? pf->tutorialPointerSpecial : pf->tutorialPointerNormal;
        if (selected && Shown(attack) >= 0.99f) Take("attack_" + name, now, *pf, *sq, *hud);
    }

private:
    static float Shown(const engine::Ref<TutorialPointer>& p) { return p ? p->arrowStatus : -1; }
    static const engine::Ref<TutorialPointer>& PanelHand(const PlayfieldManager& pf, int i) {
        return i == 0 ? pf.tutorialPointerKid : i == 1 ? pf.tutorialPointerMom : pf.tutorialPointerDad;
    }
    // The first time only: what the guidance shows, and a screenshot by the moment's name.
    void Take(const std::string& name, double now, const PlayfieldManager& pf, const Squad& sq,
              HUDManager& hud) {
        if (record->moments.count(name)) return;
        Snapshot s;
        s.at = now;
        s.mode = static_cast<int>(pf.tutorialPointerMode);
        s.selected = sq.selectedSquadMember;
        s.requested = pf.GetRequestedTutorialHero();
        if (const engine::SceneObject* marker = pf.tutorialMarker.Get()) {
            const engine::Vec3 at = marker->WorldPosition();
            s.markerX = at.x;
            s.markerY = at.y;
            s.markerScale = marker->transform.localScale.x;
        }
        const engine::Ref<TutorialPointer>* hands[HANDS] = {
            &pf.tutorialPointerKid,    &pf.tutorialPointerMom,     &pf.tutorialPointerDad,
            &pf.tutorialPointerNormal, &pf.tutorialPointerSpecial, &pf.tutorialPointerController};
        for (size_t i = 0; i < HANDS; ++i) {
            const TutorialPointer* p = hands[i]->Get();
            const e2e::Hand h = p ? e2e::HandOf(p->Object().Handle()) : e2e::Hand{};
            s.shown[i] = p ? p->arrowStatus : -1;
            s.tip[i] = {h.x, h.y};
        }
        s.questKey = hud.visualQuestString;
        s.questText = e2e::TextOf(hud.questText);
        record->moments[name] = s;
        if (engine::App* app = engine::App::Current()) app->RequestScreenshot(shotDir + "/" + name + ".png");
    }

    double clearedAt_ = -1;
};

class FirstMissionGuidanceTest : public e2e::InProcessRunTest {
protected:
    FirstMissionGuidanceTest() : InProcessRunTest("quorbel-first-guidance-") {}

    // The record of one full run of the script.
    Record Play() {
        engine::RunOptions options = Options(Script(), kRunFor, {});
        options.seed = 2;
        options.now = "2025-03-01T11:30:00";
        const fs::path recordFile = dir / "record.json";
        const std::string shots = dir.string();
        EXPECT_EQ(
            e2e::InChild([&] {
                Record seen;
                const int code = Run(options, [&seen, &shots] {
                    auto* watch =
                        engine::Scene::Get().CreateObject("GuidanceWatch")->AddComponent<GuidanceWatch>();
                    watch->record = &seen;
                    watch->shotDir = shots;
                });
                std::ofstream(recordFile) << seen.ToJson().dump();
                return code;
            }),
            0);
        std::ifstream in(recordFile);
        return Record::FromJson(nlohmann::json::parse(in));
    }
};

// The hand's colour, a little behind its fingertip along its body: the hands at the panels point
// right, so their bodies reach left; the others point down, so theirs reach up.
bool HandAt(const engine::Image& shot, const std::array<float, 2>& tip, bool pointsRight) {
    const int x = static_cast<int>(tip[0]) - (pointsRight ? 25 : 0);
    const int y = static_cast<int>(tip[1]) + (pointsRight ? 0 : 25);
    return shots::Near(shots::PixelAt(shot, x, y), {255, 214, 90}, 40);
}

// The marker's green ring on the side given (1 right, -1 left) of its middle, just inside its
// dark outer rim (64 and 62 pixels out at scale 1), where neither a button nor a panel covers it.
bool MarkerAt(const engine::Image& shot, const Snapshot& s, int side) {
    const int r = static_cast<int>(62 * s.markerScale - 2.5f);
    const shots::Rgb c =
        shots::PixelAt(shot, static_cast<int>(s.markerX) + side * r, static_cast<int>(s.markerY));
    return c.g > 150 && c.r < 80 && c.b < 80;
}

TEST_F(FirstMissionGuidanceTest, TheLessonsShowTheStickThePanelsAndTheAttacksTheyAskFor) {
    const Record record = Play();

    // The drills were done in their turn, before the script went on past them.
    const std::pair<TQ, double> doneBy[] = {{TQ::TUTORIAL_QUEST_DAUGHTER_NORMAL, kDrills.SpecialTalkAt()},
                                            {TQ::TUTORIAL_QUEST_DAUGHTER_SPECIAL, kDrills.momTalkAt},
                                            {TQ::TUTORIAL_QUEST_MOM_SPECIAL, kDrills.dadTalkAt},
                                            {TQ::TUTORIAL_QUEST_DAD_NORMAL, kDrills.OutroAt()}};
    for (const auto& [quest, by] : doneBy) {
        const auto done = record.questDoneAt.find(static_cast<int>(quest));
        ASSERT_NE(done, record.questDoneAt.end()) << "never done: quest " << static_cast<int>(quest);
        EXPECT_LT(done->second, by) << "quest " << static_cast<int>(quest);
    }

    // The movement lesson stood for ten seconds and more with nobody touching anything, its text on
    // the quest line, the knob pushed up by the demonstration with the stick's hand, and ended with
    // the player's drag.
    ASSERT_GT(record.lessonFrom, kIntroTaps[0]);
    EXPECT_LT(record.lessonFrom, kDrills.walkAt - 10);
    EXPECT_GT(record.lessonDoneAt, kDrills.walkAt);
    EXPECT_LT(record.lessonDoneAt, kDrills.walkAt + 1.5);
    EXPECT_EQ(record.lessonKeys.size(), 1u);
    EXPECT_EQ(record.lessonKeys.count("TUTORIAL_INSTRUCTION_MOVE"), 1u);
    EXPECT_NEAR(record.knobRise, 52.5f, 0.5f);
    EXPECT_FLOAT_EQ(record.stickHand, 1);

    const auto& moments = record.moments;
    for (const char* name : {"lesson", "attack_daughter", "attack_daughter_special", "ask_mom", "attack_mom",
                             "ask_dad", "attack_dad", "after"})
        ASSERT_TRUE(moments.count(name)) << "never seen: " << name;

    const Snapshot& lesson = moments.at("lesson");
    EXPECT_EQ(lesson.mode, static_cast<int>(Mode::VIRTUAL_CONTROLLER));
    EXPECT_NEAR(lesson.markerX, kStickX, 1);
    EXPECT_NEAR(lesson.markerY, kStickY + 1.2f * 52.5f, 1);
    EXPECT_EQ(lesson.questText, "Move the family: drag on the left of the screen");
    const engine::Image lessonShot = Load("lesson");
    ASSERT_EQ(lessonShot.width, 1920);
    EXPECT_TRUE(HandAt(lessonShot, lesson.tip[STICK], false)) << "the stick's hand";
    EXPECT_TRUE(MarkerAt(lessonShot, lesson, 1) && MarkerAt(lessonShot, lesson, -1))
        << "the marker round the stick";

    // The mother's and the father's drills began with another hero selected: the marker at the
    // asked-for hero's panel, only her or his hand, and the line asking to select them; a tap on
    // the panel selected them (no key in the script does), and the marker and the hand went to the
    // attack the drill asks for.
    struct Ask {
        const char* name;
        TQ quest;
        int hero;
        double panelAt;
        const char* text;
    };
    const Ask asks[] = {
        {"mom", TQ::TUTORIAL_QUEST_MOM_SPECIAL, 1, kDrills.momSelectAt, "Select the mother: tap her picture"},
        {"dad", TQ::TUTORIAL_QUEST_DAD_NORMAL, 2, kDrills.dadSelectAt, "Select the father: tap his picture"},
    };
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.name);
        const Snapshot& ask = moments.at(std::string("ask_") + a.name);
        EXPECT_NE(ask.selected, a.hero);
        EXPECT_EQ(ask.requested, a.hero);
        EXPECT_EQ(ask.mode, static_cast<int>(Mode::SQUAD));
        EXPECT_NEAR(ask.markerX, kPanelX - 60, 1);
        EXPECT_NEAR(ask.markerY, kPanelY[a.hero], 1);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ask.shown[i], i == a.hero ? 1 : 0) << "panel hand " << i;
        EXPECT_FLOAT_EQ(ask.shown[NORMAL], 0);
        EXPECT_FLOAT_EQ(ask.shown[SPECIAL], 0);
        EXPECT_EQ(ask.questText, a.text);
        EXPECT_LT(ask.at, a.panelAt) << "asked before the tap";
        const double selectedAt = record.selectedAt.at(static_cast<int>(a.quest));
        EXPECT_GT(selectedAt, a.panelAt);
        EXPECT_LT(selectedAt, a.panelAt + 0.2) << "selected by the tap on the panel";

        const engine::Image shot = Load(std::string("ask_") + a.name);
        EXPECT_TRUE(HandAt(shot, ask.tip[a.hero], true)) << "the hand at the panel";
        EXPECT_TRUE(MarkerAt(shot, ask, -1)) << "the marker at the panel";
        EXPECT_FALSE(HandAt(shot, ask.tip[a.hero == 1 ? DAD : MOM], true)) << "no hand at another panel";
    }

    // The attack each drill asks for: the marker and the hand at its button.
    for (const Drill& d : kLessons) {
        SCOPED_TRACE(d.name);
        const Snapshot& s = moments.at(std::string("attack_") + d.name);
        EXPECT_EQ(s.selected, d.hero);
        EXPECT_EQ(s.mode, static_cast<int>(Mode::ATTACK));
        EXPECT_NEAR(s.markerX, d.special ? kSpecialX : kAttackX, 1);
        EXPECT_NEAR(s.markerY, kButtonY, 1);
        EXPECT_FLOAT_EQ(s.shown[d.special ? NORMAL : SPECIAL], 0) << "not the other button's hand";
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.shown[i], 0) << "panel hand " << i;
        const engine::Image shot = Load(std::string("attack_") + d.name);
        EXPECT_TRUE(HandAt(shot, s.tip[d.special ? SPECIAL : NORMAL], false)) << "the hand at the button";
        EXPECT_TRUE(MarkerAt(shot, s, 1)) << "the marker at the button";
    }
    EXPECT_LT(moments.at("attack_mom").at, kDrills.momSelectAt + 10);
    EXPECT_LT(moments.at("attack_dad").at, kDrills.dadSelectAt + 1) << "the father's dummies stand ready";

    // After the drills every hand is gone, the stick's hidden, and the marker too.
    const Snapshot& after = moments.at("after");
    EXPECT_GT(after.at, kDrills.OutroAt() + 5);
    for (int i = 0; i < STICK; ++i) EXPECT_FLOAT_EQ(after.shown[i], -1) << "hand " << i;
    EXPECT_FLOAT_EQ(after.shown[STICK], 0);
    EXPECT_FLOAT_EQ(after.markerScale, 0);
    const engine::Image afterShot = Load("after");
    EXPECT_FALSE(HandAt(afterShot, moments.at("ask_mom").tip[MOM], true));
    EXPECT_FALSE(HandAt(afterShot, moments.at("ask_dad").tip[DAD], true));
    EXPECT_FALSE(HandAt(afterShot, moments.at("attack_dad").tip[NORMAL], false));
    EXPECT_FALSE(HandAt(afterShot, moments.at("attack_mom").tip[SPECIAL], false));
    EXPECT_FALSE(HandAt(afterShot, lesson.tip[STICK], false));
}

}  // namespace
