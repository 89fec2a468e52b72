// The reward fly-ins: how a crystal reward is grouped into particles and held back from the HUD's
// counter, where the stream flies, when it ends; the cadence of cash bursts and their hold-back;
// the boost label's life.

#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "hud/BoostSpawn.h"
#include "hud/CashSpawn.h"
#include "hud/CrystalSpawn.h"
#include "hud/HUDElements.h"
#include "hud/HUDRules.h"
#include "tests/hud/HudTestSupport.h"
#include "worldmap/WorldMapCash.h"

namespace {

using hudtest::At;

class RewardFlyInsTest : public hudtest::HudTest {
protected:
    CrystalSpawn* Crystals(float x, float y, int a) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::CRYSTAL_SPAWN);
        o->transform.localPosition = {0, 0, -5};
        auto* s = o->GetComponent<CrystalSpawn>();
        s->Create(x, y, a);
        return s;
    }
    CashSpawn* Cash(int a, int64_t v) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::CASH_SPAWN);
        auto* s = o->GetComponent<CashSpawn>();
        s->Create(300, 200, a, v);
        return s;
    }
};

TEST_F(RewardFlyInsTest, CrystalRewardsAreGroupedIntoAtMostSeventyFiveParticles) {
    struct Row {
        int crystals;
        int particles;
        int perParticle, last;  // value of every particle but the last, and of the last
        float holdBack;         // seconds
    };
    const Row rows[] = {
        {24, 24, 1, 1, 2.7f},  {25, 13, 2, 1, 2.1f},  {99, 50, 2, 1, 3.95f},
        {100, 50, 2, 2, 4.0f}, {149, 75, 2, 1, 5.2f}, {5000, 50, 100, 100, 4.0f},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(hudrules::CrystalsPerParticle(r.crystals), r.perParticle) << r.crystals;
        EXPECT_NEAR(hudrules::CrystalHoldBackTime(r.crystals), r.holdBack, 1e-4f) << r.crystals;

        pd->crystals += r.crystals;
        hud->visualCrystalsDelayedTime = 0;
        CrystalSpawn* stream = Crystals(960, 300, r.crystals);
        EXPECT_EQ(hud->visualCrystalsDelayedAmount, r.crystals);
        EXPECT_NEAR(hud->visualCrystalsDelayedTime, r.holdBack, 1e-4f);
        const engine::ObjectHandle h = stream->Object().Handle();
        // One particle every 0.05 s.
        std::vector<int> values;
        while (h.IsValid() && stream->crystalsLeft > 0) {
            Step(0.05f);
            values.push_back(stream->crystalData.back().value);
            EXPECT_EQ(stream->crystalData.back().endX, At(hud->crystalIcon).x);
        }
        ASSERT_EQ(static_cast<int>(values.size()), r.particles) << r.crystals;
        EXPECT_EQ(values.front(), r.perParticle) << r.crystals;
        EXPECT_EQ(values.back(), r.last) << r.crystals;
        // The last arrives 0.75 s after it left; every arrival counted its crystals in.
        Steps(15, 0.05f);
        EXPECT_FALSE(h.IsValid()) << r.crystals;
        EXPECT_EQ(hud->visualCrystalsDelayedAmount, 0) << r.crystals;
    }
    // Nothing to fly: gone in its first frame.
    const engine::ObjectHandle empty = Crystals(0, 0, 0)->Object().Handle();
    Step();
    EXPECT_FALSE(empty.IsValid());
}

TEST_F(RewardFlyInsTest, TheStreamFollowsTheCrystalIconAndFliesToItsLastPlaceWhenItIsGone) {
    CrystalSpawn* stream = Crystals(960, 300, 100);
    Steps(3, 0.05f);
    const engine::Vec3 icon = At(hud->crystalIcon);
    EXPECT_FLOAT_EQ(stream->targetX, icon.x);
    EXPECT_FLOAT_EQ(stream->targetY, icon.y);
    // A rebuild on another screen size moves the icon; new particles fly to its new place.
    Rebuild(1280, 720);
    Step(0.05f);
    const engine::Vec3 moved = At(hud->crystalIcon);
    EXPECT_NE(moved.x, icon.x);
    EXPECT_FLOAT_EQ(stream->crystalData.back().endX, moved.x);
    // Without a bar there is no icon: the particles fly to where it was last seen.
    hud->Clean();
    Steps(2, 0.05f);
    EXPECT_FALSE(hud->crystalIcon.IsValid());
    EXPECT_FLOAT_EQ(stream->crystalData.back().endX, moved.x);
    EXPECT_FLOAT_EQ(stream->crystalData.back().endY, moved.y);
}

TEST_F(RewardFlyInsTest, AStreamEndsWhenTheWorldMapIsCoveredOrUncovered) {
    struct Row {
        bool coveredAtStart;
    };
    for (const Row r : {Row{false}, Row{true}}) {
        gm->showMenuStorage = r.coveredAtStart;
        const engine::ObjectHandle h = Crystals(960, 300, 40)->Object().Handle();
        Steps(3);
        EXPECT_TRUE(h.IsValid());
        gm->showMenuStorage = !r.coveredAtStart;
        Step();
        EXPECT_FALSE(h.IsValid()) << r.coveredAtStart;
    }
    gm->showMenuStorage = false;
}

TEST_F(RewardFlyInsTest, TheStreamsSoundsPlayAtMostEveryTenthOfASecond) {
    CrystalSpawn* stream = Crystals(960, 300, 24);
    float lastSpawnSound = -1, lastArrivalSound = -1, t = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step(0.02f);
        t += 0.02f;
        // A sound just played when its cool-down was set back to 0.1 s in this frame.
        if (stream->crystalSFXDelay == CrystalSpawn::SFX_COOLDOWN) {
            if (lastSpawnSound >= 0) {
                EXPECT_GE(t - lastSpawnSound, 0.1f - 1e-4f);
            }
            lastSpawnSound = t;
        }
        if (stream->crystalCollectSFXDelay == CrystalSpawn::SFX_COOLDOWN) {
            if (lastArrivalSound >= 0) {
                EXPECT_GE(t - lastArrivalSound, 0.1f - 1e-4f);
            }
            lastArrivalSound = t;
        }
    }
    EXPECT_GE(lastSpawnSound, 0);
    EXPECT_GE(lastArrivalSound, 0);
}

TEST_F(RewardFlyInsTest, CashBurstsSpawnTheirLabelsOnTheirCadenceAndHoldBackWhatIsToCome) {
    struct Row {
        int labels;
        float delay, speed;
    };
    const Row rows[] = {{1, 0.5f, 25}, {5, 0.4f, 32.5f}, {6, 0.3f, 40}, {10, 0.3f, 40}};
    for (const Row& r : rows) {
        const hudrules::CashCadence c = hudrules::CashSpawnCadence(r.labels);
        EXPECT_FLOAT_EQ(c.spawnDelay, r.delay);
        EXPECT_FLOAT_EQ(c.speedY, r.speed);

        pd->cash += 50 * r.labels;
        hud->visualCashDelayedTime = 0;
        CashSpawn* burst = Cash(r.labels, 50);
        EXPECT_EQ(hud->visualCashDelayedAmount, 50 * r.labels);
        EXPECT_FLOAT_EQ(hud->visualCashDelayedTime, r.delay * r.labels);
        const engine::ObjectHandle h = burst->Object().Handle();
        std::vector<float> spawnedAt;
        float t = 0, goneAt = -1;
        for (int frame = 0; frame < 900 && goneAt < 0; ++frame) {
            const size_t before = h.IsValid() ? burst->cashList.size() : 0;
            Step();
            if (!h.IsValid()) {
                goneAt = t;
                break;
            }
            for (size_t i = before; i < burst->cashList.size(); ++i) {
                spawnedAt.push_back(t);
                EXPECT_FLOAT_EQ(burst->cashList[i]->GetComponent<WorldMapCash>()->speedY, r.speed);
            }
            t += kDt;
        }
        ASSERT_EQ(static_cast<int>(spawnedAt.size()), r.labels);
        // The first in the first frame, then one every delay; each released its part at once.
        for (int i = 0; i < r.labels; ++i)
            EXPECT_NEAR(spawnedAt[i], i * r.delay, 1.5f * kDt) << r.labels << " #" << i;
        EXPECT_EQ(hud->visualCashDelayedAmount, 0);
        // Gone 3 s after its last label was due.
        EXPECT_NEAR(goneAt, r.labels * r.delay + 3, 2 * kDt) << r.labels;
    }

    // Two bursts at once: the amounts add, the longer time holds.
    hud->visualCashDelayedTime = 0;
    Cash(1, 10);
    CashSpawn* longer = Cash(8, 10);
    EXPECT_EQ(hud->visualCashDelayedAmount, 90);
    EXPECT_FLOAT_EQ(hud->visualCashDelayedTime, 2.4f);
    // Destroyed with labels still to come: the HUD catches up within 0.1 s.
    Step();
    longer->Object().Destroy();
    Step();
    EXPECT_FLOAT_EQ(hud->visualCashDelayedTime, 0.1f);
    Steps(7);
    EXPECT_EQ(hud->visualCashDelayedAmount, 0);
}

TEST_F(RewardFlyInsTest, ABoostLabelRisesForThreeSecondsAndFadesOutInHalfASecond) {
    engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::BOOST_SPAWN);
    auto* label = o->GetComponent<BoostSpawn>();
    // The sound's repeat timers start once the first load is over.
    Steps(4);
    gm->soundManager->lastSFX = SoundManager::SFX::LOW_PRIO;
    label->CreateBoosts(20);
    EXPECT_EQ(gm->soundManager->lastSFX, SoundManager::SFX::ACTIVATE_BOOST);
    EXPECT_EQ(hudelements::Mesh(label->boostText)->text, "20");
    const engine::ObjectHandle h = o->Handle();
    Steps(30);
    EXPECT_FLOAT_EQ(label->boostShowAlpha, 1);
    EXPECT_NEAR(label->boostY, 40 + 25 * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(label->boostScale, 0.1f + 0.5f);
    Steps(170);
    EXPECT_TRUE(h.IsValid());
    EXPECT_LT(label->boostShowAlpha, 1);
    Steps(12);
    EXPECT_FALSE(h.IsValid());
}

}  // namespace
