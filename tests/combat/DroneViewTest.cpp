// The drone's picture: it fades in, turns see-through over aliens close below a low drone, makes
// dust puffs unless hidden, and holds its blast picture over changes of body and arms.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/playfield/DustFX.h"
#include "combat/units/Drone.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/combat/SquadTestSupport.h"

namespace {

using combattest::SquadTest;
using Arms = DroneData::DroneArms;
using Body = DroneData::DroneBody;

constexpr float kDt = 1.0f / 60;

class DroneViewTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        sq = &MakeSquad();
        drone = sq->droneData.unit.Get();
        ASSERT_NE(drone, nullptr);
        // Only the view runs here: the drone stands where each test puts it.
        Put(2000, 2000, 0);
        sq->y = 2000;
    }
    void Put(float x, float y, float h) {
        sq->droneData.x = x;
        sq->droneData.y = y;
        sq->droneData.h = h;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) drone->Update(kDt);
    }
    // The opacity the four parts are drawn with.
    float PartsAlpha() const {
        float a = -1;
        for (engine::ObjectHandle h :
             {drone->bodySprite, drone->backgroundSprite, drone->rotorSprite, drone->armsSprite}) {
            const float part = h.Get()->GetComponent<engine::SpriteRenderer>()->color.a;
            if (a >= 0) {
                EXPECT_FLOAT_EQ(part, a);
            }
            a = part;
        }
        return a;
    }
    // The 1-based sheet frame a part shows, or 0.
    static int FrameOf(engine::ObjectHandle part, const std::vector<engine::SpritePtr>& sheet) {
        const engine::SpritePtr shown = part.Get()->GetComponent<engine::SpriteRenderer>()->sprite;
        for (size_t i = 0; i < sheet.size(); ++i)
            if (sheet[i] == shown) return static_cast<int>(i) + 1;
        return 0;
    }

    Squad* sq = nullptr;
    Drone* drone = nullptr;
};

TEST_F(DroneViewTest, ItTurnsHalfSeeThroughOverAliensCloseBelowALowDroneAndBackWithinHalfASecond) {
    // Fades in from nothing at 1 a second.
    EXPECT_FLOAT_EQ(drone->alpha, 0);
    Run(0.5f);
    EXPECT_NEAR(PartsAlpha(), 0.5f, 0.02f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(PartsAlpha(), 1);

    struct Case {
        const char* what;
        float droneH, aboveSquad;  // the drone's height and how far its ground point is above the squad's
        float dx, dy, alienH;      // the alien's offset from the drone's ground point, and its height
        bool seeThrough;
    };
    // Close means (dx)^2 + 1.44 (dy + alien h - drone h)^2 below 300^2.
    const Case cases[] = {
        {"right under a landed drone", 0, 0, 0, 0, 0, true},
        {"290 to the side", 0, 0, 290, 0, 0, true},
        {"310 to the side", 0, 0, 310, 0, 0, false},
        {"240 above, counted 1.44 times", 0, 0, 0, 240, 0, true},
        {"260 above", 0, 0, 0, 260, 0, false},
        {"200 below a landed drone", 0, 0, 0, -200, 0, true},
        {"200 below a drone at cruising height", DroneData::DRONE_FLIGHT_HEIGHT, 0, 0, -200, 0, false},
        {"200 below, flying as high as the drone", DroneData::DRONE_FLIGHT_HEIGHT, 0, 0, -200,
         DroneData::DRONE_FLIGHT_HEIGHT, true},
        {"under a drone 299 above the squad", 0, 299, 0, 0, 0, true},
        {"under a drone 300 above the squad", 0, 300, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->alienManager->Dispose();
        Put(2000, 2000, c.droneH);
        sq->y = 2000 - c.aboveSquad;
        AddAlien(2000 + c.dx, 2000 + c.dy)->alienData.h = c.alienH;
        AddAlien(3500, 3500);  // far off: never counts
        Run(0.25f);
        EXPECT_NEAR(PartsAlpha(), c.seeThrough ? 0.75f : 1, 0.02f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(PartsAlpha(), c.seeThrough ? 0.5f : 1) << "never below half";
        // The alien walks off: back to full within half a second.
        gm->alienManager->alienList.front()->alienData.x = 3500;
        Run(0.25f);
        EXPECT_NEAR(PartsAlpha(), c.seeThrough ? 0.75f : 1, 0.02f);
        Run(0.3f);
        EXPECT_FLOAT_EQ(PartsAlpha(), 1);
    }
}

TEST_F(DroneViewTest, DustRisesUnderTheDroneEveryTenthToHalfSecondUnlessItIsHidden) {
    Put(1500, 1200, 60);
    sq->hideDrone = false;
    // Puffs by handle: a new puff may take the place in memory of one that went.
    std::vector<engine::ObjectHandle> seen;
    const auto known = [&](const DustFX* d) {
        return std::find(seen.begin(), seen.end(), d->Object().Handle()) != seen.end();
    };
    float last = -1, t = 0;
    for (; t < 3; t += kDt) {
        drone->Update(kDt);
        for (const engine::Ref<DustFX>& ref : drone->fxList) {
            const DustFX* d = ref.Get();
            if (!d || known(d)) continue;
            seen.push_back(d->Object().Handle());
            EXPECT_EQ(d->dustStyle, DustFX::DustStyle::DRONE);
            EXPECT_FLOAT_EQ(d->x, -75);
            EXPECT_FLOAT_EQ(d->y, 280);
            EXPECT_FLOAT_EQ(d->h, 60 + DustFX::SPEED_DRONE * kDt) << "from the drone's height";
            const engine::SceneObject& o = d->Object();
            EXPECT_EQ(o.Parent(), pf->mapHolder.Get());
            EXPECT_FLOAT_EQ(o.transform.localPosition.x, 1500);
            EXPECT_FLOAT_EQ(o.transform.localPosition.y, 1200);
            EXPECT_FLOAT_EQ(o.transform.localPosition.z, PlayfieldManager::GetObjectZOrder(1200));
            if (last >= 0) {
                EXPECT_GE(t - last, 0.1f - kDt);
                EXPECT_LE(t - last, 0.5f + kDt);
            }
            last = t;
        }
        engine::Scene::Get().EndFrame();
    }
    EXPECT_GE(seen.size(), 6u);
    EXPECT_LE(seen.size(), 31u);

    // Hidden, it makes none; the puffs already made run out their second and go.
    sq->hideDrone = true;
    ASSERT_FALSE(drone->fxList.empty());
    for (t = 0; t < 1.1f; t += kDt) {
        drone->Update(kDt);
        for (const engine::Ref<DustFX>& ref : drone->fxList) EXPECT_TRUE(known(ref.Get())) << "a new puff";
        engine::Scene::Get().EndFrame();
    }
    EXPECT_TRUE(drone->fxList.empty());
    for (const engine::ObjectHandle& h : seen) EXPECT_FALSE(h.IsValid());
}

TEST_F(DroneViewTest, TheBlastPictureHoldsOverBodyAndArmsChangesUntilItsTimeIsUp) {
    drone->SetBody(Body::ALERTED);
    EXPECT_EQ(FrameOf(drone->bodySprite, drone->tilesDroneBody), 3) << "outside a blast: at once";
    drone->SetBlast(0.5f);
    struct Step {
        float at;  // seconds into the blast
        Body body;
        Arms arms;
    };
    const Step steps[] = {{0, Body::BLAST, Arms::BLAST},
                          {0.2f, Body::BLAST, Arms::BLAST},
                          {0.45f, Body::BLAST, Arms::BLAST},
                          {0.52f, Body::HAPPY, Arms::TRANSPORT}};
    float t = 0;
    for (const Step& s : steps) {
        for (; t < s.at - 1e-4f; t += kDt) drone->Update(kDt);
        if (s.at == 0.2f) {
            drone->SetBody(Body::HAPPY);
            drone->SetArms(Arms::TRANSPORT);
        }
        EXPECT_EQ(FrameOf(drone->bodySprite, drone->tilesDroneBody), static_cast<int>(s.body)) << s.at;
        EXPECT_EQ(FrameOf(drone->armsSprite, drone->tilesDroneArms), static_cast<int>(s.arms)) << s.at;
    }
}

}  // namespace
