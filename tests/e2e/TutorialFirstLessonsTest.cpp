// The first lessons of a new game in the real program, headless: after the legal consent the
// cooking lesson opens over the world map, the father and then the mother speak in their bubbles,
// scripted taps carry the player through every part, and the quest box asks for a dish. A tap on
// the kitchen and on a recipe's start bar cooks one; back on the map the quest is done and the
// selling lesson follows with the daughter. The save of the game's exit holds the lesson and
// its quest as done.
//
// A watcher object of the test records the tutorial manager's state each frame, so that the
// script's fixed taps are checked against what was on the screen when they came.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/SaveDecode.h"
#include "tests/e2e/ShotPixels.h"
#include "tutorial/TutorialDialog.h"
#include "tutorial/TutorialManager.h"

namespace {

using shots::PixelAt;
using shots::Rgb;
using TE = TutorialData::TutorialEvent;
using TQ = TutorialData::TutorialQuest;

// Seconds of game time: the consent's "yes", the taps through the cooking lesson's four parts,
// the kitchen, its first recipe's start bar, the kitchen's exit, and the game's exit.
constexpr double kConsentAt = 3;
constexpr double kLessonTaps[] = {5, 5.6, 6.4, 7.0};
constexpr double kKitchenAt = 9, kStartDishAt = 10, kLeaveKitchenAt = 11.5;
constexpr double kExitAt = 16;
// Screenshots.
constexpr double kDadShot = 4.8, kMomShot = 6.2, kQuestShot = 8.5, kSellingShot = 14.5;

// What the watcher saw of the tutorials.
struct Record {
    // When the cooking lesson's screen was up, when it closed, when its quest was done, when the
    // selling lesson's screen opened.
    double cookingScreenAt = -1, cookingClosedAt = -1, cookedAt = -1, sellingScreenAt = -1;
    // The speaker sprite of the dialog up at each lesson tap, and the part it showed.
    std::vector<std::string> speakersAtTaps;
    // The quest box's key and numbers while the cooking quest was active on the bare map.
    std::string questKey;
    int questProgress = -1, questTarget = -1;
    // The game was paused while a lesson's screen was up.
    bool pausedUnderScreen = true;
};

class LessonWatcher : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->tutorialManager) return;
        const TutorialManager& tm = *gm->tutorialManager;
        const TE current = tm.currentTutorial ? tm.currentTutorial->tutorialEvent : TE::NONE;
        if (tm.tutorialScreen && !gm->IsPaused()) record->pausedUnderScreen = false;
        if (current == TE::TUTORIAL_PRODUCE_FOOD && tm.tutorialScreen && record->cookingScreenAt < 0)
            record->cookingScreenAt = now;
        if (record->cookingScreenAt >= 0 && !tm.tutorialScreen && record->cookingClosedAt < 0)
            record->cookingClosedAt = now;
        if (tm.HasTutorialQuestSolved(TQ::TUTORIAL_QUEST_PRODUCE_FOOD) && record->cookedAt < 0)
            record->cookedAt = now;
        if (current == TE::TUTORIAL_SELL_FOOD && tm.tutorialScreen && record->sellingScreenAt < 0)
            record->sellingScreenAt = now;
        if (tm.currentTutorialQuest == TQ::TUTORIAL_QUEST_PRODUCE_FOOD && gm->IsInWorldMap() &&
            gm->hudManager.Get()) {
            HUDManager& hud = *gm->hudManager.Get();
            record->questKey = hud.visualQuestString;
            record->questProgress = tm.tutorialQuestProgress;
            record->questTarget = tm.tutorialQuestProgressMax;
        }
        // Just before each lesson tap: who is speaking.
        if (nextTap_ < std::size(kLessonTaps) && now >= kLessonTaps[nextTap_] - 0.05) {
            std::string speaker;
            for (engine::SceneObject* root : engine::Scene::Get().Roots())
                if (root && !root->IsDestroyPending())
                    if (const auto* d = root->GetComponent<TutorialDialog>())
                        speaker = d->speakerSpriteName + "/" + std::to_string(d->currentDialogPart);
            record->speakersAtTaps.push_back(speaker);
            ++nextTap_;
        }
        if (now >= kExitAt && !exitSent_ && GameEventManager::instance) {
            GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_EXIT_GAME);
            exitSent_ = true;
        }
    }

private:
    size_t nextTap_ = 0;
    bool exitSent_ = false;
};

class TutorialFirstLessonsTest : public e2e::InProcessRunTest {
protected:
    TutorialFirstLessonsTest() : InProcessRunTest("quorbel-lessons-") {}
};

TEST_F(TutorialFirstLessonsTest, TheCookingLessonIsTappedThroughADishSolvesItAndSellingFollows) {
    std::string script = "# the legal consent\n@" + std::to_string(kConsentAt) + "s tap 1230 322\n";
    script += "# through the cooking lesson: anywhere on the screen\n";
    for (double t : kLessonTaps) script += "@" + std::to_string(t) + "s tap 960 600\n";
    script += "# the kitchen, its first recipe's start bar, its exit\n";
    script += "@" + std::to_string(kKitchenAt) + "s tap 261 324\n";
    script += "@" + std::to_string(kStartDishAt) + "s tap 1151 696\n";
    script += "@" + std::to_string(kLeaveKitchenAt) + "s tap 1744 1031\n";
    engine::RunOptions options =
        Options(script, kExitAt + 1,
                {{"dad", kDadShot}, {"mom", kMomShot}, {"quest", kQuestShot}, {"selling", kSellingShot}});
    // A fixed seed and clock, so that the clouds drift the same way in every run and keep clear of
    // the pixels compared below.
    options.seed = 2;
    options.now = "2025-03-01T11:30:00";
    Record record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("LessonWatcher")->AddComponent<LessonWatcher>()->record =
                    &record;
            }),
        0);
    engine::SystemInfo::ClearQuitRequest();
    engine::PreferenceStore::Instance().DeleteAll();

    // The lesson opened on the map by itself and held the game while it was up.
    ASSERT_GT(record.cookingScreenAt, kConsentAt);
    EXPECT_LT(record.cookingScreenAt, kLessonTaps[0]);
    EXPECT_TRUE(record.pausedUnderScreen);
    // Each tap came while a part was shown: the father's two, then the mother's two.
    const std::vector<std::string> speakers = {"speaker_dad/0", "speaker_dad/1", "speaker_mom/0",
                                               "speaker_mom/1"};
    EXPECT_EQ(record.speakersAtTaps, speakers);
    EXPECT_GT(record.cookingClosedAt, kLessonTaps[3]);
    EXPECT_LT(record.cookingClosedAt, kKitchenAt);
    // Its quest showed in the box; the dish solved it once the kitchen was closed.
    EXPECT_EQ(record.questKey, "TUTORIAL_INSTRUCTION_1");
    EXPECT_EQ(record.questTarget, 1);
    EXPECT_GT(record.cookedAt, kLeaveKitchenAt);
    EXPECT_GE(record.sellingScreenAt, record.cookedAt);
    EXPECT_LT(record.sellingScreenAt, kSellingShot);

    // What the player saw: the dimmed map with a speaker and the bubble, the bare map with the
    // quest box, then the next lesson's dimmed screen.
    const engine::Image dad = Load("dad"), quest = Load("quest"), selling = Load("selling");
    ASSERT_EQ(dad.width, 1920);
    EXPECT_LT(PixelAt(dad, 1300, 900).Brightness(), PixelAt(quest, 1300, 900).Brightness())
        << "the map is dimmed under the lesson";
    EXPECT_LT(PixelAt(selling, 1300, 900).Brightness(), PixelAt(quest, 1300, 900).Brightness());
    // The quest box at the upper left, in its green-blue.
    const Rgb box = PixelAt(quest, 660, 943);
    EXPECT_GT(box.g, box.r + 40) << "the quest box";
    const Rgb noBox = PixelAt(dad, 660, 943);
    EXPECT_FALSE(noBox.g > noBox.r + 40) << "no quest before the lesson has handed it out";

    // What landed on disk at the exit: the lesson and its quest done.
    const std::vector<std::string> lines = e2e::Decode((dir / "data" / "savedGames2.gd").string());
    ASSERT_EQ(lines.size(), 10u);
    const auto tutorials = nlohmann::json::parse(lines[7]);
    ASSERT_TRUE(tutorials.contains("tutorialsSolved")) << lines[7];
    EXPECT_NE(std::find(tutorials["tutorialsSolved"].begin(), tutorials["tutorialsSolved"].end(),
                        static_cast<int>(TE::TUTORIAL_PRODUCE_FOOD)),
              tutorials["tutorialsSolved"].end());
    EXPECT_NE(std::find(tutorials["tutorialQuestsSolved"].begin(), tutorials["tutorialQuestsSolved"].end(),
                        static_cast<int>(TQ::TUTORIAL_QUEST_PRODUCE_FOOD)),
              tutorials["tutorialQuestsSolved"].end());
}

}  // namespace
