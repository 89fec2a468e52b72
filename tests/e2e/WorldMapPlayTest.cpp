// The world map in the real program: a new game starts headless through its own start-up, the
// legal consent is accepted with a tap, and the map shows its buildings, areas and clouds. A
// scripted drag scrolls it and the mouse wheel zooms it. Then the kitchen cooks a dish by the food
// production's own rules (driven from the test as the recipe list would start it); a customer
// walks up, waits, buys the dish when it is ready and leaves, the price rises as a label over the
// kitchen, and the autosave written at the game's exit holds the cash.
//
// A driver object of the test records what the player would see (the map's view at the moments of
// the screenshots, where a cloud stands, the customers) and cooks the dish.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "state/CustomerData.h"
#include "state/CustomerManager.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"
#include "tests/state/SaveGameTestSupport.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/Customer.h"
#include "worldmap/WorldMapCash.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapWeather.h"

namespace {

namespace fs = std::filesystem;
using shots::Near;
using shots::PixelAt;
using shots::Rgb;

constexpr double kCookAt = 8.5;
constexpr double kExitAfterSale = 6;
// The moments of the screenshots.
const std::vector<std::pair<std::string, double>> kShots{
    {"map", 4.4}, {"dragged", 6.4}, {"zoomed", 8.3}, {"sold", 0}};

// The view of the map at a moment: the holder's corner on the screen and the zoom.
struct View {
    float x = 0, y = 0, zoom = 0;
    // Screen point of a map point.
    float SX(float mx) const { return x + zoom * mx; }
    float SY(float my) const { return y + zoom * my; }
};

struct Record {
    double worldMapAt = -1;
    std::map<std::string, View> views;
    // A cloud's centre on the screen at the first shot.
    float cloudX = -1, cloudY = -1;
    int clouds = 0;
    // The customers: when the first came, reached the counter, bought and left the map.
    double customerAt = -1, waitingAt = -1, boughtAt = -1, goneAt = -1;
    int maxCustomers = 0;
    // The sale.
    int64_t cashBefore = -1, cashAfter = -1, price = 0;
    // The label over the kitchen: seen, and its screen position in the last frame it was seen.
    bool labelSeen = false;
    float labelX = 0, labelY = 0;
    double labelGoneAt = -1;
};

class MapDriver : public engine::Behaviour {
public:
    Record* record = nullptr;
    double soldShotAt = 0;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        WorldMapManager* wm = gm->GetWorldMapManager();
        if (!wm) return;
        if (record->worldMapAt < 0) record->worldMapAt = now;
        for (const auto& [name, at] : kShots) {
            const double t = name == "sold" ? soldShotAt : at;
            if (t > 0 && now >= t && !record->views.count(name))
                record->views[name] = {wm->cityPosition.x, wm->cityPosition.y, wm->cityScale.x};
        }
        if (now >= 4.4 && record->cloudX < 0) FindCloud(*wm);
        Cook(*gm, now);
        WatchCustomers(*gm, now);
        WatchLabel(*wm, now);
        if (record->boughtAt > 0 && now > record->boughtAt + kExitAfterSale && !exitSent) {
            exitSent = true;
            GameEventManager::instance->SendEvent(GameEventManager::EventType::GAME_EVENT_EXIT_GAME, 0);
        }
    }

private:
    void FindCloud(WorldMapManager& wm) {
        const auto* weather =
            wm.worldMapWeather.Get() ? wm.worldMapWeather->GetComponent<WorldMapWeather>() : nullptr;
        if (!weather) return;
        record->clouds = static_cast<int>(weather->clouds.size());
        for (const WorldMapWeather::CloudData& c : weather->clouds) {
            const engine::Vec3 p = c.cloud->WorldPosition();
            if (p.x > 40 && p.x < 1880 && p.y > 40 && p.y < 950) {
                record->cloudX = p.x;
                record->cloudY = p.y;
                return;
            }
        }
    }

    // Meatballs (10 s) go on the stove of the kitchen; the player has been taught cooking, so the
    // customers come.
    void Cook(GameManager& gm, double now) {
        if (now < kCookAt || cooking) return;
        RecipeData* meatballs = gm.recipeManager->GetRecipeByID(1);
        if (!meatballs || !gm.warehouseManager->CheckWarehouseForRecipe(*meatballs)) return;
        gm.tutorialManager->tutorialQuestsSolved.push_back(
            TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD);
        gm.foodProductionManager->AddFoodProduction(*meatballs, 0);
        gm.warehouseManager->RemoveFromWarehouse(*meatballs);
        record->cashBefore = gm.playerData->cash;
        cooking = true;
    }

    void WatchCustomers(GameManager& gm, double now) {
        CustomerManager* cm = gm.customerManager.Get();
        if (!cm) return;
        const int n = static_cast<int>(cm->customerList.size());
        record->maxCustomers = std::max(record->maxCustomers, n);
        if (n > 0 && record->customerAt < 0) record->customerAt = now;
        if (n == 0 && record->boughtAt > 0 && record->goneAt < 0) record->goneAt = now;
        for (const engine::ObjectHandle& h : cm->customerList) {
            const Customer* c = h.Get() ? h->GetComponent<Customer>() : nullptr;
            if (!c) continue;
            const auto state = c->customerData.customerState;
            if (state == CustomerData::CustomerState::STATE_WAIT_FOR_SERVICE && record->waitingAt < 0)
                record->waitingAt = now;
            if (state == CustomerData::CustomerState::STATE_RECEIVE_SERVICE && record->boughtAt < 0) {
                record->boughtAt = now;
                record->cashAfter = gm.playerData->cash;
                record->price = record->cashAfter - record->cashBefore;
            }
        }
    }

    void WatchLabel(WorldMapManager& wm, double now) {
        bool seen = false;
        for (const engine::ObjectHandle& h : wm.worldMapSelectables) {
            if (!h.Get()) continue;
            for (const engine::SceneObject* child : h->Children())
                if (const auto* label = child->GetComponent<WorldMapCash>(); label && label->cashText.Get()) {
                    seen = true;
                    const engine::Vec3 p = label->cashText->WorldPosition();
                    record->labelX = p.x;
                    record->labelY = p.y;
                }
        }
        if (seen) record->labelSeen = true;
        if (!seen && record->labelSeen && record->labelGoneAt < 0) record->labelGoneAt = now;
    }

    bool cooking = false, exitSent = false;
};

class WorldMapPlayTest : public e2e::InProcessRunTest {
protected:
    WorldMapPlayTest() : InProcessRunTest("quorbel-worldmap-") {}

    // The cash of the newest autosave in the data folder, or -1.
    int64_t SavedCash() const {
        fs::path newest;
        for (const char* name : {"savedGames0.gd", "savedGames2.gd", "savedGames4.gd"}) {
            const fs::path p = dir / "data" / name;
            if (fs::exists(p) && (newest.empty() || fs::last_write_time(p) > fs::last_write_time(newest)))
                newest = p;
        }
        if (newest.empty()) return -1;
        std::ifstream in(newest);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() <= save_test::PLAYER) return -1;
        return save_test::Section(lines, save_test::PLAYER)["cash"].get<int64_t>();
    }
};

TEST_F(WorldMapPlayTest, TheMapScrollsAndZoomsAndACustomerBuysTheCookedDish) {
    std::ostringstream script;
    script << "# the legal consent\n"
           << "@3s tap 1230 322\n"
           << "# a drag to the left over the sea\n"
           << "@4.5s drag 1300 600 700 600 0.5s\n"
           << "# the wheel, turned for a second over the middle of the screen\n";
    for (int f = 0; f < 60; ++f) script << "@" << 420 + f << "f wheel 0.4 960 540\n";
    script << "# back to the buildings\n"
           << "@8.5s drag 300 600 1800 600 0.3s\n";
    // The dish is ready 10 s after it went on; its label shows from then on.
    const double soldShot = kCookAt + 10.8;
    std::vector<std::pair<std::string, double>> shots;
    for (const auto& [name, at] : kShots) shots.push_back({name, name == "sold" ? soldShot : at});
    engine::RunOptions options = Options(script.str(), 40, shots);
    options.seed = 3;
    Record record;
    ASSERT_EQ(Run(options,
                  [&] {
                      auto* driver =
                          engine::Scene::Get().CreateObject("MapDriver")->AddComponent<MapDriver>();
                      driver->record = &record;
                      driver->soldShotAt = soldShot;
                  }),
              0);

    // The map came up after the consent, at its start view: the lower-left corner, zoom 1.75.
    ASSERT_GT(record.worldMapAt, 3.0);
    ASSERT_EQ(record.views.size(), kShots.size());
    const View start = record.views["map"], dragged = record.views["dragged"],
               zoomed = record.views["zoomed"];
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 0);
    EXPECT_FLOAT_EQ(start.zoom, 1.75f);
    // The drag moved the map left (with some inertia after the finger left), not up or down.
    EXPECT_LT(dragged.x, start.x - 584 + 16);
    EXPECT_GT(dragged.x, 1920 - 1.75f * 2048);
    EXPECT_FLOAT_EQ(dragged.y, start.y);
    // A second of the wheel zoomed in by 0.4 at 1 per second, about the middle of the screen.
    EXPECT_NEAR(zoomed.zoom, 2.15f, 0.01f);
    EXPECT_LE(zoomed.zoom, 2.5f);

    const engine::Image map = Load("map"), drag = Load("dragged"), zoom = Load("zoomed"), sold = Load("sold");
    ASSERT_EQ(map.width, 1920);
    // Buildings and areas told apart by colour: the kitchen (warm orange) and area 0's field,
    // locked (greyed green), each sampled beside its label.
    const Rgb kitchen{210, 150, 70}, field{127, 150, 100}, sea{118, 142, 92};
    const auto at = [](const engine::Image& image, const View& v, float mx, float my) {
        const int x = static_cast<int>(v.SX(mx)), y = static_cast<int>(v.SY(my));
        EXPECT_TRUE(x >= 0 && x < image.width && y >= 0 && y < image.height) << "map point on the screen";
        return PixelAt(image, std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    };
    EXPECT_TRUE(Near(at(map, start, 110, 130), kitchen, 20));
    EXPECT_TRUE(Near(at(map, start, 793, 133), field, 20));
    EXPECT_TRUE(Near(at(map, start, 560, 380), sea, 20)) << "the map between them";
    // A cloud drifts over the map, light and nearly opaque.
    EXPECT_GE(record.clouds, 1);
    ASSERT_GE(record.cloudX, 0);
    EXPECT_GT(PixelAt(map, static_cast<int>(record.cloudX), static_cast<int>(record.cloudY)).Brightness(),
              190);
    // After the drag the field stands further left on the screen, where the map point now is.
    EXPECT_TRUE(Near(at(drag, dragged, 793, 133), field, 20));
    EXPECT_FALSE(
        Near(PixelAt(drag, static_cast<int>(start.SX(110)), static_cast<int>(start.SY(130))), kitchen, 20))
        << "the kitchen has moved off that spot";
    // Zoomed in, the field is larger and further from the middle.
    EXPECT_TRUE(Near(at(zoom, zoomed, 793, 133), field, 20));

    // The customer came within a check of the cooking, waited at the counter, bought the dish the
    // moment it was ready, and walked off the map.
    ASSERT_GT(record.customerAt, kCookAt);
    EXPECT_LT(record.customerAt, kCookAt + 1.4);
    EXPECT_EQ(record.maxCustomers, 1) << "one dish, one customer";
    EXPECT_GT(record.waitingAt, record.customerAt + 4);
    EXPECT_GT(record.boughtAt, kCookAt + 10);
    EXPECT_LT(record.boughtAt, kCookAt + 10.2);
    EXPECT_GT(record.goneAt, record.boughtAt + 1);
    // The sale paid the dish's price; the label rose over the kitchen and went after 3.5 s.
    EXPECT_EQ(record.price, 150);
    EXPECT_TRUE(record.labelSeen);
    EXPECT_NEAR(record.labelGoneAt - record.boughtAt, WorldMapCash::SHOW_TIME + 0.5, 0.1);
    // Where the label was, the sold shot shows its white number (its label had risen further by the
    // end, so look along the column above the kitchen).
    const View back = record.views["sold"];
    EXPECT_FLOAT_EQ(back.x, 0) << "the second drag brought the buildings back";
    int white = 0;
    const int lx = static_cast<int>(back.SX(149));
    for (int y = static_cast<int>(back.SY(110)); y < std::min(1000, static_cast<int>(back.SY(400))); ++y)
        for (int x = std::max(lx - 40, 0); x < lx + 40; ++x) {
            const Rgb c = PixelAt(sold, x, y);
            white += c.r > 235 && c.g > 235 && c.b > 235 ? 1 : 0;
        }
    EXPECT_GT(white, 20) << "the rising price over the kitchen";

    // The exit saved the game with the price in its cash.
    EXPECT_EQ(SavedCash(), record.cashBefore + 150);
}

}  // namespace
