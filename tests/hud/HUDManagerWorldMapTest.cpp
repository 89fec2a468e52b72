// The world-map bar: counters that run towards the record's values, the hold-backs of the reward
// fly-ins, the production-boost indicator, hard mode and the crystal counter's focus.

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "hud/HUDElements.h"
#include "hud/HUDRules.h"
#include "tests/hud/HudTestSupport.h"
#include "ui/DefaultButton.h"

namespace {

using hudtest::At;

class HUDManagerWorldMapTest : public hudtest::HudTest {
protected:
    std::string Text(engine::ObjectHandle h) { return hudelements::Mesh(h)->text; }
    // The shown value after each frame until it stops changing (at most `limit` frames).
    template <class Get>
    std::vector<int64_t> Run(Get get, int limit = 2000) {
        std::vector<int64_t> shown;
        for (int i = 0; i < limit; ++i) {
            Step();
            if (!shown.empty() && shown.back() == get()) break;
            shown.push_back(get());
        }
        return shown;
    }
    bool BoostShown() const { return hud->productionBoostButton->ActiveSelf(); }
};

TEST_F(HUDManagerWorldMapTest, CountersRunTowardsTheRecordByAFractionOfTheGap) {
    struct Rule {
        int64_t shown, target, divisor, next;
    };
    // The sign of the gap plus the gap over the divisor, toward zero.
    const Rule rules[] = {{0, 230, 23, 11},    {11, 230, 23, 21}, {21, 230, 23, 31},
                          {229, 230, 23, 230}, {230, 0, 23, 219}, {1, 0, 23, 0},
                          {0, 100, 31, 4},     {5, 5, 31, 5},     {0, -46, 23, -3}};
    for (const Rule& r : rules)
        EXPECT_EQ(hudrules::CounterStep(r.shown, r.target, r.divisor), r.next)
            << r.shown << " to " << r.target;

    // In the bar: a gain of 230 counts 11, 10, 10, ... and stops on the value, the text with it.
    ASSERT_EQ(hud->visualCash, 0);
    pd->cash += 230;
    const std::vector<int64_t> cash = Run([&] { return hud->visualCash; });
    ASSERT_GE(cash.size(), 3u);
    EXPECT_EQ(cash[0], 11);
    EXPECT_EQ(cash[1], 21);
    EXPECT_EQ(cash[2], 31);
    EXPECT_EQ(cash.back(), 230);
    EXPECT_EQ(Text(hud->cashText), "230");
    // A loss counts down; a change of 1 takes one frame.
    pd->cash -= 1;
    EXPECT_EQ(Run([&] { return hud->visualCash; }), (std::vector<int64_t>{229}));
    pd->cash = 1234567;
    Run([&] { return hud->visualCash; });
    EXPECT_EQ(Text(hud->cashText), "1,234,567");
    // Crystals by a 31st; stars jump.
    pd->crystals += 100;
    const std::vector<int64_t> crystals = Run([&] { return int64_t{hud->visualCrystals}; });
    EXPECT_EQ(crystals.front(), 104);
    EXPECT_EQ(crystals.back(), 200);
    pd->totalStarsCollected = 17;
    Step();
    EXPECT_EQ(Text(hud->starsText), "17");
}

TEST_F(HUDManagerWorldMapTest, HoldBacksDelayTheCountersUntilReleasedOrRunOut) {
    // Two cash bursts: the amounts add, the longer time holds.
    pd->cash += 150;
    hud->SetVisualCashDelayed(100, 2.5f);
    hud->SetVisualCashDelayed(50, 5.0f);
    EXPECT_EQ(hud->visualCashDelayedAmount, 150);
    EXPECT_FLOAT_EQ(hud->visualCashDelayedTime, 5.0f);
    Steps(30);
    EXPECT_EQ(hud->visualCash, 0);
    hud->ReduceVisualCashDelayed(40);
    Steps(60);
    EXPECT_EQ(hud->visualCash, 40);
    // Released: within 0.1 s the whole gain counts in.
    hud->StopVisualCashDelayed();
    Steps(7);
    EXPECT_EQ(hud->visualCashDelayedAmount, 0);
    Steps(60);
    EXPECT_EQ(hud->visualCash, 150);
    hud->ReduceVisualCashDelayed(500);
    EXPECT_EQ(hud->visualCashDelayedAmount, 0);

    // Two crystal streams: the amounts and the times add; the time running out releases the rest.
    pd->crystals += 20;
    hud->SetVisualCrystalsDelayed(15, 0.5f);
    hud->SetVisualCrystalsDelayed(5, 0.5f);
    EXPECT_EQ(hud->visualCrystalsDelayedAmount, 20);
    EXPECT_FLOAT_EQ(hud->visualCrystalsDelayedTime, 1.0f);
    Steps(55);
    EXPECT_EQ(hud->visualCrystals, 100);
    Steps(60);
    EXPECT_EQ(hud->visualCrystals, 120);

    // A rebuild resets the crystal hold-back and keeps the cash one.
    hud->SetVisualCashDelayed(10, 5);
    hud->SetVisualCrystalsDelayed(10, 5);
    hud->Create(HUDManager::DisplayMode::WORLD_MAP);
    EXPECT_EQ(hud->visualCashDelayedAmount, 10);
    EXPECT_EQ(hud->visualCrystalsDelayedAmount, 0);
    EXPECT_FLOAT_EQ(hud->visualCrystalsDelayedTime, 0);
}

TEST_F(HUDManagerWorldMapTest, TheBoostIndicatorShowsTheRoundedSpeedAndGrowsInASixthOfASecond) {
    EXPECT_FALSE(BoostShown());
    EXPECT_FALSE(InputControlManager::instance->IsRegistered(
        hud->productionBoostButton->GetComponent<DefaultButton>()));
    struct Row {
        float multiplier;
        const char* icon;
    };
    // Halves round to even; there is no icon below 2, so a lower speed shows the 2x one.
    const Row rows[] = {{2, "fastforward_2x"},    {2.5f, "fastforward_2x"}, {3, "fastforward_3x"},
                        {3.5f, "fastforward_4x"}, {1.2f, "fastforward_2x"}, {4, "fastforward_4x"}};
    for (const Row& r : rows) {
        pd->productionBoostTime = 3725.5f;
        pd->productionBoostMultiplier = r.multiplier;
        Step();
        const auto* icon = hud->productionBoostIcon->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(icon->sprite) << r.multiplier;
        EXPECT_NE(icon->sprite->name.find(r.icon), std::string::npos)
            << r.multiplier << ": " << icon->sprite->name;
        const int n = hudrules::BoostSpeedIcon(r.multiplier);
        EXPECT_FLOAT_EQ(hud->productionBoostButton->transform.localPosition.x,
                        hud->hudWidth * 0.7f + 80 - (8.0f * n - 16))
            << r.multiplier;
    }
    // A speed without an icon (a damaged save) shows no picture rather than failing.
    pd->productionBoostMultiplier = 7;
    Step();
    EXPECT_FALSE(hud->productionBoostIcon->GetComponent<engine::SpriteRenderer>()->sprite);
    pd->productionBoostMultiplier = 4;
    Step();
    EXPECT_TRUE(BoostShown());
    EXPECT_TRUE(InputControlManager::instance->IsRegistered(
        hud->productionBoostButton->GetComponent<DefaultButton>()));
    EXPECT_EQ(Text(hud->productionBoostText), "1:02:05");

    // A new boost: the indicator grows from 0 to full size in 1/6 s.
    pd->productionBoostTime = 0;
    Steps(20);
    EXPECT_FALSE(BoostShown());
    EXPECT_FLOAT_EQ(hud->productionBoostScale, 0);
    pd->productionBoostTime = 90;
    pd->productionBoostMultiplier = 2;
    for (int frame = 1; frame <= 10; ++frame) {
        Step();
        EXPECT_NEAR(hud->productionBoostScale, std::min(frame * 0.1f, 1.0f), 1e-4f) << frame;
    }
    EXPECT_NEAR(hud->productionBoostButton->transform.localScale.x, 0.95f, 1e-5f);
    // Less than a whole second left: hidden at once, and the size returns to 0.
    pd->productionBoostTime = 0.5f;
    Step();
    EXPECT_FALSE(BoostShown());
    Steps(10);
    EXPECT_FLOAT_EQ(hud->productionBoostScale, 0);
}

TEST_F(HUDManagerWorldMapTest, HardModeTintsTheStarsAndTheCrystalsComeToTheFront) {
    hud->SetHardModeVisual();
    const auto* star = hud->starsIcon->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(star->color, (engine::Color{1.5f, 0.7f, 0.1f, 1.2f}));
    EXPECT_EQ(hudelements::Mesh(hud->starsText)->color, (engine::Color{1, 0.85f, 0.7f, 1}));
    // A hard-mode game's bar is built so.
    pd->hardMode = true;
    hud->Create(HUDManager::DisplayMode::WORLD_MAP);
    EXPECT_EQ(hud->starsIcon->GetComponent<engine::SpriteRenderer>()->color,
              (engine::Color{1.5f, 0.7f, 0.1f, 1.2f}));

    const engine::Vec3 before = hud->crystalButton->transform.localPosition;
    hud->FocusCrystals(true);
    EXPECT_FLOAT_EQ(hud->crystalButton->transform.localPosition.z, -30.5f);
    EXPECT_FLOAT_EQ(hud->crystalText->transform.localPosition.z, -30.5f);
    EXPECT_FLOAT_EQ(hud->crystalButton->transform.localPosition.x, before.x);
    hud->FocusCrystals(false);
    EXPECT_EQ(hud->crystalButton->transform.localPosition, before);
}

}  // namespace
