// The story intro and a rewarded video in the real program, headless. A first start plays the
// intro (screenshots of its first and third scenes) and goes on to the legal consent only once it
// is over; two scripted clicks in the lower right skip it. On the world map a driver opens the
// first kitchen through the menu factory (the map's buildings take no taps yet); scripted taps on
// its speed-up button and on the confirm's button play a video of the desktop ad service, and
// the boost is booked and shown.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/GameManager.h"
#include "core/InputControlManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "screens/worldmap/ComponentInventoryFoodProductionHeader.h"
#include "screens/worldmap/MenuComponentConfirm.h"
#include "screens/worldmap/MenuComponentInventoryFoodProduction.h"
#include "screens/worldmap/MenuConfirm.h"
#include "screens/worldmap/MenuFoodProduction.h"
#include "state/PlayerData.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "ui/ComponentFullButton.h"
#include "ui/DefaultButton.h"

namespace {

using shots::Near;
using shots::PixelAt;
using shots::Rgb;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class IntroAndAdsTest : public e2e::InProcessRunTest {
protected:
    IntroAndAdsTest() : InProcessRunTest("quorbel-intro-ads-") {}
    std::string Log() const { return ReadAll(dir / "run.log"); }
};

TEST_F(IntroAndAdsTest, AFirstStartPlaysTheIntroBeforeTheLegalConsent) {
    engine::RunOptions options = Options("", 10, {{"scene1", 2.0}, {"scene3", 9.5}});
    options.skipIntro = false;
    ASSERT_EQ(e2e::InChild([&] { return Run(options, {}); }), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Loading state INTRO"), std::string::npos) << log;
    EXPECT_EQ(log.find("Legal screen shown"), std::string::npos) << "the intro still runs\n" << log;

    const engine::Image scene1 = Load("scene1"), scene3 = Load("scene3");
    ASSERT_EQ(scene1.width, 1920);
    // Scene 1: the night sky's picture below the earth, the story text's light box at the left.
    EXPECT_TRUE(Near(PixelAt(scene1, 1700, 200), {20, 24, 60}, 20));
    EXPECT_TRUE(Near(PixelAt(scene1, 40, 540), {250, 245, 225}, 20));
    // Scene 3: the framed box across the lower screen, the text box above it; black at the top edge.
    EXPECT_TRUE(Near(PixelAt(scene3, 960, 1075), {0, 0, 0}, 8));
    EXPECT_FALSE(Near(PixelAt(scene3, 300, 300), {0, 0, 0}, 8));
}

TEST_F(IntroAndAdsTest, TwoClicksInTheLowerRightSkipTheIntro) {
    engine::RunOptions options = Options(
        "# the first click shows the hint, the second one skips\n"
        "@1s click 1800 60\n"
        "@2.5s click 1800 60\n",
        9, {{"hint", 2.0}, {"legal", 8.5}});
    options.skipIntro = false;
    ASSERT_EQ(e2e::InChild([&] { return Run(options, {}); }), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Loading state INTRO"), std::string::npos) << log;
    EXPECT_NE(log.find("Legal screen shown"), std::string::npos) << "the first load went on\n" << log;

    // The hint's yellow outline stands in the lower right.
    const engine::Image hint = Load("hint");
    int yellow = 0;
    for (int x = 1300; x < 1900; x += 2)
        for (int y = 8; y < 70; y += 2) yellow += Near(PixelAt(hint, x, y), {255, 232, 64}, 40) ? 1 : 0;
    EXPECT_GT(yellow, 20);
    // The legal consent stands where its buttons are.
    const engine::Image legal = Load("legal");
    EXPECT_FALSE(Near(PixelAt(legal, 1230, 322), {0, 0, 0}, 8));
}

// Opens the first kitchen once the world map is up and records where the speed-up button and the
// confirm's button are, and what the player has.
struct AdRecord {
    float adsX = 0, adsY = 0, adsW = 0, adsH = 0;
    float acceptX = 0, acceptY = 0, acceptW = 0, acceptH = 0;
    bool confirmShown = false;
    float boostTime = 0;
    int adsWatched = 0;
};

void RectOf(const InputControlElement* e, float& x, float& y, float& w, float& h) {
    if (InputControlManager* router = InputControlManager::instance)
        for (const InputControlManager::InputListener& il : router->inputListener)
            if (il.inputControlElement == e) {
                x = il.x;
                y = il.y;
                w = il.width;
                h = il.height;
            }
}

class KitchenDriver : public engine::Behaviour {
public:
    AdRecord* record = nullptr;
    void Update(float) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        if (now >= 4 && !opened_) {
            opened_ = true;
            gm->CreateMenuFoodProduction(WorldMapSelectable::SelectableType::PRODUCTION_1);
        }
        auto* menu = gm->menuFoodProduction.Get()
                         ? gm->menuFoodProduction.Get()->GetComponent<MenuFoodProduction>()
                         : nullptr;
        auto* queue = menu && menu->queuePanel.Get()
                          ? menu->queuePanel.Get()->GetComponent<MenuComponentInventoryFoodProduction>()
                          : nullptr;
        if (ComponentInventoryFoodProductionHeader* header = queue ? queue->Header() : nullptr)
            if (engine::SceneObject* b = header->adsButton.Get())
                RectOf(b->GetComponent<DefaultButton>(), record->adsX, record->adsY, record->adsW,
                       record->adsH);
        // Where the dialog's button is when the script taps it.
        if (engine::SceneObject* dialog = now < 7 ? gm->menuConfirm.Get() : nullptr) {
            record->confirmShown = true;
            MenuConfirm* mc = dialog->GetComponent<MenuConfirm>();
            engine::SceneObject* panel = mc ? mc->confirmPanel.Get() : nullptr;
            auto* mcc = panel ? panel->GetComponent<MenuComponentConfirm>() : nullptr;
            engine::SceneObject* row = mcc ? mcc->buttonComponent.Get() : nullptr;
            if (auto* full = row ? row->GetComponent<ComponentFullButton>() : nullptr)
                if (engine::SceneObject* b = full->button.empty() ? nullptr : full->button[0].Get())
                    RectOf(b->GetComponent<DefaultButton>(), record->acceptX, record->acceptY,
                           record->acceptW, record->acceptH);
        }
        record->boostTime = gm->playerData->productionBoostTime;
        record->adsWatched = gm->playerData->adsWatchedProduction;
    }

private:
    bool opened_ = false;
};

TEST_F(IntroAndAdsTest, ARewardedVideoPlaysThroughAndTheBoostIsBooked) {
    const float adsX = 817, adsY = 905, acceptX = 760, acceptY = 446;
    std::ostringstream script;
    script << "@3s tap 1230 322\n@5.5s tap " << adsX << " " << adsY << "\n@7s tap " << acceptX << " "
           << acceptY << "\n";
    engine::RunOptions options =
        Options(script.str(), 11, {{"speedup", 5.2}, {"confirm", 6.8}, {"playing", 8.0}, {"boosted", 9.6}});
    options.skipTutorials = true;
    AdRecord record;
    ASSERT_EQ(
        Run(options,
            [&record] {
                engine::Scene::Get().CreateObject("KitchenDriver")->AddComponent<KitchenDriver>()->record =
                    &record;
            }),
        0);
    auto inside = [](float x, float y, float w, float h, float px, float py) {
        return px > x && px < x + w && py > y && py < y + h;
    };
    EXPECT_TRUE(inside(record.adsX, record.adsY, record.adsW, record.adsH, adsX, adsY));
    EXPECT_TRUE(record.confirmShown);
    EXPECT_TRUE(inside(record.acceptX, record.acceptY, record.acceptW, record.acceptH, acceptX, acceptY));
    const std::string log = Log();
    EXPECT_NE(log.find("Analytics event receive_ad_reward_production = 1"), std::string::npos) << log;
    EXPECT_EQ(record.adsWatched, 1);
    EXPECT_GT(record.boostTime, 0);
}

}  // namespace
