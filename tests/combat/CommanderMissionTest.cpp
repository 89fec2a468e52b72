// Every commander mission of the level table, won in play: the whole game comes up in process, a
// stage of the mission's type is started as the stage run option starts it, and a stand-in player
// plays it through the controls (the attack, special, ultimate and hero keys) and the squad's
// stick input, never touching the mission's progress. A row passes when the progress reaches the
// target and the commander comes by himself while the mission's time runs; like a player, the
// stand-in tries a mission that went wrong again, in a new game, a few times. The squad carries
// what a player of that area would: its weapons, levels and attributes grow with the area, and a
// few missions ask for a kit of their own (a frail squad for the drone's rescues, the father's
// first gun so that what must be dodged lives long enough to shoot). A score-bar stage is then
// played on to its third star.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObject.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponManager.h"
#include "engine/platform/Random.h"
#include "hud/LevelResultScreen.h"
#include "state/LevelProgressManager.h"
#include "state/RecipeManager.h"
#include "ui/DefaultButton.h"
#include "tests/core/GameTestSupport.h"

namespace {

using CMT = LevelDataManager::LevelData::CommanderMissionType;
using Kind = AlienData::AlienKind;
using Pred = std::function<bool(const AlienData&)>;

// One commander mission type on a stage that has it; area and stage from 1, as the level table
// counts them.
struct Row {
    CMT type;
    int area, stage;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << "mission " << static_cast<int>(r.type) << " on stage " << r.area << "-" << r.stage;
}

std::string Name(const ::testing::TestParamInfo<Row>& info) {
    return "Mission" + std::to_string(static_cast<int>(info.param.type)) + "OnStage" +
           std::to_string(info.param.area) + "_" + std::to_string(info.param.stage);
}

const Row kRows[] = {
    {CMT::KILL_VEGGYS, 1, 3},
    {CMT::KILL_EGGS, 1, 6},
    {CMT::COLLECT_LOOT, 1, 9},
    {CMT::KILL_WITH_ROLLING_PIN, 1, 12},
    {CMT::FILL_SCORE_BAR, 1, 15},
    {CMT::KILL_ENEMYS, 1, 20},
    {CMT::KILL_UFOS, 2, 2},
    {CMT::DESTROY_RADIO_STATION, 2, 5},
    {CMT::KILL_GROWING_VEGGYS, 2, 8},
    {CMT::KILL_0_UFOS, 2, 11},
    {CMT::KILL_WITH_AXE, 2, 14},
    {CMT::GET_SCORE, 2, 17},
    {CMT::KILL_UFO_SUB_COMMANDERS, 2, 20},
    {CMT::GUARD_RADIO_STATION, 3, 4},
    {CMT::KILL_SUB_COMMANDERS, 3, 6},
    {CMT::KILL_WITH_GUN, 3, 10},
    {CMT::DESTROY_ALIEN_MONUMENT, 3, 14},
    {CMT::AVOID_PLASMA_SHOTS, 3, 17},
    {CMT::AVOID_TOXIC_EXPLOSIONS, 4, 3},
    {CMT::ENEMY_KNOCKBACK, 4, 5},
    {CMT::DESTROY_TOXIC_CONTAINERS, 4, 9},
    {CMT::DESTROY_ENERGY_CELLS, 5, 2},
    {CMT::AVOID_ORGANIC_SHOTS, 5, 9},
    {CMT::GUARD_ENERGY_CONVERTER, 5, 13},
    {CMT::CALL_DRONY, 5, 17},
    {CMT::KILL_0_ENEMYS, 6, 8},
    {CMT::GUARD_SALES_BOOTH, 6, 20},
    {CMT::AVOID_UFO_GRANADES, 7, 20},
    {CMT::GUARD_TOXIN_CONVERTER, 8, 5},
    {CMT::DESTROY_FLIGHT_CONSOLES, 9, 2},
    {CMT::GUARD_DATA_TRANSMITTER, 9, 20},
    {CMT::GUARD_MISSION_COMPUTER, 10, 3},
    {CMT::DESTROY_HUMAN_SLAVERY_PODS, 10, 20},
};

TEST(CommanderMissionTableTest, TheRowsCoverEveryMissionTypeOfTheLevelTableOnAStageOfThatType) {
    LevelDataManager ldm;
    ldm.Init();
    std::set<CMT> used, rows;
    for (const auto& area : ldm.levelDataList)
        for (const LevelDataManager::LevelData& ld : area)
            if (ld.hasCommanderLoot) used.insert(ld.commanderMissionType);
    for (const Row& r : kRows) {
        EXPECT_EQ(ldm.GetLevelData(r.area - 1, r.stage - 1)->commanderMissionType, r.type)
            << r.area << "-" << r.stage;
        rows.insert(r.type);
    }
    EXPECT_EQ(used.size(), 33u);
    EXPECT_EQ(rows, used);
}

// What the squad carries into a stage.
struct Kit {
    int daughterWeapon = 19, dadWeapon = 20, momWeapon = 21;
    int weaponLevel = 0;
    int dadWeaponLevel = -1;  // -1: weaponLevel
    int life = 0, regeneration = 0, combat = 0;
};

// A player of the area: tier-5 weapons at level 5 + area (at most 19), attributes 200 + 100 x
// area, combat 100 + 30 x area; and the kits that some missions ask for.
Kit KitFor(const Row& r) {
    Kit k;
    k.weaponLevel = std::min(19, 5 + r.area);
    k.life = k.regeneration = 200 + 100 * r.area;
    k.combat = 100 + 30 * r.area;
    const bool dodging = r.type == CMT::AVOID_ORGANIC_SHOTS || r.type == CMT::AVOID_PLASMA_SHOTS ||
                         r.type == CMT::AVOID_UFO_GRANADES;
    if (dodging) {
        // The father's first gun: what shoots at the squad lives long enough to shoot again.
        k.dadWeapon = 2;
        k.dadWeaponLevel = 0;
    }
    if (r.type == CMT::AVOID_ORGANIC_SHOTS) {
        // A hundred and fifty spits want many spitters alive: light blades that kill slowly, and
        // a squad that stands what it does not dodge.
        k.daughterWeapon = 10;
        k.momWeapon = 12;
        k.weaponLevel = 5;
        k.life = k.regeneration = 1500;
        k.combat = 100;
    }
    if (r.type == CMT::AVOID_TOXIC_EXPLOSIONS) {
        // New exploding fish come only as fast as the others die: tier-6 weapons.
        k.daughterWeapon = 25;
        k.dadWeapon = 26;
        k.momWeapon = 27;
    }
    if (r.type == CMT::CALL_DRONY) {
        // A frail squad that heals quickly: often badly hurt, never for long.
        k.life = 200;
        k.regeneration = 500;
    }
    return k;
}

// The game in process with a stand-in player.
class MissionPlayTest : public gametest::GameTest {
protected:
    // One frame's input: walk (a direction of length 1, at the top speed), the attack,
    // special and ultimate keys, and the hero to select (0 daughter, 1 mother, 2 father).
    struct Orders {
        bool walk = false;
        float dx = 0, dy = 0;
        bool attack = false, special = false, specialOften = false, ulti = false;
        int select = -1;
    };

    GameManager* gm = nullptr;
    PlayerData* pd = nullptr;
    AlienManager* am = nullptr;
    PlayfieldManager* pf = nullptr;
    Squad* sq = nullptr;
    float stuckCheck = 0, lastX = 0, lastY = 0, asideFor = 0, asideX = 0, asideY = 0;
    int asideTurn = 1;

    void Equip(const Kit& k) {
        for (int i = 0; i < 3; ++i) {
            HeroUpgradeData* h = pd->GetHeroUpgradeData(i);
            h->SetAttribute(HeroUpgradeData::Attributes::LIFE, k.life);
            h->SetAttribute(HeroUpgradeData::Attributes::ENDURANCE, std::max(k.life, k.regeneration));
            h->SetAttribute(HeroUpgradeData::Attributes::REGENERATION, k.regeneration);
            h->SetAttribute(HeroUpgradeData::Attributes::COMBAT, k.combat);
        }
        const struct {
            HeroData::HeroID hero;
            int weapon, level;
        } carried[] = {
            {HeroData::HeroID::DAUGHTER, k.daughterWeapon, k.weaponLevel},
            {HeroData::HeroID::DAD, k.dadWeapon, k.dadWeaponLevel < 0 ? k.weaponLevel : k.dadWeaponLevel},
            {HeroData::HeroID::MOM, k.momWeapon, k.weaponLevel}};
        for (const auto& c : carried) {
            WeaponData* w = gm->weaponManager->GetWeaponByID(c.weapon);
            ASSERT_NE(w, nullptr) << c.weapon;
            w->SetCollected(true);
            w->level = c.level;
            pd->GetHeroUpgradeData(c.hero)->weaponSelectedID = c.weapon;
        }
    }

    HeroData& Me() { return sq->Selected(); }
    float Reach() { return Me().weapon ? Me().weapon->GetRange() : 100; }
    float DistanceTo(const AlienData& ad) { return std::hypot(ad.x - Me().x, ad.y - Me().y); }
    static bool Enemy(const AlienData& ad) { return !ad.IsDestructable(); }

    // The nearest living alien that pred accepts, and its distance.
    Alien* Nearest(const Pred& pred, float* dist = nullptr) {
        Alien* best = nullptr;
        float bd = 1e18f;
        for (const auto& ref : am->alienList) {
            Alien* a = ref.Get();
            if (!a || a->alienData.isDead || a->alienData.hp <= 0 || !pred(a->alienData)) continue;
            const float d = DistanceTo(a->alienData);
            if (d < bd) {
                bd = d;
                best = a;
            }
        }
        if (dist) *dist = bd;
        return best;
    }
    int Count(const Pred& pred) {
        int n = 0;
        for (const auto& ref : am->alienList)
            if (const Alien* a = ref.Get(); a && !a->alienData.isDead && pred(a->alienData)) ++n;
        return n;
    }
    void Select(Orders& o, int hero) {
        if (sq->selectedSquadMember != hero) o.select = hero;
    }

    // Walks towards (x, y) until within stopAt.
    void Toward(Orders& o, float x, float y, float stopAt = 0) {
        const float dx = x - Me().x, dy = y - Me().y;
        const float d = std::hypot(dx, dy);
        if (d <= stopAt || d < 1) return;
        o.walk = true;
        o.dx = dx / d;
        o.dy = dy / d;
    }
    // Runs round (cx, cy) at distance r in the view's squashed measure (a y distance counts 1.2
    // times), drifting back onto the ring when off it.
    void Circle(Orders& o, float cx, float cy, float r) {
        const float dx = Me().x - cx, dy = (Me().y - cy) * 1.2f;
        const float d = std::max(1.0f, std::hypot(dx, dy));
        const float radial = (r - d) / 100;
        float vx = -dy / d + radial * dx / d, vy = dx / d + radial * dy / d;
        vy /= 1.2f;
        const float n = std::hypot(vx, vy);
        o.walk = true;
        o.dx = vx / n;
        o.dy = vy / n;
    }

    // Goes for the nearest alien that pred accepts (else, unless only, the nearest enemy) and
    // attacks once it is in reach.
    void Hunt(Orders& o, const Pred& pred, bool only = false) {
        float d = 0;
        Alien* a = Nearest(pred, &d);
        if (!a && !only) a = Nearest(Enemy, &d);
        if (!a) return;
        Toward(o, a->alienData.x, a->alienData.y, Reach() * 0.7f);
        o.attack = o.special = d < Reach() * 1.3f;
        o.ulti = o.attack && Me().hasUlti && Me().ultiStatus >= Me().ultiMaxStatus;
    }
    // Runs away from the enemies within 900, kept off the map's edges by a pull to its middle.
    void Flee(Orders& o) {
        float fx = 0, fy = 0;
        for (const auto& ref : am->alienList) {
            const Alien* a = ref.Get();
            if (!a || a->alienData.isDead || !Enemy(a->alienData)) continue;
            const float dx = Me().x - a->alienData.x, dy = Me().y - a->alienData.y;
            const float d = std::hypot(dx, dy);
            if (d > 900 || d < 1) continue;
            fx += dx / (d * d);
            fy += dy / (d * d);
        }
        const float cx = pf->totalWidth / 2 - Me().x, cy = pf->totalHeight / 2 - Me().y;
        const float cd = std::hypot(cx, cy);
        if (cd > 1) {
            fx += cx / cd * cd / 1.25e8f;
            fy += cy / cd * cd / 1.25e8f;
        }
        const float f = std::hypot(fx, fy);
        if (f <= 0) return;
        o.walk = true;
        o.dx = fx / f;
        o.dy = fy / f;
    }
    // Keeps running round the nearest shooter within its reach, so that its shots land where
    // nobody stands any more, and only strikes the others; while fewer than minShooters are on
    // the field, hunts the others to make room for more.
    void Dodge(Orders& o, const Pred& shooter, float r, int minShooters = 1) {
        const Pred other = [&](const AlienData& ad) { return Enemy(ad) && !shooter(ad); };
        Alien* a = Nearest(shooter);
        if (!a || Count(shooter) < minShooters) {
            Hunt(o, other, true);
            return;
        }
        float od = 0;
        o.attack = Nearest(other, &od) && od < Reach();
        Circle(o, a->alienData.x, a->alienData.y, r);
    }

    // A hero that walks without attacking but gets nowhere for half a second steps aside for a
    // second, to the left and the right in turn, to find the way round what blocks it.
    void Unstick(Orders& o) {
        if (asideFor > 0) {
            asideFor -= 2 * kDt;
            if (o.walk) {
                o.dx = asideX;
                o.dy = asideY;
            }
            return;
        }
        if (!o.walk || o.attack) {
            stuckCheck = 0;
            lastX = Me().x;
            lastY = Me().y;
            return;
        }
        stuckCheck += 2 * kDt;
        if (stuckCheck < 0.5f) return;
        stuckCheck = 0;
        const bool stuck = std::hypot(Me().x - lastX, Me().y - lastY) < 0.125f * sq->currentMaxSpeed;
        lastX = Me().x;
        lastY = Me().y;
        if (!stuck) return;
        asideTurn = -asideTurn;
        asideX = -o.dy * static_cast<float>(asideTurn);
        asideY = o.dx * static_cast<float>(asideTurn);
        asideFor = 1;
        o.dx = asideX;
        o.dy = asideY;
    }

    // What the player does for the mission in this frame.
    Orders Decide(CMT type) {
        Orders o;
        switch (type) {
            case CMT::KILL_VEGGYS:
                Hunt(o, [](const AlienData& ad) { return ad.IsVeggy(); });
                break;
            case CMT::KILL_EGGS:
                Hunt(o, [](const AlienData& ad) { return ad.IsEgg(); });
                break;
            case CMT::KILL_UFOS:
                Hunt(o, [](const AlienData& ad) { return ad.IsUfo(); });
                break;
            case CMT::KILL_GROWING_VEGGYS:
                Hunt(o, [](const AlienData& ad) { return ad.IsVeggy() && ad.isGrowing; });
                break;
            case CMT::KILL_UFO_SUB_COMMANDERS:
                Hunt(o,
                     [](const AlienData& ad) { return ad.IsUfo() || ad.kind == Kind::SUB_COMMANDER_UFO_1; });
                break;
            case CMT::KILL_SUB_COMMANDERS:
                Hunt(o, [](const AlienData& ad) { return ad.kind == Kind::SUB_COMMANDER_1; });
                break;
            case CMT::KILL_WITH_AXE:
                Select(o, 0);
                Hunt(o, Enemy);
                break;
            case CMT::KILL_WITH_ROLLING_PIN:
                Select(o, 1);
                Hunt(o, Enemy);
                break;
            case CMT::KILL_WITH_GUN:
                Select(o, 2);
                Hunt(o, Enemy);
                break;
            case CMT::COLLECT_LOOT: {
                // Picks up what lies within 500 first.
                const Loot* best = nullptr;
                float bd = 500;
                for (const auto& ref : gm->lootManager->lootList) {
                    const Loot* l = ref.Get();
                    if (!l || l->lootData.collected) continue;
                    const float d = std::hypot(l->lootData.x - Me().x, l->lootData.y - Me().y);
                    if (d < bd) {
                        bd = d;
                        best = l;
                    }
                }
                if (best) {
                    Toward(o, best->lootData.x, best->lootData.y);
                    o.attack = true;
                } else {
                    Hunt(o, Enemy);
                }
                break;
            }
            case CMT::DESTROY_RADIO_STATION:
            case CMT::DESTROY_ALIEN_MONUMENT:
            case CMT::DESTROY_FLIGHT_CONSOLES:
            case CMT::DESTROY_ENERGY_CELLS:
            case CMT::DESTROY_TOXIC_CONTAINERS:
            case CMT::DESTROY_HUMAN_SLAVERY_PODS:
                Hunt(o, [](const AlienData& ad) { return ad.IsMissionObject(); });
                break;
            case CMT::GUARD_RADIO_STATION:
            case CMT::GUARD_MISSION_COMPUTER:
            case CMT::GUARD_ENERGY_CONVERTER:
            case CMT::GUARD_SALES_BOOTH:
            case CMT::GUARD_DATA_TRANSMITTER:
            case CMT::GUARD_TOXIN_CONVERTER: {
                // Stands in the zone of the nearest unfinished object and fights what comes.
                const MissionObjectData* best = nullptr;
                float bd = 1e18f;
                for (const auto& ref : gm->missionObjectManager->missionObjectList) {
                    const MissionObject* m = ref.Get();
                    if (!m || m->missionObjectData.done) continue;
                    const float d =
                        std::hypot(m->missionObjectData.x - Me().x, m->missionObjectData.y - Me().y);
                    if (d < bd) {
                        bd = d;
                        best = &m->missionObjectData;
                    }
                }
                if (best && !best->IsInside(sq->x, sq->y)) Toward(o, best->x, best->y);
                float d = 0;
                o.attack = Nearest(Enemy, &d) && d < 300;
                break;
            }
            case CMT::KILL_0_ENEMYS:
                Flee(o);
                break;
            case CMT::KILL_0_UFOS:
                // Scores until a saucer comes, then leaves it to the father, who shoots only when
                // told, and keeps away from everything.
                if (am->ufoSpawned > am->ufoKilled) {
                    Select(o, 2);
                    Flee(o);
                } else {
                    Hunt(o, Enemy);
                }
                break;
            case CMT::CALL_DRONY:
                // Lets the aliens hurt the squad until the drone is called, then runs and fights
                // until the drone has gone again.
                if (!sq->requestDrone) {
                    if (Alien* a = Nearest(Enemy)) Toward(o, a->alienData.x, a->alienData.y, 50);
                } else {
                    Flee(o);
                    o.attack = true;
                }
                break;
            case CMT::AVOID_ORGANIC_SHOTS:
                Dodge(
                    o, [](const AlienData& ad) { return ad.kind == Kind::FLESHY_RANGED_1; }, 400, 3);
                break;
            case CMT::AVOID_PLASMA_SHOTS:
                Dodge(
                    o, [](const AlienData& ad) { return ad.IsSubcommander(); }, 400);
                break;
            case CMT::AVOID_UFO_GRANADES:
                Dodge(
                    o, [](const AlienData& ad) { return ad.IsUfo(); }, 400);
                break;
            case CMT::AVOID_TOXIC_EXPLOSIONS:
                // The father shoots the exploding fish from afar, so that they burst where nobody
                // stands.
                Select(o, 2);
                Hunt(o, [this](const AlienData& ad) {
                    return ad.kind == Kind::FISHY_EXPLODE_1 && DistanceTo(ad) < 1000;
                });
                break;
            case CMT::ENEMY_KNOCKBACK:
                // The mother's rolling pin throws aliens back furthest, above all its special blow.
                Select(o, 1);
                Hunt(o, Enemy);
                o.specialOften = true;
                break;
            case CMT::NONE:
            case CMT::KILL_ENEMYS:
            case CMT::GET_SCORE:
            case CMT::FILL_SCORE_BAR:
                Hunt(o, Enemy);
                break;
        }
        return o;
    }

    // A player retries a mission that went wrong.
    static constexpr int kPlays = 8;

    // How a play ended: the mission's progress and target, the commanders that came, the
    // mission's seconds left and whether the drone's blast ended the mission (the time ran out or
    // a hero ran out of life).
    struct Outcome {
        int progress = 0, target = 0, commanders = 0;
        float timeLeft = 0;
        bool ended = false;
        // The target was reached and the commander came while the mission ran.
        bool Won() const { return progress >= target && commanders == 1 && timeLeft > 0 && !ended; }
    };

    // Plays the stage in new games, each from its own seed, until done(outcome) holds, at most
    // kPlays times; whether it came to hold.
    bool Plays(const Row& row, const std::function<bool(const Outcome&)>& done) {
        for (int play = 0; play < kPlays; ++play) {
            if (play > 0) {
                // A new start of the game for the next try.
                TearDown();
                SetUp();
            }
            const Outcome out =
                PlayOnce(row, static_cast<uint32_t>(row.area * 100 + row.stage + 1000 * play));
            if (::testing::Test::HasFatalFailure()) return false;
            if (done(out)) return true;
        }
        return false;
    }

    // A new game up to the world map, the squad equipped, the stage started as the stage run
    // option starts it, and the mission played from the landing until the commander comes, the
    // time runs out or the drone's blast ends it.
    Outcome PlayOnce(const Row& row, uint32_t seed) {
        Outcome out;
        gm = StartToWorldMap();
        if (!gm) {
            ADD_FAILURE() << "no game";
            return out;
        }
        gm->skipPictureHints = true;
        pd = gm->playerData.get();
        Equip(KitFor(row));
        engine::Random::Seed(seed);
        gm->startLevelRequest = std::pair{row.area - 1, row.stage - 1};
        StepUntil([this] { return gm->showPlayfield && !gm->isLoading; }, 5000);
        pf = gm->playfieldManager.Get();
        am = gm->alienManager.Get();
        sq = pf ? pf->squad.Get() : nullptr;
        if (!pf || !am || !sq || !pd->currentLevelData) {
            ADD_FAILURE() << "the mission did not load";
            return out;
        }
        EXPECT_EQ(pd->currentLevelData->commanderMissionType, row.type);
        EXPECT_TRUE(pd->currentLevelCommanderAvailable);
        StepUntil([this] { return !sq->droneTransportEnterMode; }, 1200);
        stuckCheck = asideFor = 0;
        for (int frame = 0; pd->currentLevelTimer > 0 && am->bossCommanderSpawned == 0 && !sq->droneBlast;
             frame += 2) {
            Orders o = Decide(row.type);
            Unstick(o);
            Play(o, frame);
        }
        out.progress = pd->currentCommanderMissionProgress;
        out.target = pd->currentLevelData->commanderTargetValue;
        out.commanders = am->bossCommanderSpawned;
        out.timeLeft = pd->currentLevelTimer;
        out.ended = sq->droneBlast;
        return out;
    }

    // Fights the commander until he falls, then plays on until the mission's end and the world
    // map's result screen, whose continue button books the rewards; false when the commander
    // outlived the mission.
    bool BeatTheCommanderAndCollect() {
        int frame = 0;
        for (; pd->currentLevelTimer > 0 && !pd->currentLevelCommanderDefeated && !sq->droneBlast;
             frame += 2) {
            Orders o;
            Hunt(o, [](const AlienData& ad) { return ad.IsCommander(); });
            Unstick(o);
            Play(o, frame);
        }
        if (!pd->currentLevelCommanderDefeated) return false;
        // The squad lives until the drone's blast; the playfield goes with the loading after it.
        for (; !sq->droneBlast && frame < 60 * 400; frame += 2) {
            Orders o;
            Hunt(o, Enemy);
            Play(o, frame);
        }
        StepUntil([this] { return gm->showLevelResultScreen; }, 60 * 30);
        for (int i = 0; i < 120; ++i) Step();
        const auto* screen = gm->levelResultScreen.IsValid()
                                 ? gm->levelResultScreen->GetComponent<LevelResultScreen>()
                                 : nullptr;
        if (!screen) return ADD_FAILURE() << "no result screen", false;
        const engine::SceneObject* button = screen->continueButton.Get();
        const auto* db = button ? button->GetComponent<DefaultButton>() : nullptr;
        for (const auto& il : InputControlManager::instance->inputListener)
            if (db && il.inputControlElement == db) {
                Tap(il.x + il.width / 2, il.y + il.height / 2);
                break;
            }
        StepUntil([this] { return !gm->showLevelResultScreen; }, 600);
        return true;
    }

    // Two frames of the orders: the keys go down in the first and up in the second, the squad is
    // steered in both.
    void Play(const Orders& o, int frame) {
        const auto steer = [&] {
            if (!o.walk) return;
            const float s = sq->currentMaxSpeed * kDt;
            sq->Move(o.dx * s, o.dy * s, 100);
        };
        const bool press = frame % 6 == 0;
        Step(kDt, [&] {
            engine::Input& in = engine::Input::Get();
            if (o.select >= 0)
                in.KeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::ALPHA1) + o.select));
            if (press && o.attack) in.KeyDown(engine::Key::SPACE);
            if (press && o.special && (o.specialOften || frame % 60 == 0)) in.KeyDown(engine::Key::W);
            if (o.ulti) in.KeyDown(engine::Key::E);
            steer();
        });
        Step(kDt, [&] {
            engine::Input& in = engine::Input::Get();
            for (const engine::Key k : {engine::Key::SPACE, engine::Key::W, engine::Key::E,
                                        engine::Key::ALPHA1, engine::Key::ALPHA2, engine::Key::ALPHA3})
                in.KeyUp(k);
            steer();
        });
    }
};

class CommanderMissionTest : public MissionPlayTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CommanderMissionTest, TheMissionIsReachedInPlayAndTheCommanderComesByHimself) {
    std::string plays;
    const bool won = Plays(GetParam(), [&](const Outcome& out) {
        plays += " [" + std::to_string(out.progress) + "/" + std::to_string(out.target) + ", " +
                 std::to_string(out.commanders) + " commander, " + std::to_string(out.timeLeft) + " s left" +
                 (out.ended ? ", ended by the drone's blast" : "") + "]";
        return out.Won();
    });
    EXPECT_TRUE(won) << "no play of " << kPlays << " won the commander mission:" << plays;
}

INSTANTIATE_TEST_SUITE_P(LevelTable, CommanderMissionTest, ::testing::ValuesIn(kRows), Name);

// The third star of a score-bar stage, earned in play: the score fills the bar, the commander
// comes, the third star waits for him, and once he is beaten the mission books three stars and
// his recipe.
TEST_F(MissionPlayTest, AScoreBarStageGivesItsThirdStarOnceItsCommanderIsBeaten) {
    const bool won = Plays(Row{CMT::FILL_SCORE_BAR, 1, 15}, [this](const Outcome& out) {
        if (!out.Won()) return false;
        const int third = pd->currentLevelStarScore[2];
        EXPECT_GE(pd->currentLevelScore * 1000, third * 995) << "the bar is full";
        EXPECT_EQ(pd->GetStarValue(std::max(pd->currentLevelScore, third)), 2)
            << "the third star waits for the commander";
        return BeatTheCommanderAndCollect();
    });
    ASSERT_TRUE(won) << "no play of " << kPlays << " beat the commander within the mission";
    const LevelProgressManager::LevelStage* stage = gm->levelProgressManager->GetLevelStage(0, 14);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->starsCollected, 3);
    EXPECT_TRUE(gm->levelProgressManager->HasSpecialRewardCollected(0, 14));
    EXPECT_TRUE(gm->recipeManager->GetRecipeByID(2)->IsCollected()) << "the commander's recipe";
}

}  // namespace
