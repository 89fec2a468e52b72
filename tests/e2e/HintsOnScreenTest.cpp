// Hints in the real program, headless, for a new player: the second stage of the first area is
// started from the command line, its loading screen shows a loading tip (a new player has beaten
// no difficulty, so it is one of the four fallback tips), and once the drone has set the squad down
// the special-attack picture opens in the hint dialog. The back key closes it, no other picture
// follows in that mission, and the game's own exit writes the autosave, which records the picture
// as shown. A test driver only watches and, at the end, asks the game to exit.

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
#include "tutorial/HintManager.h"

namespace {

using GH = HintManager::GraphicalHint;
using shots::PixelAt;
using shots::Rgb;

// When the script presses back, and when the driver asks the game to exit; seconds of game time.
constexpr double kBackAt = 14;
constexpr double kExitAt = 17;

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
    bool open_ = false, exited_ = false;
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
    engine::RunOptions options = Options(script, kExitAt + 2, {{"tip", 6.5}, {"hint", 13.5}, {"closed", 16}});
    options.level = std::pair{1, 2};
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get().CreateObject("HintDriver")->AddComponent<HintDriver>()->record =
                          &record;
                  }),
              0);

    // The loading tip: a new player gets one of the fallback tips, in English.
    ASSERT_GT(record.tipAt, 0) << "the mission's loading screen showed no tip";
    EXPECT_TRUE(record.tip.rfind("Tap an alien", 0) == 0 || record.tip.rfind("Each family member", 0) == 0 ||
                record.tip.rfind("Cook dishes", 0) == 0 || record.tip.rfind("The drone comes", 0) == 0)
        << record.tip;

    // The picture opened once the squad had landed, until the back key, and only once.
    ASSERT_GT(record.hintAt, record.tipAt) << "no picture hint opened in the mission";
    EXPECT_LT(record.hintAt, 13.5) << "the screenshot should show it";
    EXPECT_EQ(record.shown, GH::SPECIAL_ATTACK);
    EXPECT_GT(record.hintClosedAt, kBackAt);
    EXPECT_LT(record.hintClosedAt, 16);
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
    for (int y = 100; y < 160; y += 2)
        for (int x = 300; x < 1620; x += 2) white += PixelAt(tip, x, y).Brightness() > 230 ? 1 : 0;
    EXPECT_GT(white, 500) << "the tip's letters above the bar";
    const auto red = [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; };
    EXPECT_TRUE(red(PixelAt(hint, 1200, 750))) << "the picture";
    const Rgb frame = PixelAt(hint, 470, 540);
    EXPECT_GT(frame.b, frame.r + 60) << "the dialog's blue box";
    EXPECT_FALSE(red(PixelAt(closed, 1200, 750))) << "the dialog has gone";
}

}  // namespace
