// Hints in the real program, headless, for a new player: the second stage of the first area is
// started from the command line, its loading screen shows a loading tip (a new player has beaten
// no difficulty, so it is one of the four fallback tips), and once the drone has set the squad down
// the special-attack picture opens in the hint dialog. The back key closes it, no other picture
// follows in that mission, and the game's own exit writes the autosave, which records the picture
// as shown. A test driver only watches and, at the end, asks the game to exit.
//
// The tutorial hand: no tutorial is in the game's table yet, so a test driver hands the tutorial
// manager one through its own entry point (a world-map tutorial with one dialog and the quest to
// produce food). From there the real game runs it: the tutorial screen opens, scripted taps read
// the dialog, the quest begins and the hand over the first kitchen fades in and swings.

#include <gtest/gtest.h>

#include <string>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/app/App.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "core/LoadingScreen.h"
#include "screens/worldmap/MenuHint.h"
#include "state/SaveGame.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "tests/state/NewGameSupport.h"
#include "ui/MenuSprites.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPointer.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapSelectable.h"

namespace {

using GH = HintManager::GraphicalHint;
using shots::PixelAt;
using shots::Rgb;

// When the script presses back, and when the driver asks the game to exit; seconds of game time.
// Screenshots of the tip, the dialog and the mission after it. The times leave seconds of room for
// a loading that runs slower on a busy machine.
constexpr double kTipShotAt = 5;
constexpr double kHintShotAt = 19.5;
constexpr double kBackAt = 20;
constexpr double kClosedShotAt = 22;
constexpr double kExitAt = 23;

// What the run saw.
struct Record {
    // The loading tip of the mission's loading screen, and when it was first seen.
    std::string tip;
    double tipAt = -1;
    // When the hint dialog opened and closed, what it showed, and how often it opened.
    double hintAt = -1, hintClosedAt = -1;
    GH shown = GH::NONE;
    int opened = 0;
};

class HintDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm) return;
        // The tutorials are skipped as --skip-tutorials does, but the picture hints stay on: a
        // stage scene or a pending lesson would hold the picture back.
        if (!tutorialsSkipped_ && gm->tutorialManager) {
            tutorialsSkipped_ = true;
            gm->skipTutorials = true;
            gm->tutorialManager->SolveAllTutorials();
        }
        if (gm->isLoading && gm->loadingState == GameManager::LoadingState::LEVEL && record->tip.empty())
            if (const LoadingScreen* screen =
                    gm->loadingScreen.IsValid() ? gm->loadingScreen->GetComponent<LoadingScreen>() : nullptr)
                if (const engine::SceneObject* hint = screen->loadingHint.Get())
                    if (const auto* text = hint->GetComponent<engine::TextMesh>();
                        text && !text->text.empty()) {
                        record->tip = text->text;
                        record->tipAt = now;
                    }
        if (gm->showMenuHint && !open_) {
            open_ = true;
            record->opened += 1;
            if (record->hintAt < 0) record->hintAt = now;
            if (const MenuHint* menu =
                    gm->menuHint.IsValid() ? gm->menuHint->GetComponent<MenuHint>() : nullptr)
                record->shown = menu->hintID;
        }
        if (!gm->showMenuHint && open_) {
            open_ = false;
            if (record->hintClosedAt < 0) record->hintClosedAt = now;
        }
        if (now >= kExitAt && !exited_) {
            exited_ = true;
            GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_EXIT_GAME, 0);
        }
    }

private:
    bool open_ = false, exited_ = false, tutorialsSkipped_ = false;
};

// The picture hints the autosave records as shown, one bit per hint; 1 << 30 when nothing loads.
int ReadShownPictures(const std::string& dataDir) {
    engine::DataFolder::SetRoot(dataDir);
    engine::PreferenceStore::Instance().Load();
    GameManager gm;
    GameManager::instance = &gm;
    save_test::MakeNewGame(gm);
    int bits = 1 << 30;
    if (SaveGame::Load(SaveGame::AUTOSAVE) && gm.hintManager) {
        bits = 0;
        for (const GH h : gm.hintManager->graphicalHints) bits |= 1 << static_cast<int>(h);
    }
    GameManager::instance = nullptr;
    return bits;
}

class HintsOnScreenTest : public e2e::InProcessRunTest {
protected:
    HintsOnScreenTest() : InProcessRunTest("quorbel-hints-") {}
};

TEST_F(HintsOnScreenTest, AMissionsLoadingTipAndItsPictureHintShowAndTheSaveRemembersThePicture) {
    const std::string script =
        "# accept the legal consent of the first start: its \"yes\" button\n@2.8s tap 1230 322\n"
        "# close the picture hint with the back key\n@" +
        std::to_string(kBackAt) + "s key back\n";
    engine::RunOptions options =
        Options(script, kExitAt + 2, {{"tip", kTipShotAt}, {"hint", kHintShotAt}, {"closed", kClosedShotAt}});
    options.level = std::pair{1, 2};
    // The fallback tip starts at a random one: a fixed seed keeps the run the same every time.
    options.seed = 5;
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get().CreateObject("HintDriver")->AddComponent<HintDriver>()->record =
                          &record;
                  }),
              0);

    // The loading tip: a new player gets one of the fallback tips, in English.
    SCOPED_TRACE(testing::Message() << "tip at " << record.tipAt << " s, picture at " << record.hintAt
                                    << " s, closed at " << record.hintClosedAt << " s");
    ASSERT_GT(record.tipAt, 0) << "the mission's loading screen showed no tip";
    ASSERT_LT(record.tipAt, kTipShotAt - 0.4) << "the screenshot should show it fully faded in";
    EXPECT_TRUE(record.tip.rfind("Tap an alien", 0) == 0 || record.tip.rfind("Each family member", 0) == 0 ||
                record.tip.rfind("Cook dishes", 0) == 0 || record.tip.rfind("The drone comes", 0) == 0)
        << record.tip;

    // The picture opened once the squad had landed, until the back key, and only once.
    ASSERT_GT(record.hintAt, record.tipAt) << "no picture hint opened in the mission";
    ASSERT_LT(record.hintAt, kHintShotAt) << "the screenshot should show it";
    EXPECT_EQ(record.shown, GH::SPECIAL_ATTACK);
    EXPECT_GT(record.hintClosedAt, kBackAt);
    ASSERT_LT(record.hintClosedAt, kClosedShotAt);
    EXPECT_EQ(record.opened, 1);

    // On disk: the special-attack picture is recorded as shown, nothing else.
    EXPECT_EQ(e2e::InChild([&] { return ReadShownPictures((dir / "data").string()); }),
              1 << static_cast<int>(GH::SPECIAL_ATTACK));

    // What the player saw: the tip in white over the loading screen's dark band, the dialog's blue
    // box with the special attack's picture in the middle of the mission, and the mission's ground
    // there once it has closed.
    const engine::Image tip = Load("tip"), hint = Load("hint"), closed = Load("closed");
    ASSERT_EQ(tip.width, 1920);
    int white = 0;
    // A long tip wraps onto a second line above the first.
    for (int y = 100; y < 260; y += 2)
        for (int x = 300; x < 1620; x += 2) white += PixelAt(tip, x, y).Brightness() > 230 ? 1 : 0;
    EXPECT_GT(white, 500) << "the tip's letters above the bar";
    const auto red = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; };
    EXPECT_TRUE(red(PixelAt(hint, 1200, 750))) << "the picture";
    const Rgb frame = PixelAt(hint, 470, 540);
    EXPECT_GT(frame.b, frame.r + 60) << "the dialog's blue box";
    EXPECT_FALSE(red(PixelAt(closed, 1200, 750))) << "the dialog has gone";
}

// The tutorial run: the script taps through the cooking lesson's dialog; the kitchen's hand is
// photographed after it.
constexpr double kHandShotAt = 13;
constexpr double kShotDelay = 0.1;

struct HandRecord {
    // When the world map came up, when the tutorial screen opened and closed, and when the quest
    // began.
    double handedAt = -1, screenAt = -1, screenClosedAt = -1, questAt = -1;
    // The kitchen hand's visibility before the quest and at the screenshot, and a point of its
    // sprite on the screen then (pixels, y up).
    float statusBefore = -1, statusAtShot = -1;
    engine::Vec2 handPoint{-1, -1};
};

class TutorialDriver : public engine::Behaviour {
public:
    HandRecord* record = nullptr;

    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        TutorialManager* tm = gm ? gm->tutorialManager.get() : nullptr;
        if (!tm || gm->isLoading || !gm->showWorldMap) return;
        const TutorialPointer* hand = KitchenHand(*gm);
        if (!handedOver_) {
            handedOver_ = true;
            record->handedAt = now;
            if (hand) record->statusBefore = hand->arrowStatus;
        }
        if (tm->tutorialScreen && record->screenAt < 0) record->screenAt = now;
        if (!tm->tutorialScreen && record->screenAt >= 0 && record->screenClosedAt < 0)
            record->screenClosedAt = now;
        if (tm->currentTutorialQuest == TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD &&
            record->questAt < 0)
            record->questAt = now;
        if (now >= kHandShotAt + kShotDelay && record->statusAtShot < 0 && hand) {
            record->statusAtShot = hand->arrowStatus;
            if (const engine::SceneObject* arrow = hand->arrow.Get()) {
                // The sprite points along its x axis with the fingertip at its pivot, and swings
                // along that axis: a point halfway along it, beside the placeholder's label.
                const engine::Vec2 size = MenuSprites::SizeOf(arrow);
                record->handPoint = arrow->WorldMatrix().Apply({-size.x * 0.5f, size.y * 0.35f});
            }
        }
    }

private:
    static const TutorialPointer* KitchenHand(const GameManager& gm) {
        const WorldMapManager* wmm = gm.worldMapManager.Get();
        const WorldMapSelectable* kitchen =
            wmm ? wmm->GetSelectableByID(WorldMapSelectable::SelectableType::PRODUCTION_1) : nullptr;
        const engine::SceneObject* pointer = kitchen ? kitchen->tutorialPointer.Get() : nullptr;
        return pointer ? pointer->GetComponent<TutorialPointer>() : nullptr;
    }
    bool handedOver_ = false;
};

TEST_F(HintsOnScreenTest, ATutorialsQuestShowsTheHandOverTheKitchen) {
    std::string script =
        "# accept the legal consent of the first start: its \"yes\" button\n@2.8s tap 1230 322\n"
        "# read the cooking lesson's four parts: every tap on its layer moves it on\n";
    for (double at : {5.0, 5.6, 6.4, 7.0}) script += "@" + std::to_string(at) + "s tap 960 600\n";
    engine::RunOptions options =
        Options(script, kHandShotAt + 1, {{"dialog", 5.5}, {"hand", kHandShotAt + kShotDelay}});
    // The clouds that drift over the map start at random places: a fixed seed keeps them the same.
    options.seed = 5;
    HandRecord record;
    EXPECT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("TutorialDriver")->AddComponent<TutorialDriver>()->record =
                    &record;
            }),
        0);

    // The world map came up with the kitchen's hand hidden; the cooking lesson's screen opened at
    // once, its dialog was read, and the quest began when it closed.
    EXPECT_FLOAT_EQ(record.statusBefore, 0) << "no quest, no hand";
    SCOPED_TRACE(testing::Message() << "handed over at " << record.handedAt << " s, screen at "
                                    << record.screenAt << " s, quest at " << record.questAt);
    ASSERT_GT(record.handedAt, 2.8);
    ASSERT_LT(record.handedAt, 5) << "the world map came too late for the script's taps";
    ASSERT_GE(record.screenAt, record.handedAt) << "the tutorial screen never opened";
    EXPECT_LT(record.screenAt, record.handedAt + 0.1) << "at once";
    ASSERT_GT(record.questAt, 7) << "the dialog's quest never began";
    EXPECT_GT(record.screenClosedAt, record.questAt - 0.1);
    EXPECT_LT(record.screenClosedAt, kHandShotAt - 0.5);
    EXPECT_FLOAT_EQ(record.statusAtShot, 1) << "the hand has faded in";

    // What the player saw: the tutorial's dialog over the dimmed map, then the hand's yellow over
    // the kitchen.
    const engine::Image hand = Load("hand");
    ASSERT_EQ(hand.width, 1920);
    ASSERT_GT(record.handPoint.x, 0);
    ASSERT_LT(record.handPoint.x, 1920);
    ASSERT_GT(record.handPoint.y, 0);
    ASSERT_LT(record.handPoint.y, 1080);
    const Rgb middle =
        PixelAt(hand, static_cast<int>(record.handPoint.x), static_cast<int>(record.handPoint.y));
    EXPECT_TRUE(shots::Near(middle, {255, 214, 90}, 30))
        << "the hand's colour: " << middle.r << " " << middle.g << " " << middle.b;
}

}  // namespace
