// The loot-consumption box of the world-map bar and its items: the count, the pause and the fade,
// four times as fast with the production screen closed, retargeting, and the box's layout.

#include <string>
#include <vector>

#include "hud/HUDElements.h"
#include "hud/HUDRules.h"
#include "hud/LootConsumptionItem.h"
#include "tests/hud/HudTestSupport.h"
#include "ui/TiledBar.h"

namespace {

using LT = LootData::LootType;

class LootConsumptionTest : public hudtest::HudTest {
protected:
    LootConsumptionItem* Item(size_t i) { return hud->lootConsumptionItems.at(i).Get(); }
    // The numbers an item showed, each once, and the seconds until it marked itself for removal.
    struct Life {
        std::vector<int> shown;
        float seconds = 0;
    };
    Life Follow(LootConsumptionItem& item) {
        Life life;
        for (int frame = 1; frame < 2000 && !item.removeMe; ++frame) {
            Step();
            const int v = std::stoi(hudelements::Mesh(item.consumptionCount)->text);
            if (life.shown.empty() || life.shown.back() != v) life.shown.push_back(v);
            life.seconds = frame * kDt;
        }
        return life;
    }
};

TEST_F(LootConsumptionTest, ACountFrom100To0TakesASeventeenthOfTheRestPlusOnePerStep) {
    std::vector<int> steps{100};
    while (steps.back() > 0) steps.push_back(hudrules::LootCountStep(steps.back(), 0));
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6),
              (std::vector<int>{100, 94, 88, 82, 77, 72}));
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(hudrules::LootCountStep(1, 0), 0);
    EXPECT_EQ(hudrules::LootCountStep(50, 48), 49);

    // The item shows the same numbers, one step every 0.03 s of its time.
    gm->showMenuFoodProduction = true;
    hud->AddLootConsumption(LT::FLESH_1, 100, 0);
    ASSERT_EQ(hud->lootConsumptionItems.size(), 1u);
    const Life life = Follow(*Item(0));
    EXPECT_EQ(life.shown, steps);
}

TEST_F(LootConsumptionTest, AnItemFadesInCountsPausesAndFadesOutFourTimesAsFastWithTheScreenClosed) {
    struct Row {
        bool screenOpen;
        int start, target;
        float seconds;  // until it marks itself for removal
    };
    // Fade-in 0.5 s, pause 2.5 s and fade-out 0.5 s of the item's time, plus the count: 40 steps,
    // each due 0.03 s of item time after the last, so every second frame with the screen open and
    // every frame with it closed.
    const Row rows[] = {{true, 30, 30, 3.5f},
                        {false, 30, 30, 3.5f / 4},
                        {true, 100, 0, 3.5f + 40 * 2 * kDt},
                        {false, 100, 0, 3.5f / 4 + 40 * kDt}};
    for (const Row& r : rows) {
        gm->showMenuFoodProduction = r.screenOpen;
        hud->AddLootConsumption(LT::FISH_1, r.start, r.target);
        LootConsumptionItem* item = hud->lootConsumptionItems.back().Get();
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->width, 0.45f * 112 + item->consumptionTextWidth + 12);
        const Life life = Follow(*item);
        EXPECT_TRUE(item->removeMe);
        EXPECT_NEAR(life.seconds, r.seconds, r.screenOpen ? 0.1f : 0.05f)
            << r.start << " open " << r.screenOpen;
        EXPECT_EQ(life.shown.back(), r.target);
        Steps(2);
    }
}

TEST_F(LootConsumptionTest, TheBoxRetargetsAnIngredientAndLaysItsItemsOutFromTheRight) {
    gm->showMenuFoodProduction = true;
    hud->AddLootConsumption(LT::FLESH_1, 100, 70);
    hud->AddLootConsumption(LT::VEGGY_1, 20, 10);
    ASSERT_EQ(hud->lootConsumptionItems.size(), 2u);
    LootConsumptionItem* meat = Item(0);
    LootConsumptionItem* veggy = Item(1);
    // Side by side from x = 60; the box grows by their widths and slides left by them plus 96.
    EXPECT_FLOAT_EQ(meat->targetX, 60);
    EXPECT_FLOAT_EQ(veggy->targetX, 60 + meat->width);
    const float content = meat->width + veggy->width;
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxContentWidth, content);
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxTargetX, -content - 96);
    EXPECT_FLOAT_EQ(hud->lootConsumptionBox->GetComponent<TiledBar>()->width, content + 160);
    Steps(90);
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxX, -content - 96);

    // The same ingredient again while its item runs: only a new target.
    hud->AddLootConsumption(LT::FLESH_1, 70, 40);
    EXPECT_EQ(hud->lootConsumptionItems.size(), 2u);
    EXPECT_EQ(meat->targetValue, 40);
    EXPECT_TRUE(meat->fadeIn);

    // The first finishes: the second moves into its place, and when both are gone the box slides
    // back out to the right.
    const engine::ObjectHandle meatObject = meat->Object().Handle();
    meat->removeMe = true;
    const float meatWidth = meat->width;
    Step();
    EXPECT_FALSE(meatObject.IsValid());
    ASSERT_EQ(hud->lootConsumptionItems.size(), 1u);
    EXPECT_FLOAT_EQ(veggy->targetX, 60);
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxTargetX, -(content - meatWidth) - 96);
    // Once an item has finished, its ingredient makes a new one.
    veggy->removeMe = true;
    hud->AddLootConsumption(LT::VEGGY_1, 10, 5);
    EXPECT_EQ(hud->lootConsumptionItems.size(), 2u);
    Steps(2);
    ASSERT_EQ(hud->lootConsumptionItems.size(), 1u);
    Item(0)->removeMe = true;
    Step();
    EXPECT_TRUE(hud->lootConsumptionItems.empty());
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxTargetX, 0);
    Steps(90);
    EXPECT_FLOAT_EQ(hud->lootConsumptionBoxX, 0);

    // Outside the world-map bar nothing is shown.
    hud->Create(HUDManager::DisplayMode::PLAYFIELD);
    hud->AddLootConsumption(LT::FLESH_1, 10, 5);
    EXPECT_TRUE(hud->lootConsumptionItems.empty());
}

}  // namespace
