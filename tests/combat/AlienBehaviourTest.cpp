// Alien behaviour on scripted fixtures: where a chaser stops, one attack per frame and standing
// between blows, the commander's rages, shield timing, flight along one axis, the exploding fish,
// pack leaders' pace, a downed UFO, hatching, death with its rewards, and the bounded searches on
// a map too small for them.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "tests/combat/AlienTestSupport.h"

namespace {

using combattest::AlienTest;
using Kind = AlienData::AlienKind;
using PT = ProjectileTypes::ProjectileType;

// Keeps the squad's centre and the heroes in different places, so that the chase, which goes by
// the centre, and the attacks, which need a hero in reach, can be tested apart.
class AlienBehaviourTest : public AlienTest {
protected:
    void SetUp() override {
        AlienTest::SetUp();
        // The heroes far off in a corner unless a test brings them; the squad's centre, which the
        // aliens chase, in the middle of the map.
        for (HeroData& hd : squad->squadData) Place(hd, 300, 300);
        squad->x = squad->y = 2000;
    }
    // Counts the shots of one type present at the moment of the call; tests use it both before and
    // after the time a shot is due.
    int Count(PT pt) {
        int n = 0;
        for (const ProjectileData& s : Shots()) n += s.pType == pt ? 1 : 0;
        return n;
    }
    // Runs the unit alone (view and behaviour) for the seconds.
    static void Run(Alien& a, float seconds) {
        // Steps in whole frames, so the time run is seconds rounded up to a multiple of kDt.
        // Limits in the tests therefore leave a few hundredths of a second to either side.
        for (float t = 0; t < seconds; t += kDt) a.Update(kDt);
    }
    // The root of AlienData::Weighted over both differences, so the result carries the weighting
    // of that function.
    static float Dist(const AlienData& ad, float x, float y) {
        return std::sqrt(AlienData::Weighted(ad.x - x, ad.y - y));
    }
};

// Both kinds start 700 units right of the centre with no hero near, so the stopping distance is
// the outcome of the chase alone. Ten seconds leave time to arrive and to show that the unit then
// stays.
TEST_F(AlienBehaviourTest, AMeleeChaserStops80ShortOfTheSquadARangedOneAtItsRange) {
    struct Case {
        Kind kind;
        float stop;
    };
    for (const Case c : {Case{Kind::FLESHY_1, 80}, Case{Kind::FLESHY_RANGED_1, 400}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Alien* a = Spawn(c.kind, 2700, 2000);
        // Set by hand because a fresh unit of this kind is not yet hunting.
        a->alienData.squadAttracted = true;
        Run(*a, 10);
        EXPECT_NEAR(Dist(a->alienData, 2000, 2000), c.stop, 5);
        // The unit shares the squad's row, so its y difference is 0 from the start; no step may
        // turn that into NaN.
        EXPECT_FALSE(std::isnan(a->alienData.x) || std::isnan(a->alienData.y));
    }
}

TEST_F(AlienBehaviourTest, OneAttackPerFrameAtTheFirstHeroInReachAndNoStepBetweenBlows) {
    // Spawned on the squad's centre, so the chase gives it no reason to move and both heroes stand
    // 40 units away, one on each side.
    Alien* a = Spawn(Kind::FLESHY_1, 2000, 2000);
    AlienData& ad = a->alienData;
    ad.squadAttracted = true;
    Place(squad->squadData[1], 2040, 2000);  // the mother first in squad order after the daughter
    Place(squad->squadData[2], 1960, 2000);
    a->Update(kDt);
    // Two heroes are in reach but a single blow falls. With equal distances the order in the squad
    // decides, so the target is index 1.
    ASSERT_EQ(Count(PT::ALIEN_MELEE_CLAW), 1);
    EXPECT_EQ(Shots()[0].target, squad->squadData[1].unit->Object().Handle());
    EXPECT_GT(ad.currentAttackDelay, 0.9f);
    // Between blows it stands, though the mother steps away.
    Place(squad->squadData[1], 2150, 2000);
    // The second hero leaves too, otherwise he would still be in reach.
    Place(squad->squadData[2], 300, 300);
    const float x = ad.x;
    // Thirty frames are about half a second, well inside the attack delay of more than 0.9, so
    // neither a step nor a second claw may appear.
    for (int i = 0; i < 30; ++i) a->Update(kDt);
    EXPECT_FLOAT_EQ(ad.x, x);
    EXPECT_EQ(Count(PT::ALIEN_MELEE_CLAW), 1);
}

// Brackets each threshold from both sides: 0.7 and 0.66 around two thirds, 0.4 and 0.3 around one
// third. Life rests at 0.66 during the timed part, which is too much for the second rage to start
// there.
TEST_F(AlienBehaviourTest,
       TheCommanderRagesBelowTwoThirdsAndOneThirdTakesNothingMeanwhileAndBlastsAfterThree) {
    Alien* a = Spawn(Kind::COMMANDER_1, 2300, 2000);
    AlienData& ad = a->alienData;
    ad.commanderRageMaxCount = 2;
    ad.hp = ad.maxHp * 0.7f;
    ad.TryCommanderRage();
    EXPECT_FALSE(ad.isCommanderRage);
    ad.hp = ad.maxHp * 0.66f;
    ad.TryCommanderRage();
    ASSERT_TRUE(ad.isCommanderRage);
    EXPECT_TRUE(Played(SoundManager::SFX::WARNING));
    ProjectileData hit;
    hit.pType = PT::AXE;
    const float hp = ad.hp;
    // The hit is worth 500, yet life has to stay exactly the same during the wind-up.
    ad.TakeDamage(hit, 500);
    EXPECT_FLOAT_EQ(ad.hp, hp);
    // Stops just before three seconds; the next 0.1 carries the total to 3.05, so the blast has to
    // fall in between.
    Run(*a, 2.95f);
    EXPECT_EQ(Count(PT::ALIEN_COMMANDER_RAGE_AOE), 0);
    Run(*a, 0.1f);
    EXPECT_FALSE(ad.isCommanderRage);
    EXPECT_EQ(Count(PT::ALIEN_COMMANDER_RAGE_AOE), 1);
    // The second rage waits for a third of its life.
    ad.hp = ad.maxHp * 0.4f;
    ad.TryCommanderRage();
    EXPECT_FALSE(ad.isCommanderRage);
    ad.hp = ad.maxHp * 0.3f;
    ad.TryCommanderRage();
    EXPECT_TRUE(ad.isCommanderRage);
    EXPECT_EQ(ad.commanderRageCount, 2);
}

// Works on a bare record without a unit in the scene and calls TryShielding itself, so the moment
// of each attempt is known.
TEST_F(AlienBehaviourTest, AFailedShieldWaitsOneAndAHalfSecondsAnEndedOneFive) {
    AlienData ad;
    ad.Create(Kind::VEGGY_3, 1, 1000, 1000);
    ad.isStaticPosition = false;  // grown
    // A chance of 1 takes luck out of the first attempt; the shield lasts 4 seconds.
    ad.SetShielding(1, 4, AlienManager::DEFAULT_SHIELD_EFFECT);
    ad.TryShielding();
    ASSERT_TRUE(ad.isShielded);
    EXPECT_FLOAT_EQ(ad.shieldTimer, 4);
    // Runs barely past the 4 seconds. The cooldown of 5 begins when the shield ends and has lost a
    // few frames by the check, hence the tolerance of 0.1.
    for (float t = 0; t < 4.05f; t += kDt) ad.Update(kDt);
    EXPECT_FALSE(ad.isShielded);
    EXPECT_NEAR(ad.shieldCooldown, 5, 0.1f);
    // Cleared so that the freeze is what stops the next attempt; the chance is still 1 there.
    ad.shieldCooldown = 0;
    // During a time freeze no shield goes up; a chance that fails waits 1.5 s.
    pf->SetTimeFreeze(1);
    ad.TryShielding();
    EXPECT_FALSE(ad.isShielded);
    pf->SetTimeFreeze(0);
    ad.shieldChance = 0.001f;
    // A fixed seed makes the draw against the chance of 0.001 repeatable.
    engine::Random::Seed(5);
    ad.TryShielding();
    EXPECT_FALSE(ad.isShielded);
    EXPECT_FLOAT_EQ(ad.shieldCooldown, 1.5f);
}

TEST_F(AlienBehaviourTest, AFlightAlongOneAxisLeavesTheOtherStandingAndEndsInWandering) {
    Alien* a = Spawn(Kind::FLESHY_1, 1500, 2000);  // straight left of the squad
    AlienData& ad = a->alienData;
    // Flight takes precedence over the hunt: both are set, and the first step has to lead away
    // from the squad.
    ad.fleeingTime = 0.5f;
    ad.squadAttracted = true;
    const float y = ad.y;
    a->Update(kDt);
    EXPECT_FLOAT_EQ(ad.y, y);
    const float f = AlienData::DEFAULT_SPEED * AlienData::FLEEING_SPEED_MULTIPLIER;
    EXPECT_NEAR(ad.x, 1500 - f * kDt, 1e-3f) << "away from the squad at the limit";
    // Together with the first frame this exceeds the flight time of 0.5, so the unit has gone over
    // to wandering around an anchor near where it stopped.
    Run(*a, 0.5f);
    EXPECT_FALSE(ad.squadAttracted) << "an ordinary alien gives up the hunt";
    EXPECT_NEAR(ad.idleBaseX, ad.x, 200);
}

TEST_F(AlienBehaviourTest, AnExplodingFishFiresItsWarningAtOnceItsBlastOneCountdownLaterAndDiesAfter) {
    Alien* a = Spawn(Kind::FISHY_EXPLODE_1, 2000, 2000);
    AlienData& ad = a->alienData;
    // A hero 50 units away sets the fish off.
    Place(squad->squadData[0], 2050, 2000);
    a->Update(kDt);
    // Life is gone at once but isDead stays false until the blast, so the two have to be read
    // separately during the countdown.
    EXPECT_LE(ad.hp, 0);
    EXPECT_TRUE(ad.explosionTriggered);
    EXPECT_EQ(Count(PT::ALIEN_FISH_PRE_EXPLOSION), 1);
    EXPECT_TRUE(Played(SoundManager::SFX::SUICIDE_ALIEN_TRIGGER));
    // 0.95 and then 0.1 seconds enclose the countdown of one second.
    Run(*a, 0.95f);
    EXPECT_EQ(Count(PT::ALIEN_FISH_EXPLOSION), 0);
    EXPECT_FALSE(ad.isDead);
    Run(*a, 0.1f);
    EXPECT_EQ(Count(PT::ALIEN_FISH_EXPLOSION), 1);
    EXPECT_TRUE(ad.isDead);
}

TEST_F(AlienBehaviourTest, APackLeaderWalksAtAFifthLessForItsSize) {
    Alien* plain = Spawn(Kind::FLESHY_1, 1000, 2000);
    AlienData ad;
    // Made as a record first, because the leader's values have to be set before the unit is
    // created from it.
    ad.Create(Kind::FLESHY_1, 1, 1000, 1600);
    ad.SetIsPackLeader();
    Alien* leader = aliens->CreateAlien(ad);
    for (Alien* a : {plain, leader}) {
        // The destination lies on the unit's own row, so the whole step shows in x and can be
        // compared directly.
        a->alienData.targetX = 3000;
        a->alienData.targetY = a->alienData.y;
    }
    plain->Update(kDt);
    leader->Update(kDt);
    const float p = plain->alienData.x - 1000, l = leader->alienData.x - 1000;
    EXPECT_NEAR(p, AlienData::DEFAULT_SPEED * kDt, 1e-3f);
    EXPECT_NEAR(l, p, 1e-3f) << "1.2 times the size, divided by 1.2";
}

TEST_F(AlienBehaviourTest, ADownedUfoFallsWithGrowingSpeedAndPaysOnLanding) {
    Alien* a = Spawn(Kind::UFO_1, 2500, 2500);
    AlienData& ad = a->alienData;
    // Shot down by setting its life to 0; the first frame starts the fall instead of the death.
    ad.hp = 0;
    a->Update(kDt);
    EXPECT_FALSE(ad.isDead);
    EXPECT_LT(ad.h, AlienData::UFO_DEFAULT_HEIGHT);
    float t = 0;
    // The bound of 5 seconds ends the loop if the UFO does not land.
    while (!ad.isDead && t < 5) {
        a->Update(kDt);
        t += kDt;
    }
    ASSERT_TRUE(ad.isDead);
    EXPECT_LT(ad.h, 25);
    // Worked out: 175 units at 150 per second squared take the root of 350 / 150, about 1.53
    // seconds. The first frame ran before t started, which the tolerance covers.
    EXPECT_NEAR(t, std::sqrt(2 * 175 / 150.0f), 0.1f) << "falling from 200 to 25 at 150 per second squared";
    EXPECT_EQ(gm->playerData->currentLevelScore, ad.levelScore);
    EXPECT_TRUE(Played(SoundManager::SFX::UFO_CRASH));
    bool crew = false;
    for (const auto& ref : aliens->alienList) crew = crew || ref->alienData.kind == Kind::SUB_COMMANDER_UFO_1;
    EXPECT_TRUE(crew) << "its crew climbs out";
}

TEST_F(AlienBehaviourTest, AHatchingEggDiesWithoutRewardAndAKilledAlienPaysAndGoesAfterASecond) {
    gm->playerData->currentLevelScore = 0;
    Alien* egg = Spawn(Kind::EGG_1, 1000, 1000);
    // Almost fully grown, so that it hatches within the next 0.1 seconds.
    egg->alienData.SetGrowth(0.999f, 1, 1);
    FramesFor(0.1f);
    // The egg can still be read here because a dead unit stays for about a second.
    EXPECT_TRUE(egg->alienData.isDead);
    EXPECT_TRUE(egg->alienData.surpressReward);
    EXPECT_EQ(gm->playerData->currentLevelScore, 0);
    EXPECT_TRUE(gm->lootManager->lootList.empty());
    bool fish = false;
    for (const auto& ref : aliens->alienList) fish = fish || ref->alienData.kind == Kind::FISHY_1;
    EXPECT_TRUE(fish);

    Alien* meat = Spawn(Kind::FLESHY_1, 1200, 1200);
    meat->alienData.hp = 0;
    Frame();
    EXPECT_TRUE(meat->alienData.isDead);
    EXPECT_EQ(gm->playerData->currentLevelScore, 50);
    EXPECT_FALSE(gm->lootManager->lootList.empty());
    EXPECT_TRUE(Played(SoundManager::SFX::FLESH_SPLASH));
    // Taken while the unit exists: the Ref can be asked about it after the removal, when the plain
    // pointer may no longer be used.
    const engine::Ref<Alien> ref(meat);
    FramesFor(1.1f);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(aliens->aliensKilled, 2) << "the egg counts as removed too";
}

TEST_F(AlienBehaviourTest, TheSearchesAreBoundedOnAMapTooSmallForThem) {
    // No point lies 64 units inside every edge of a map of 120.
    pf->totalWidth = pf->totalHeight = 120;
    AlienData ad;
    ad.Create(Kind::FLESHY_1, 1, 5000, 5000);  // far outside the border
    // A marker value; finding it again proves that the search wrote nothing.
    ad.targetX = ad.targetY = 7;
    ad.FindNewRandomPosition();
    EXPECT_FLOAT_EQ(ad.targetX, 7) << "every candidate outside: the destination stays";
    // Starts after the first search, so the lines read below come from the idle search and the
    // spawning.
    engine::Log::Capture log;
    ad.x = ad.y = 60;
    ad.SetIdleBase(60, 60, false);
    ad.FindNewIdlePosition();
    EXPECT_FLOAT_EQ(ad.targetX, 60) << "the anchor after 99 tries";
    EXPECT_FLOAT_EQ(ad.targetY, 60);
    bool logged = false;
    for (const auto& line : log.Lines()) logged = logged || line.text == "Idle Position TryLeft = 0";
    EXPECT_TRUE(logged);
    ad.SetIdleBase(60, 60, true);
    EXPECT_FALSE(std::isnan(ad.idleBaseX));

    // A group whose every entry point lies near the squad comes in at the last free one.
    squad->x = squad->y = 60;
    // Leaves room for the group of three, so the limit does not cut it short.
    level.maxAmount = 20;
    aliens->SpawnAlien(Kind::FLESHY_1, 3);
    EXPECT_EQ(aliens->alienList.size(), 3u);
    bool noted = false;
    for (const auto& line : log.Lines())
        noted = noted || line.text.find("Spawn position") != std::string::npos;
    EXPECT_TRUE(noted);
}

}  // namespace
