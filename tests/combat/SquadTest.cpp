// The squad: selection, top speed, the stick's dead zone, the formation's speeds and detours,
// the choice of targets, the attacks with their extra projectiles, the father's marked target and
// the followers' own attacks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "tests/combat/SquadTestSupport.h"

namespace {

using combattest::SquadTest;
using HeroID = HeroData::HeroID;
using CraftingType = CraftingData::CraftingType;
using PT = ProjectileTypes::ProjectileType;
using Kind = AlienData::AlienKind;

constexpr float kPi = 3.14159265f;

class SquadRulesTest : public SquadTest {
protected:
    void SetUp() override {
        SquadTest::SetUp();
        sq = &MakeSquad();
        // The daughter at (2000, 2000), the others far behind her unless a test moves them.
        Place(Kid(), 2000, 2000);
        Place(Mom(), 2000, 1000);
        Place(Dad(), 1000, 1000);
    }
    HeroData& Kid() { return sq->squadData[0]; }
    HeroData& Mom() { return sq->squadData[1]; }
    HeroData& Dad() { return sq->squadData[2]; }
    // One formation step of dt; returns how far hero i moved.
    float Step(size_t i, float dt = 0.01f) {
        const float x = sq->squadData[i].x, y = sq->squadData[i].y;
        sq->UpdateSquadPositionRegular(dt);
        return std::hypot(sq->squadData[i].x - x, sq->squadData[i].y - y);
    }
    // Keeps the followers from attacking on their own during a squad update.
    void HoldFollowers() {
        for (HeroData& hd : sq->squadData)
            if (!hd.isSelected) hd.reloadTime = 100;
    }
    Squad* sq = nullptr;
};

// --- selection and input ---

TEST_F(SquadRulesTest, SelectionSetsTheTopSpeedByTheBootsAndOnlyAChangeCostsTheHint) {
    EXPECT_EQ(sq->selectedSquadMember, 0);
    EXPECT_TRUE(Kid().isSelected);
    EXPECT_TRUE(Kid().unit->isSelected);
    EXPECT_FLOAT_EQ(sq->GetMaxSpeed(), Squad::MAX_SQUAD_SPEED);
    Mom().armorImprovementData = &Item(CraftingType::ARMOR_BOOTS, 16);  // 20 %
    sq->SelectSquadMember(1);
    EXPECT_FLOAT_EQ(sq->currentMaxSpeed, 331.2f);
    EXPECT_FALSE(Kid().isSelected);
    EXPECT_TRUE(Mom().isSelected && Mom().unit->isSelected);

    // Selecting the same hero again keeps the hint but still reads the boots.
    gm->hintManager->TriggerHint(HintManager::GeneralHint::ENERGY_LOW);
    Mom().armorImprovementData = nullptr;
    sq->SelectSquadMember(1);
    EXPECT_FLOAT_EQ(sq->currentMaxSpeed, Squad::MAX_SQUAD_SPEED);
    EXPECT_EQ(gm->hintManager->currentHint, HintManager::GeneralHint::ENERGY_LOW);
    sq->SelectSquadMember(2);
    EXPECT_EQ(gm->hintManager->currentHint, HintManager::GeneralHint::NONE) << "solved by a change";
    sq->SelectSquadMember(3);
    sq->SelectSquadMember(-1);
    EXPECT_EQ(sq->selectedSquadMember, 2) << "no such hero";
}

TEST_F(SquadRulesTest, ATapSelectsTheNearestHeroAimingAtHalfItsHeight) {
    Place(Kid(), 2016, 2016);
    Place(Mom(), 2046, 2061);
    Place(Dad(), 1986, 2061);
    sq->UpdateSquadPositionRegular(0);  // the centre: (2016, 2046)
    struct Case {
        float x, y;
        int result, selected;
    };
    const Case cases[] = {
        {2046, 2161, 1, 1},   // on the mother
        {1980, 2150, 2, 2},   // near the father
        {2016, 2116, 0, 0},   // on the daughter
        {2111, 2046, 0, 0},   // within 100 of the centre, near no hero: the current one stays
        {2150, 2046, -1, 0},  // farther out: nothing
        {3000, 3000, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sq->SelectSquadMember(c.x, c.y), c.result) << c.x << ", " << c.y;
        EXPECT_EQ(sq->selectedSquadMember, c.selected) << c.x << ", " << c.y;
    }
}

TEST_F(SquadRulesTest, TheStickMovesTheSelectedHeroAndTurnsIt) {
    struct Case {
        float dx, dy, sqrDist, angle;
        bool moves;
    };
    const Case cases[] = {
        {3, 0, 100, kPi / 2, true},             // right
        {0, 3, 100, 0, true},                   // up
        {-3, 0, 100, -kPi / 2, true},           // left
        {0, -3, 25, -kPi / 2, false},           // within the dead zone: nothing at all, not even a turn
        {0.005f, 0.005f, 100, -kPi / 2, true},  // too small to turn: the last heading stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const float x = Kid().x, y = Kid().y;
        sq->Move(c.dx, c.dy, c.sqrDist);
        sq->UpdateSquadPositionRegular(0.01f);
        EXPECT_FLOAT_EQ(Kid().x, x + (c.moves ? c.dx : 0));
        EXPECT_FLOAT_EQ(Kid().y, y + (c.moves ? c.dy : 0));
        EXPECT_NEAR(Kid().angle, c.angle, 1e-5);
        EXPECT_FLOAT_EQ(sq->selectedSquadMemberMoveX, 0) << "the move is used once";
    }
}

TEST_F(SquadRulesTest, TheSelectedHeroStandsWhileAttackingAfterTheTimeOrTheBlastOrWhenBlocked) {
    struct Case {
        const char* what;
        float attackTime, timer;
        bool blast, blocked;
    };
    const Case cases[] = {{"attacking", 0.2f, 180, false, false},
                          {"time is up", 0, -0.1f, false, false},
                          {"after the blast", 0, 180, true, false},
                          {"an alien in the way", 0, 180, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kid().attackTime = c.attackTime;
        gm->playerData->currentLevelTimer = c.timer;
        sq->droneBlast = c.blast;
        sq->hasAlienCollision = c.blocked;
        sq->Move(5, 0, 100);
        EXPECT_FLOAT_EQ(Step(0), 0);
        EXPECT_FLOAT_EQ(sq->selectedSquadMemberMoveX, 0);
        EXPECT_FLOAT_EQ(Kid().unit->GetMovementSpeed(), c.attackTime > 0 ? 500 : 0);
    }
}

// --- formation ---

TEST_F(SquadRulesTest, FollowersKeepUpAtSpeedsByTheirDistance) {
    struct Case {
        float dx, dy, speed;
    };
    const Case cases[] = {
        {100, 0, 87.5f},                // (100 - 75) x 3.5
        {0, 100 / 1.2f, 87.5f / 1.2f},  // range distance 100 with the vertical axis counting 1.2 times
        {75, 0, 0},                     // close enough: stands
        {50, 20, 0},
        {175, 0, 350},  // the fastest catch-up
        {900, 0, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Place(Mom(), Kid().x - c.dx, Kid().y - c.dy);
        EXPECT_NEAR(Step(1) / 0.01f, c.speed, 0.05f);
    }
}

TEST_F(SquadRulesTest, AFollowerClosesInOnAnAlienAndBacksOffToAGapOf75) {
    Place(Mom(), 2000, 2250);
    Alien* alien = AddAlien(2100, 2250);
    EXPECT_NEAR(Step(1) / 0.01f, (100 - 75) * 3.5f, 0.05f);
    EXPECT_EQ(Mom().autoAttackTarget.Get(), alien);
    EXPECT_GT(Mom().x, 2000) << "toward the alien";
    // The alien comes within 60: she backs off at 52.5 per second while it stays her target.
    alien->alienData.x = Mom().x + 60;
    const float x = Mom().x;
    EXPECT_NEAR(Step(1) / 0.01f, 52.5f, 0.05f);
    EXPECT_LT(Mom().x, x);
    // Right on top of her: no direction to take, so she stays put rather than lose her way.
    alien->alienData.x = Mom().x;
    alien->alienData.y = Mom().y;
    Step(1);
    EXPECT_TRUE(std::isfinite(Mom().x) && std::isfinite(Mom().y));
    // Dead, it is let go at once.
    alien->alienData.hp = 0;
    Step(1);
    EXPECT_FALSE(Mom().autoAttackTarget);
}

TEST_F(SquadRulesTest, WhichAliensAFollowerWalksToward) {
    struct Case {
        const char* what;
        size_t hero;
        Kind kind;
        float hp, h;
        bool chosen;
    };
    const Case cases[] = {
        {"a veggy", 1, Kind::VEGGY_1, 100, 0, true},
        {"a dead one", 1, Kind::VEGGY_1, 0, 0, false},
        {"a prop", 1, Kind::DESTRUCTABLE_BOX_1, 100, 0, false},
        {"a full container", 1, Kind::SPECIAL_MISSION_CONTAINER, 100, 0, false},
        {"a damaged container", 1, Kind::SPECIAL_MISSION_CONTAINER, 90, 0, true},
        {"a flyer, for the daughter", 0, Kind::UFO_1, 100, 100, false},
        // The father's gun reaches beyond the activity range: he only follows.
        {"anything, for the father", 2, Kind::VEGGY_1, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sq->SelectSquadMember(c.hero == 1 ? 0 : 1);
        HeroData& hd = sq->squadData[c.hero];
        Place(hd, 2100, 2000);
        hd.autoAttackSelectBlockTimer = 0;
        gm->alienManager->alienList.clear();
        AddAlien(2100, 2150, c.hp, 100, c.kind)->alienData.h = c.h;
        Step(c.hero);
        EXPECT_EQ(static_cast<bool>(hd.autoAttackTarget), c.chosen);
    }
}

TEST_F(SquadRulesTest, NearATickingBombFollowersDoNotEngage) {
    auto bomb = std::make_unique<HeroHelperData>();
    bomb->Create(Item(CraftingType::HELPER_TIME_BOMB, 1), 2300, 2000);
    pf->CreateHeroHelper(std::move(bomb));
    // Within 250 of the bomb she engages nothing.
    Place(Mom(), 2100, 2000);
    AddAlien(2150, 2150);
    Step(1);
    EXPECT_FALSE(Mom().autoAttackTarget);
    // Farther off, she takes an alien away from the bomb but none within 150 of it.
    Place(Mom(), 2000, 2250);
    gm->alienManager->alienList.clear();
    AddAlien(2200, 2050);
    Step(1);
    EXPECT_FALSE(Mom().autoAttackTarget);
    Alien* far = AddAlien(1900, 2300);
    Mom().autoAttackSelectBlockTimer = 0;
    Step(1);
    EXPECT_EQ(Mom().autoAttackTarget.Get(), far);
}

TEST_F(SquadRulesTest, FollowersOnOnePointPartWithoutLosingTheirWay) {
    Place(Mom(), 2200, 2200);
    Place(Dad(), 2200, 2200);
    for (int i = 0; i < 60; ++i) sq->UpdateSquadPositionRegular(1.0f / 60);
    for (const HeroData& hd : sq->squadData) {
        EXPECT_TRUE(std::isfinite(hd.x) && std::isfinite(hd.y));
    }
    EXPECT_GT(std::hypot(Mom().x - Dad().x, Mom().y - Dad().y), 10);
}

TEST_F(SquadRulesTest, ADetourHeadsForTheCollidersTarget) {
    Place(Mom(), 2000, 1700);
    Mom().collisionAvoidTimer = 0.25f;
    Mom().collisionAvoidMode = HeroData::CollisionAvoidMode::VERTICAL;
    Mom().collisionTargetX = 2200;
    Mom().collisionTargetY = 1700;
    // |dx| < 75 in the vertical mode: x toward the target, y toward the selected hero.
    Step(1);
    EXPECT_GT(Mom().x, 2000);
    EXPECT_GT(Mom().y, 1700);
    EXPECT_NEAR(Mom().collisionAvoidTimer, 0.24f, 1e-5);
}

// --- targets and attacks ---

TEST_F(SquadRulesTest, TargetWeightsByBearing) {
    struct Case {
        float b, angle, cone;
        bool destructable;
        float w;
    };
    const Case cases[] = {
        {0, 0, kPi / 2, false, 1},                                    // dead ahead
        {kPi / 2, 0, kPi / 2, false, kPi + 1},                        // on the cone's edge
        {kPi / 2 + 0.01f, 0, kPi / 2, false, 5 * (kPi + 1.02f)},      // just outside
        {kPi, 0, 2 * kPi, false, 2 * kPi + 1},                        // behind, for a follower
        {0, 0, kPi / 2, true, 5},                                     // a prop
        {-kPi / 2 + 0.1f, 3 * kPi / 2 - 0.1f, kPi / 2, false, 1.4f},  // across the wrap
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Squad::TargetWeight(c.b, c.angle, c.cone, c.destructable), c.w, 1e-3)
            << c.b << " " << c.angle;

    // The father's marked target: 1 dead ahead, a parabola in front, far heavier behind.
    EXPECT_FLOAT_EQ(Squad::RangedTargetWeight(0, 0, false, false), 1);
    EXPECT_NEAR(Squad::RangedTargetWeight(0.5f, 0, false, false), 11.25f, 1e-4);
    EXPECT_NEAR(Squad::RangedTargetWeight(2, 0, false, false), 145, 1e-3);
    EXPECT_NEAR(Squad::RangedTargetWeight(2, 0, true, false), 58, 1e-3);
    EXPECT_NEAR(Squad::RangedTargetWeight(0.5f, 0, false, true), 56.25f, 1e-3);
}

TEST_F(SquadRulesTest, TheSelectedHeroFiresAtTheBestScoredAlienOrStraightAhead) {
    Place(Mom(), 2030, 2000);
    Place(Dad(), 1970, 2000);
    sq->UpdateSquadPositionRegular(0);  // the centre: on the daughter
    Kid().angle = 0;
    // Nearly ahead of the squad centre scores about its distance; a nearer one behind far more.
    Alien* ahead = AddAlien(2010, 2060);
    AddAlien(2000, 1960);
    Kid().reloadTime = -0.01f;
    ASSERT_TRUE(sq->AttackWithSelected());
    ASSERT_EQ(Shots().size(), 1u);
    const ProjectileData& shot = Shots()[0];
    EXPECT_EQ(shot.pType, PT::AXE);
    EXPECT_EQ(shot.target, ahead->Object().Handle());
    EXPECT_FLOAT_EQ(shot.startX, Kid().x);
    EXPECT_FLOAT_EQ(shot.startY, Kid().y);
    EXPECT_FLOAT_EQ(shot.endY, ahead->alienData.y);
    EXPECT_FLOAT_EQ(Kid().attackTime, 0.3f);
    EXPECT_FALSE(sq->AttackWithSelected()) << "reloading";

    // Nothing in reach: a shot into the void along the heading, at the figure's height.
    gm->alienManager->alienList.clear();
    Kid().reloadTime = -1;
    Kid().angle = kPi / 2;
    ASSERT_TRUE(sq->AttackWithSelected());
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_FALSE(Shots()[1].target.IsValid());
    EXPECT_NEAR(Shots()[1].endX, Kid().x + 85, 1e-3);
    EXPECT_NEAR(Shots()[1].endY, Kid().y - 48, 1e-3);

    // Too little energy: the warning, at most one text a second, and the press counts.
    Kid().reloadTime = -1;
    Kid().energy = 1;
    sq->visualEnergyWarningCooldown = -0.01f;
    ASSERT_TRUE(sq->AttackWithSelected());
    ASSERT_TRUE(sq->AttackWithSelected());
    EXPECT_FLOAT_EQ(Kid().energyWarning, 0.2f);
    EXPECT_EQ(sq->energyWarningCounter, 1);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(SquadRulesTest, WhoShootsAtWhat) {
    struct Case {
        const char* what;
        size_t hero;
        bool selected, special;
        Kind kind;
        float hp;
        float fleeing;
        float distance;
        bool shoots;
    };
    const Case cases[] = {
        {"a follower at a full container", 0, false, false, Kind::SPECIAL_MISSION_CONTAINER, 100, 0, 50,
         false},
        {"a follower at a damaged container", 0, false, false, Kind::SPECIAL_MISSION_CONTAINER, 90, 0, 50,
         true},
        {"a follower's special at it", 0, false, true, Kind::SPECIAL_MISSION_CONTAINER, 90, 0, 50, false},
        {"the selected hero at a full container", 0, true, false, Kind::SPECIAL_MISSION_CONTAINER, 100, 0, 50,
         true},
        {"a follower at a prop", 0, false, false, Kind::DESTRUCTABLE_BARREL_1, 100, 0, 50, false},
        {"the selected hero at a prop", 0, true, false, Kind::DESTRUCTABLE_BARREL_1, 100, 0, 50, true},
        {"the mother at a fleeing alien", 1, false, false, Kind::FLESHY_1, 100, 1, 50, false},
        {"the daughter at a fleeing alien", 0, false, false, Kind::FLESHY_1, 100, 1, 50, true},
        {"a follower daughter just beyond her reach + 20", 0, false, false, Kind::FLESHY_1, 100, 0, 106,
         false},
        {"a follower daughter within it", 0, false, false, Kind::FLESHY_1, 100, 0, 104, true},
        // The father follows with activity range + 150, and 100 more for a wounded alien.
        {"a follower father at a wounded alien", 2, false, false, Kind::FLESHY_1, 50, 0, 540, true},
        {"a follower father at a healthy one", 2, false, false, Kind::FLESHY_1, 100, 0, 540, false},
        {"his special at a wounded one", 2, false, true, Kind::FLESHY_1, 50, 0, 540, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearShots();
        gm->alienManager->alienList.clear();
        sq->SelectSquadMember(c.selected ? static_cast<int>(c.hero) : (c.hero == 0 ? 1 : 0));
        HeroData& hd = sq->squadData[c.hero];
        Place(hd, 2000, 2000);
        hd.energy = hd.maxEnergy;
        AddAlien(2000 + c.distance, 2000, c.hp, 100, c.kind)->alienData.fleeingTime = c.fleeing;
        if (c.special)
            sq->SpecialAttack(hd);
        else
            sq->Attack(hd);
        size_t atTarget = 0;
        for (const ProjectileData& s : Shots()) atTarget += s.target.IsValid() ? 1 : 0;
        EXPECT_EQ(atTarget > 0, c.shoots);
        if (!c.selected) {
            EXPECT_EQ(Shots().size(), atTarget) << "a follower never shoots into the void";
        }
    }
}

TEST_F(SquadRulesTest, SpecialAttacksAddTheirWeaponsProjectiles) {
    struct Case {
        const char* what;
        size_t hero;
        int weapon;
        bool selected, target;
        std::vector<PT> shots;
    };
    const Case cases[] = {
        {"the daughter's grenade axe", 0, 7, true, true, {PT::AXE_POWER, PT::AXE_GRENADE}},
        {"the same into the void", 0, 7, true, false, {PT::AXE_POWER, PT::AXE_GRENADE}},
        {"thrown by a follower at a target", 0, 7, false, true, {PT::AXE_POWER, PT::AXE_GRENADE}},
        {"the father's explosive gun", 2, 14, true, true, {PT::BULLET, PT::BULLET_EXPLOSIVE}},
        {"into the void", 2, 14, true, false, {PT::BULLET, PT::BULLET_EXPLOSIVE}},
        {"the mother's pin", 1, 3, true, true, {PT::ROLLING_PIN_POWER}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearShots();
        gm->alienManager->alienList.clear();
        HeroData& hd = sq->squadData[c.hero];
        hd.weapon = gm->weaponManager->GetWeaponByID(c.weapon);
        sq->SelectSquadMember(c.selected ? static_cast<int>(c.hero) : (c.hero == 0 ? 1 : 0));
        Place(hd, 2000, 2000);
        hd.angle = 0;
        hd.energy = hd.maxEnergy;
        hd.burstModeCount = 0;
        if (c.target) AddAlien(2000, 2050);
        sq->SpecialAttack(hd);
        std::vector<PT> types;
        for (const ProjectileData& s : Shots()) types.push_back(s.pType);
        EXPECT_EQ(types, c.shots);
        if (c.hero == 2) {
            EXPECT_EQ(hd.burstModeCount, HeroData::HERO_DAD_SPECIAL_BURST_COUNT);
        }
        if (c.weapon == 7 && c.selected) {
            EXPECT_NEAR(Shots()[1].endY, 2000 + 250 - 48, 1e-3) << "250 ahead, at the figure's height";
        }
    }
}

TEST_F(SquadRulesTest, TheFathersMarkedTargetTakesAllHisShots) {
    sq->SelectSquadMember(2);
    Place(Dad(), 2000, 2000);
    Place(Kid(), 2000, 1930);
    Place(Mom(), 2060, 1930);
    HoldFollowers();
    Dad().angle = kPi / 2;
    Alien* right = AddAlien(2400, 2000);
    Alien* left = AddAlien(1700, 2000);  // nearer, but behind him
    sq->Update(0.01f);
    EXPECT_EQ(sq->rangedTarget.Get(), right);
    EXPECT_TRUE(sq->rangedTargetSelected);
    EXPECT_TRUE(right->targetFlagActive);
    EXPECT_FALSE(left->targetFlagActive);

    // Another alien walks up close: his shots still go to the mark, even from far away.
    Alien* close = AddAlien(2000, 1990);
    Dad().reloadTime = -1;
    sq->Attack(Dad());
    ASSERT_FALSE(Shots().empty());
    EXPECT_EQ(Shots().back().target, right->Object().Handle());
    // He turns left: the mark moves to the alien on that side at the next search.
    close->alienData.hp = 0;
    Dad().angle = -kPi / 2;
    sq->Update(0.11f);
    EXPECT_EQ(sq->rangedTarget.Get(), left);
    EXPECT_FALSE(right->targetFlagActive);
    EXPECT_TRUE(left->targetFlagActive);
    // As a follower his attacks keep the mark too.
    sq->SelectSquadMember(0);
    Place(Dad(), 2000, 2000);
    Dad().reloadTime = -1;
    sq->Attack(Dad());
    EXPECT_EQ(Shots().back().target, left->Object().Handle());
}

TEST_F(SquadRulesTest, FollowersAttackOnTheirOwnButATiredFatherDoesNot) {
    engine::Random::Seed(13);
    Place(Mom(), 2000, 1950);
    Place(Dad(), 1950, 1950);
    AddAlien(1990, 1880);
    for (int i = 0; i < 240; ++i) {
        Kid().reloadTime = 1;
        Dad().energy = 0.28f * Dad().maxEnergy;  // 30 % or less once the frame's regeneration is in
        sq->Update(1.0f / 60);
    }
    int mom = 0, dad = 0;
    for (const ProjectileData& s : Shots()) {
        mom += s.GetHeroDD() == HeroID::MOM ? 1 : 0;
        dad += s.GetHeroDD() == HeroID::DAD ? 1 : 0;
    }
    EXPECT_GT(mom, 2);
    EXPECT_EQ(dad, 0) << "at 30 % energy the father holds fire";
    ClearShots();
    for (int i = 0; i < 240; ++i) {
        Kid().reloadTime = 1;
        Dad().energy = Dad().maxEnergy;
        sq->Update(1.0f / 60);
    }
    dad = 0;
    for (const ProjectileData& s : Shots()) dad += s.GetHeroDD() == HeroID::DAD ? 1 : 0;
    EXPECT_GT(dad, 2);
}

TEST_F(SquadRulesTest, TheActivityRangeShrinksWithEnergyLifeAndTheCommanderMission) {
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Kid()), 300);
    Kid().energy = 50;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Kid()), 300 * (0.75f * 0.5f + 0.25f));
    Kid().energy = 100;
    Kid().life = 20;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Kid()), 300 * (0.75f * 0.2f + 0.25f));
    Dad().life = 20;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Dad()), 300) << "the father's life does not count";
    Kid().energy = -10;
    Kid().life = 100;
    EXPECT_LT(sq->GetCurrentActivityRange(Kid()), 300 * 0.25f);

    LevelDataManager::LevelData ld;
    gm->playerData->currentLevelData = &ld;
    gm->playerData->currentLevelCommanderAvailable = true;
    using CMT = LevelDataManager::LevelData::CommanderMissionType;
    ld.commanderMissionType = CMT::KILL_WITH_AXE;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Dad()), 150);
    ld.commanderMissionType = CMT::KILL_0_ENEMYS;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Dad()), 0);
    ld.commanderMissionType = CMT::KILL_VEGGYS;
    EXPECT_FLOAT_EQ(sq->GetCurrentActivityRange(Dad()), 300);
    gm->playerData->currentLevelData = nullptr;
}

TEST_F(SquadRulesTest, ARangeExtenderWidensTheWeaponOnlyInTheMission) {
    Kid().weaponImprovementData = &Item(CraftingType::WEAPON_RANGE_EXTENDER, 3);
    EXPECT_FLOAT_EQ(Kid().weapon->GetRange(), 85 * 1.14f);
    EXPECT_FLOAT_EQ(Mom().weapon->GetRange(), 85);
    gm->playfieldManager.Reset();
    EXPECT_FLOAT_EQ(Kid().weapon->GetRange(), 85) << "on a menu screen";
}

TEST_F(SquadRulesTest, TheLastStickStepSlowsDown) {
    sq->lastSpeedX = 4;
    sq->lastSpeedY = -2;
    sq->SlowDownSquad(0.5f);
    EXPECT_FLOAT_EQ(sq->lastSpeedX, 2);
    EXPECT_FLOAT_EQ(sq->lastSpeedY, -1);
}

}  // namespace
