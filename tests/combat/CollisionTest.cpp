// Collisions on the terrain: point tests, the push-out of circles and boxes with the ways round
// them, the clamps at the map's edges, placed helpers, water and swamp, and the fading props.

#include <gtest/gtest.h>

#include <cmath>

#include "combat/playfield/DecorationCollider.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/HeroHelper.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using combattest::Ground;
using combattest::PlayfieldTest;
using combattest::Tmx;
using Push = DecorationCollider::BoxPush;
using Style = DecorationCollider::ColliderStyle;

// An alien manager with aliens of the given kinds at the given points.
AlienManager* Aliens(const std::vector<std::pair<AlienData::AlienKind, engine::Vec2>>& list) {
    engine::SceneObject* object = engine::Scene::Get().CreateObject("AlienManager");
    AlienManager* am = object->AddComponent<AlienManager>();
    am->Init();
    for (const auto& [kind, p] : list) {
        engine::SceneObject* o = engine::Scene::Get().CreateObject("Alien");
        Alien* a = o->AddComponent<Alien>();
        AlienData ad;
        ad.kind = kind;
        ad.x = ad.prevX = p.x;
        ad.y = ad.prevY = p.y;
        a->Create(ad, am);
        am->alienList.emplace_back(a);
    }
    return am;
}

TEST(DecorationColliderTest, BoxPushGoesToTheNearestEdgeByTheBoxsProportions) {
    struct Case {
        float ux, uy;
        Push push;
        float x, y;
    };
    // A 100 x 40 box at the origin.
    const Case cases[] = {
        {30, 5, Push::VERTICAL_EDGE, 50, 5},      // 0.6 against 0.25: out to the right
        {10, 15, Push::HORIZONTAL_EDGE, 10, 20},  // 0.2 against 0.75: out at the top
        {-30, -5, Push::VERTICAL_EDGE, -50, -5},
        {-10, -15, Push::HORIZONTAL_EDGE, -10, -20},
        {0, 0, Push::NONE, 0, 0},    // exactly at the centre: stays
        {50, 0, Push::NONE, 50, 0},  // on the edge: outside
        {60, 30, Push::NONE, 60, 30},
    };
    for (const Case& c : cases) {
        float x = c.ux, y = c.uy;
        EXPECT_EQ(DecorationCollider::PushOutOfBox(0, 0, 50, 20, x, y), c.push) << c.ux << ", " << c.uy;
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
}

TEST(DecorationColliderTest, CirclePushPutsTheUnitOnTheRimTurnedByHalfItsStep) {
    // Straight at the centre from the left: the angle does not change, so it turns towards the
    // smaller angle, by 60 / (2 x 50) radians.
    float x = -40, y = 0;
    EXPECT_TRUE(DecorationCollider::PushOutOfCircle(0, 0, 50, -100, 0, x, y));
    EXPECT_NEAR(x, 50 * std::cos(3.14159265f - 0.6f), 1e-3f);
    EXPECT_NEAR(y, 50 * std::sin(3.14159265f - 0.6f), 1e-3f);
    EXPECT_NEAR(std::hypot(x, y), 50, 1e-3f);

    // Moving down across the line left of the centre flips the raw angle from near pi to near
    // -pi, so the comparison turns it back up: it slides the other way in that step.
    x = -40;
    y = -1;
    DecorationCollider::PushOutOfCircle(0, 0, 50, -45, 1, x, y);
    EXPECT_GT(y, 1);
    EXPECT_NEAR(std::hypot(x, y), 50, 1e-3f);

    // Outside or on the rim: nothing.
    x = 50;
    y = 0;
    EXPECT_FALSE(DecorationCollider::PushOutOfCircle(0, 0, 50, 60, 0, x, y));
    EXPECT_FLOAT_EQ(x, 50);
}

TEST_F(PlayfieldTest, PointTestsAgainstBoxesAndCircles) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    pf->CreateColliderBox(0, 0, 100, 40);
    pf->CreateDecorationCollider(Decoration::DecorationType::TRACTOR_1, 500, -50);  // circle r 70 at (500, 0)
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {
        {50, 20, true},  {-50, -20, true}, {51, 0, false},   {0, 21, false},
        {530, 30, true}, {549, 49, true},  {550, 50, false}, {500, 71, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pf->CheckCollision(c.x, c.y), c.hit) << c.x << ", " << c.y;

    // Removing a collider takes it out of the list and its object away; anything else changes nothing.
    DecorationCollider* box = pf->decorationColliderList.front().Get();
    pf->RemoveDecorationCollider(nullptr);
    pf->RemoveDecorationCollider(box);
    pf->RemoveDecorationCollider(box);
    EXPECT_EQ(pf->decorationColliderList.size(), 1u);
    EXPECT_FALSE(pf->CheckCollision(0, 0));
    engine::Scene::Get().EndFrame();
}

TEST_F(PlayfieldTest, FollowersGetAWayRoundABoxTheSelectedHeroDoesNot) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    Squad& sq = *pf->squad;
    // Boxes push a landed family only, not one seated on the drone.
    combattest::Land(sq);
    DecorationCollider* box = pf->CreateColliderBox(1000, 500, 100, 40);
    sq.SelectSquadMember(0);
    sq.squadData[0].x = 1010;  // the selected hero, inside: pushed, no way round
    sq.squadData[0].y = 515;
    sq.squadData[1].x = 990;  // pushed out at the top, the selected hero is right of the middle
    sq.squadData[1].y = 515;
    sq.squadData[2].x = 1040;  // pushed out at the right, but its detour still runs
    sq.squadData[2].y = 505;
    sq.squadData[2].collisionAvoidTimer = 0.1f;
    sq.squadData[2].collisionTargetX = 7;
    box->PushOut(&sq, nullptr);

    EXPECT_FLOAT_EQ(sq.squadData[0].y, 520);
    EXPECT_EQ(sq.squadData[0].collisionAvoidMode, HeroData::CollisionAvoidMode::NONE);
    EXPECT_FLOAT_EQ(sq.squadData[1].y, 520);
    EXPECT_EQ(sq.squadData[1].collisionAvoidMode, HeroData::CollisionAvoidMode::HORIZONTAL);
    EXPECT_FLOAT_EQ(sq.squadData[1].collisionTargetX, 1050 + 80);
    EXPECT_FLOAT_EQ(sq.squadData[1].collisionTargetY, 515);
    EXPECT_FLOAT_EQ(sq.squadData[1].collisionAvoidTimer, 0.25f);
    EXPECT_FLOAT_EQ(sq.squadData[2].x, 1050);
    EXPECT_FLOAT_EQ(sq.squadData[2].collisionTargetX, 7);

    // Carried by the drone, the heroes pass through.
    sq.squadData[1].y = 505;
    sq.droneTransportEnterMode = true;
    box->PushOut(&sq, nullptr);
    EXPECT_FLOAT_EQ(sq.squadData[1].y, 505);
}

TEST_F(PlayfieldTest, AliensArePushedAndSentRoundTheSideNearerTheSquad) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    Squad& sq = *pf->squad;
    sq.x = 0;
    sq.y = 0;
    sq.droneTransportEnterMode = true;  // aliens are pushed also then
    DecorationCollider* box = pf->CreateColliderBox(1000, 500, 100, 40);
    using K = AlienData::AlienKind;
    AlienManager* am = Aliens({{K::FLESHY_1, {1040, 505}},
                               {K::FISHY_1, {1010, 515}},
                               {K::MISSION_RADIO_STATION, {1010, 505}},
                               {K::DESTRUCTABLE_BARREL_1, {1010, 505}}});
    AlienData& right = am->alienList[0]->alienData;
    AlienData& top = am->alienList[1]->alienData;
    top.collisionAvoidMode = AlienData::CollisionAvoidMode::VERTICAL;
    box->PushOut(&sq, am);

    EXPECT_FLOAT_EQ(right.x, 1050);
    EXPECT_EQ(right.collisionAvoidMode, AlienData::CollisionAvoidMode::VERTICAL);
    EXPECT_EQ(right.collisionAvoidModeCounter, 3);
    EXPECT_FLOAT_EQ(right.collisionAvoidY, 480 - 40) << "the bottom edge is nearer the squad";
    EXPECT_FLOAT_EQ(right.collisionAvoidX, 1050);
    EXPECT_FLOAT_EQ(top.y, 520) << "pushed although a detour runs";
    EXPECT_EQ(top.collisionAvoidModeCounter, 0);
    EXPECT_FLOAT_EQ(am->alienList[2]->alienData.x, 1010) << "mission objects stay";
    EXPECT_FLOAT_EQ(am->alienList[3]->alienData.x, 1010) << "destructables stay";
}

TEST_F(PlayfieldTest, HeroesStayInsideTheMapUnlessTheDroneCarriesThem) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    Squad& sq = *pf->squad;
    struct Case {
        const char* name;
        bool enter, exit;
        int phase;
        bool clamped;
    };
    const Case cases[] = {
        {"on foot", false, false, 0, true},
        {"carried in", true, false, 0, false},
        {"leaving, before take-off", false, true, 0, true},
        {"carried out", false, true, 1, false},
    };
    for (const Case& c : cases) {
        sq.droneTransportEnterMode = c.enter;
        sq.droneTransportExitMode = c.exit;
        sq.droneTransportExitPhase = c.phase;
        sq.squadData[0].x = 10;
        sq.squadData[0].y = -5;
        sq.squadData[1].x = 8 * 252 - 10;
        sq.squadData[1].y = 4 * 252;
        pf->ResolveCollisions(0.016f);
        EXPECT_FLOAT_EQ(sq.squadData[0].x, c.clamped ? 48 : 10) << c.name;
        EXPECT_FLOAT_EQ(sq.squadData[0].y, c.clamped ? 0 : -5) << c.name;
        EXPECT_FLOAT_EQ(sq.squadData[1].x, c.clamped ? 8 * 252 - 48 : 8 * 252 - 10) << c.name;
        EXPECT_FLOAT_EQ(sq.squadData[1].y, c.clamped ? 4 * 252 - 48 : 4 * 252) << c.name;
    }
}

TEST_F(PlayfieldTest, SplashWaterBySubAreasAndSwampByCells) {
    Tmx doc = Ground(3, 1);
    doc.base = {1, 1, 5};
    doc.overlay = {109, 110, 0};  // left column of water, a whole cell, swamp ground
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);
    const float t = 252;
    struct Case {
        float x, y;
        bool splash;
    };
    const Case cases[] = {
        {0.1f * t, 0.5f * t, true},   {0.5f * t, 0.5f * t, false}, {0.19f * t, 0.9f * t, true},
        {0.21f * t, 0.1f * t, false}, {1.5f * t, 0.5f * t, true},  {1.01f * t, 0.99f * t, true},
        {2.5f * t, 0.5f * t, false},  {-1, 0.5f * t, false},       {0.1f * t, 1.0f * t, false},
    };
    for (const Case& c : cases) EXPECT_EQ(pf->IsSplash(c.x, c.y), c.splash) << c.x << ", " << c.y;
    EXPECT_FALSE(pf->IsSwamp(2.5f * t, 0.5f * t)) << "swamp only in the swamp areas";

    pf->levelArea = 7;
    EXPECT_FALSE(pf->IsSplash(1.5f * t, 0.5f * t)) << "no splashes in the swamp areas";
    EXPECT_TRUE(pf->IsSwamp(2.5f * t, 0.5f * t));
    EXPECT_FALSE(pf->IsSwamp(1.5f * t, 0.5f * t));
    EXPECT_FALSE(pf->IsSwamp(3.5f * t, 0.5f * t));
}

TEST_F(PlayfieldTest, RandomBubblesTryEveryTwentiethOfASecondAndWaitLongerAfterOne) {
    Tmx doc = Ground(12, 8);
    for (int& b : doc.base) b = 5;
    PlayfieldManager* pf = Build(doc);
    ASSERT_NE(pf, nullptr);
    pf->Update(0.001f);  // the squad is set down in its first frame
    pf->levelArea = 0;   // no swamp outside the swamp areas
    pf->nextRandomBubble = 0;
    pf->Update(0.12f);
    EXPECT_NEAR(pf->nextRandomBubble, 0.03f, 1e-5f);
    pf->levelArea = 3;
    pf->nextRandomBubble = 0;
    pf->Update(0.01f);
    EXPECT_NEAR(pf->nextRandomBubble, 0.19f, 1e-5f);
    EXPECT_EQ(pf->bubbleFXList.size(), 1u) << "one bubble made, still swelling";
}

TEST_F(PlayfieldTest, FinishedHelpersLeaveInTheFrameTheOthersRunOnce) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    std::vector<engine::ObjectHandle> views;
    for (int i = 0; i < 3; ++i) {
        auto hhd = std::make_unique<HeroHelperData>();
        hhd->Create(CraftingData(), 300.0f + 100 * i, 200);
        pf->CreateHeroHelper(std::move(hhd));
        views.push_back(pf->heroHelperData.back()->unit.Object());
    }
    ASSERT_EQ(pf->heroHelperData.size(), 3u);
    const engine::SceneObject* first = views[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), pf->mapHolder.Get());
    EXPECT_FLOAT_EQ(first->transform.localPosition.z, PlayfieldManager::GetObjectZOrder(200));

    pf->heroHelperData[0]->removeMe = true;
    pf->heroHelperData[1]->removeMe = true;
    HeroHelperData* last = pf->heroHelperData[2].get();
    pf->Update(0.016f);
    engine::Scene::Get().EndFrame();
    ASSERT_EQ(pf->heroHelperData.size(), 1u);
    EXPECT_EQ(pf->heroHelperData[0].get(), last);
    EXPECT_FALSE(views[0].IsValid());
    EXPECT_FALSE(views[1].IsValid());
    EXPECT_TRUE(views[2].IsValid());
}

TEST_F(PlayfieldTest, DoctorDamageIsTheFathersHealWithDamageBonus) {
    PlayfieldManager* pf = Make(Ground(8, 4));
    ASSERT_NE(pf, nullptr);
    HeroData& dad = pf->squad->squadData[2];
    EXPECT_FALSE(pf->HasDoctorDamage());
    dad.healOverTimeTimer = 0.5f;
    EXPECT_FALSE(pf->HasDoctorDamage());
    dad.healOverTimeDamageBonus = true;
    EXPECT_TRUE(pf->HasDoctorDamage());
}

// --- props that fade while units stand behind them ---

class FadeTest : public PlayfieldTest {
protected:
    Decoration* Tree(float x, float y) {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::DECORATION);
        Decoration* d = o->GetComponent<Decoration>();
        d->Create(nullptr, Decoration::DecorationType::TREE_1, x, y);
        return d;
    }
};

TEST_F(FadeTest, ATreeFadesWhileTheSquadStandsBehindIt) {
    Decoration* tree = Tree(1000, 1000);
    // Behind it (1040 > 1000 + 32) and 8 x 1.2 units from its reference point.
    for (float expected : {0.9f, 0.8f, 0.75f, 0.75f}) {
        tree->UpdateFade(0.1f, 1000, 1040, nullptr);
        EXPECT_NEAR(tree->alpha, expected, 1e-5f);
    }
    EXPECT_NEAR(tree->Object().GetComponent<engine::SpriteRenderer>()->color.a, 0.75f, 1e-5f);
    // In front of it: it fades back in.
    tree->UpdateFade(0.1f, 1000, 1020, nullptr);
    EXPECT_NEAR(tree->alpha, 0.85f, 1e-5f);
}

TEST_F(FadeTest, AliensBehindATreeCountOnlyWhileTheSquadIsNear) {
    Decoration* tree = Tree(1000, 1000);
    AlienManager* am = Aliens({{AlienData::AlienKind::FLESHY_1, {1000, 1100}}});
    tree->UpdateFade(0.1f, 1600, 1000, am);  // the squad 600 to the side: no alien test
    EXPECT_FLOAT_EQ(tree->alpha, 1);
    tree->UpdateFade(0.1f, 1300, 900, am);  // near, in front; the alien is behind
    EXPECT_NEAR(tree->alpha, 0.9f, 1e-5f);
    Decoration* bush = PrefabFactory::Create(PrefabFactory::DECORATION)->GetComponent<Decoration>();
    bush->Create(nullptr, Decoration::DecorationType::ROCK_1, 1000, 1000);
    bush->UpdateFade(0.1f, 1000, 1010, am);
    EXPECT_FLOAT_EQ(bush->alpha, 1) << "a rock never fades";
}

}  // namespace
