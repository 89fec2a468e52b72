// The HUD in the real program: the game starts headless through its own start-up (the loader's
// template in the engine's frame loop, with scripted input and screenshots), the legal consent is
// accepted with a tap, and the world map shows the HUD bar with the stars, cash and crystal
// counters. A scripted tap on the cash counter opens its tooltip and the next tap closes it. Then
// the kitchen cooks a dish and sells it by the food production's own rules, driven from the test
// as a customer would buy it, and the cash counter counts up to the new value.
//
// A driver object of the test watches what the player would see (the tooltips on screen, the
// counter's text) and cooks and sells the dish once the tooltip has gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameManager.h"
#include "engine/app/App.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/InfoTouchText.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "state/RecipeManager.h"
#include "state/WarehouseManager.h"
#include "tests/e2e/InProcessRun.h"
#include "tests/e2e/ShotPixels.h"

namespace {

using shots::Near;
using shots::PixelAt;
using shots::Rgb;

// When the dish goes on the stove, seconds of game time.
constexpr double kCookAt = 6.5;

// What the run saw, read after it ended.
struct Record {
    double worldMapAt = -1;
    // The cash tooltip: when it was first seen and when it had gone, and its headline.
    double tooltipAt = -1, tooltipGoneAt = -1;
    std::string tooltipHeadline;
    // The tooltip's box at full size, screen pixels.
    engine::Rect tooltipBox;
    // Tooltips alive at the most.
    int maxTooltips = 0;
    // Where the HUD put its counters, screen pixels.
    float cashX = 0, cashY = 0, starsX = 0, crystalsX = 0, hudBottom = 0;
    // The sale: when it happened, what it paid, the cash before and after.
    double soldAt = -1;
    int64_t paid = 0, cashBefore = -1, cashAfter = -1;
    // The cash counter's text when the sale happened and at the end.
    std::string cashTextAtSale, cashTextAtEnd;
};

class HudDriver : public engine::Behaviour {
public:
    Record* record = nullptr;

    void Update(float dt) override {
        GameManager* gm = GameManager::instance;
        const double now = engine::App::Current() ? engine::App::Current()->Time() : 0;
        if (!gm || gm->isLoading || !gm->showWorldMap) return;
        HUDManager* hud = gm->GetHUDManager();
        if (!hud) return;
        if (record->worldMapAt < 0) {
            record->worldMapAt = now;
            const engine::Vec3 cash = hud->cashButton->WorldPosition();
            record->cashX = cash.x;
            record->cashY = cash.y;
            record->starsX = hud->starsButton->WorldPosition().x;
            record->crystalsX = hud->crystalButton->WorldPosition().x;
            record->hudBottom = hud->hudHolder->WorldPosition().y;
        }
        WatchTooltips(now);
        Cook(*gm, *hud, now);
        if (const auto* text = hud->cashText->GetComponent<engine::TextMesh>())
            record->cashTextAtEnd = text->text;
    }

private:
    void WatchTooltips(double now) {
        int alive = 0;
        for (engine::SceneObject* root : engine::Scene::Get().Roots()) {
            const auto* tip = root->GetComponent<InfoTouchText>();
            if (!tip || tip->IsDisposed()) continue;
            ++alive;
            if (record->tooltipAt < 0) {
                record->tooltipAt = now;
                record->tooltipHeadline = tip->headline;
            }
            if (tip->status == 1 && record->tooltipBox.w == 0) {
                const engine::Vec3 p = tip->textBox->WorldPosition();
                record->tooltipBox = {p.x, p.y, tip->boxWidth * tip->scale, tip->boxHeight * tip->scale};
            }
        }
        record->maxTooltips = std::max(record->maxTooltips, alive);
        if (alive == 0 && record->tooltipAt >= 0 && record->tooltipGoneAt < 0) record->tooltipGoneAt = now;
    }

    // The kitchen cooks meatballs (10 s) and sells them as soon as they are ready.
    void Cook(GameManager& gm, HUDManager& hud, double now) {
        if (now < kCookAt || record->soldAt >= 0) return;
        FoodProductionManager& fpm = *gm.foodProductionManager;
        if (!cooking) {
            RecipeData* meatballs = gm.recipeManager->GetRecipeByID(1);
            if (!meatballs || !gm.warehouseManager->CheckWarehouseForRecipe(*meatballs)) return;
            const int before = gm.warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1);
            fpm.AddFoodProduction(*meatballs, 0);
            gm.warehouseManager->RemoveFromWarehouse(*meatballs);
            // What the recipe list shows when a dish is started: the ingredient leaving the stock.
            hud.AddLootConsumption(LootData::LootType::FLESH_1, before,
                                   gm.warehouseManager->GetWarehouseLootCount(LootData::LootType::FLESH_1));
            cooking = true;
            return;
        }
        if (!fpm.IsFoodReadyForSale(0)) return;
        record->cashBefore = gm.playerData->cash;
        record->paid = fpm.SellNextFood(0);
        record->cashAfter = gm.playerData->cash;
        record->soldAt = now;
        if (const auto* text = hud.cashText->GetComponent<engine::TextMesh>())
            record->cashTextAtSale = text->text;
    }

    bool cooking = false;
};

// Pixels brighter than 230 in all channels: the counters' white digits.
int WhitePixels(const engine::Image& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const Rgb c = PixelAt(image, x, y);
            n += c.r > 230 && c.g > 230 && c.b > 230 ? 1 : 0;
        }
    return n;
}

class WorldMapHudTest : public e2e::InProcessRunTest {
protected:
    WorldMapHudTest() : InProcessRunTest("quorbel-hud-") {}
};

TEST_F(WorldMapHudTest, TheBarShowsTheCountersATapExplainsCashAndASaleRaisesIt) {
    engine::RunOptions options = Options(
        "# the legal consent\n"
        "@3s tap 1230 322\n"
        "# the cash counter, then the map beside the tooltip\n"
        "@4.5s tap 551 1037\n"
        "@5.5s tap 960 300\n",
        19, {{"bar", 4.45}, {"tooltip", 5.0}, {"closed", 6.2}, {"cooking", 7.0}, {"sold", 18.8}});
    options.skipTutorials = true;
    // A fixed seed: the map's drifting clouds must not pass the tooltip's place between two shots.
    options.seed = 3;
    Record record;
    EXPECT_EQ(Run(options,
                  [&record] {
                      engine::Scene::Get().CreateObject("HudDriver")->AddComponent<HudDriver>()->record =
                          &record;
                  }),
              0);

    // The world map came up after the consent, with the bar at the top of the screen.
    ASSERT_GT(record.worldMapAt, 3.0);
    ASSERT_LT(record.worldMapAt, 4.0);
    EXPECT_NEAR(record.hudBottom, 1080 - 85.2f, 0.01f);
    EXPECT_NEAR(record.cashX, 551, 1);
    EXPECT_NEAR(record.cashY, 1037.4f, 0.5f);
    // The tap on the cash counter opened its tooltip a frame or two later; the next tap closed it.
    EXPECT_GT(record.tooltipAt, 4.5);
    EXPECT_LT(record.tooltipAt, 4.6);
    EXPECT_EQ(record.maxTooltips, 1);
    EXPECT_EQ(record.tooltipHeadline, "Cash");
    EXPECT_GT(record.tooltipGoneAt, 5.5);
    EXPECT_LT(record.tooltipGoneAt, 5.8);
    // The dish was cooked and sold by the production's rules, and the counter reached the new value.
    ASSERT_GT(record.soldAt, kCookAt + 10);
    EXPECT_EQ(record.paid, 150);
    EXPECT_EQ(record.cashAfter, record.cashBefore + 150);
    EXPECT_EQ(record.cashTextAtSale, HUDManager::GetNumberText(record.cashBefore));
    EXPECT_EQ(record.cashTextAtEnd, HUDManager::GetNumberText(record.cashAfter));

    // What the player saw.
    const engine::Image bar = Load("bar"), tooltip = Load("tooltip"), closed = Load("closed"),
                        cooking = Load("cooking"), sold = Load("sold");
    ASSERT_EQ(bar.width, 1920);
    const Rgb star{240, 190, 40}, cash{90, 170, 70}, crystal{110, 200, 240}, barTile{70, 45, 35},
        tooltipBox{40, 48, 70}, lootBox{225, 130, 50};
    const int y = static_cast<int>(record.cashY);
    // The three counter icons (beside their labels) and the bar's background between them.
    EXPECT_TRUE(Near(PixelAt(bar, static_cast<int>(record.starsX) - 20, y + 20), star));
    EXPECT_TRUE(Near(PixelAt(bar, static_cast<int>(record.cashX) - 25, y + 15), cash));
    EXPECT_TRUE(Near(PixelAt(bar, static_cast<int>(record.crystalsX) - 20, y + 20), crystal));
    EXPECT_TRUE(Near(PixelAt(bar, 800, y), barTile));
    // Their numbers, white: 0 stars, 0 cash, 100 crystals.
    const int cashTextX = static_cast<int>(record.cashX) + 50;
    EXPECT_GT(WhitePixels(bar, cashTextX, y - 25, 120, 50), 40);
    EXPECT_GT(WhitePixels(bar, static_cast<int>(record.crystalsX) + 40, y - 25, 150, 50),
              WhitePixels(bar, cashTextX, y - 25, 120, 50));
    // Below the bar the map shows through.
    const Rgb map = PixelAt(bar, 960, 400);
    EXPECT_FALSE(Near(map, barTile));

    // The tooltip's dark box, in the screen over the counter and the map below it; the margin inside
    // its left edge shows the box, not text. Gone after the second tap.
    const engine::Rect box = record.tooltipBox;
    EXPECT_LT(box.x, record.cashX);
    EXPECT_GT(box.Right(), record.cashX);
    EXPECT_LE(box.Top(), 1080 - 16);
    EXPECT_LT(box.y, record.hudBottom);
    const int bx = static_cast<int>(box.x) + 12, by = static_cast<int>(box.y + box.h / 2);
    EXPECT_TRUE(Near(PixelAt(tooltip, bx, by), tooltipBox));
    EXPECT_TRUE(Near(PixelAt(closed, bx, by), PixelAt(bar, bx, by), 2));

    // While the dish cooks, the meat leaving the stock shows in the orange box below the bar's right end.
    EXPECT_TRUE(Near(PixelAt(cooking, 1900, 960), lootBox));
    EXPECT_FALSE(Near(PixelAt(closed, 1900, 960), lootBox));

    // After the sale the cash counter reads 150: more digits than the 0 before it.
    EXPECT_GT(WhitePixels(sold, cashTextX, y - 25, 120, 50),
              2 * WhitePixels(closed, cashTextX, y - 25, 120, 50));
}

}  // namespace
