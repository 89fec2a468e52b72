// The objects that share the alien machinery besides the pool draws: the special container of
// alert stages, the targets of destroy missions, the map's destructible props, eggs and the fish
// that hatch from them, the crew of a downed UFO and the training dummies of the combat tutorial;
// and the drone's two blasts.

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/Decoration.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using mission::Game;
using mission::Player;
using mission::Playfield;
using mission::Shake;

using Kind = AlienData::AlienKind;
using DT = Decoration::DecorationType;
using CMT = LevelDataManager::LevelData::CommanderMissionType;
using Quest = TutorialData::TutorialQuest;

constexpr float kPi = 3.14159265f;
// The drill's dummy search gives up after this many candidates and takes the last one.
constexpr int kDummySearchTries = 200;

// The destroy missions: the target kind placed and the collider made at its foot.
struct DestroyRow {
    // Each mission has a single row here, and a mission without one places no targets.
    CMT mission;
    Kind kind;
    DT collider;
};
constexpr DestroyRow kDestroyTargets[] = {
    {CMT::DESTROY_RADIO_STATION, Kind::MISSION_RADIO_STATION, DT::DESTRUCTED_RADIO},
    {CMT::DESTROY_ALIEN_MONUMENT, Kind::MISSION_ALIEN_MONUMENT, DT::DESTRUCTED_STATUE},
    {CMT::DESTROY_FLIGHT_CONSOLES, Kind::MISSION_FLIGHT_CONSOLE, DT::DESTRUCTED_PC},
    {CMT::DESTROY_ENERGY_CELLS, Kind::MISSION_ENERGY_CELL, DT::DESTRUCTED_ENERGY},
    {CMT::DESTROY_TOXIC_CONTAINERS, Kind::MISSION_TOXIC_CONTAINER, DT::DESTRUCTED_CONVERTER},
    {CMT::DESTROY_HUMAN_SLAVERY_PODS, Kind::MISSION_HUMAN_SLAVERY_POD, DT::DESTRUCTED_SLAVERY_POD},
};

// The destructible props: the decoration type of the map marker, the prop's kind, and whether
// its collider goes with it.
struct PropRow {
    DT decoration;
    // When set, SpawnDestructables stores a reference to the collider in the prop; otherwise the
    // collider is created but the prop holds no link to it.
    Kind kind;
    bool bound;
};
constexpr PropRow kProps[] = {
    {DT::BARREL_1, Kind::DESTRUCTABLE_BARREL_1, true},
    {DT::BARREL_2, Kind::DESTRUCTABLE_BARREL_2, true},
    {DT::CART_1, Kind::DESTRUCTABLE_CART_1, false},
    {DT::SCARECROW_1, Kind::DESTRUCTABLE_SCARECROW, false},
    {DT::TRACTOR_1, Kind::DESTRUCTABLE_TRACTOR, false},
    {DT::BOAT_1, Kind::DESTRUCTABLE_BOAT, false},
    {DT::CRATE_1, Kind::DESTRUCTABLE_BOX_1, true},
    {DT::CRATE_2, Kind::DESTRUCTABLE_BOX_2, true},
    {DT::MINE_CAR_1, Kind::DESTRUCTABLE_MINECAR, false},
    {DT::RAIL_WAGON_1, Kind::DESTRUCTABLE_RAIL_WAGON, false},
    {DT::SUN_UMBREALLA_1, Kind::DESTRUCTABLE_UMBRELLA, false},
    {DT::GOODS_1, Kind::DESTRUCTABLE_GOODS_1, false},
    {DT::MARKET_CART_1, Kind::DESTRUCTABLE_MARKET_CART_1, false},
    {DT::MARKET_CART_2, Kind::DESTRUCTABLE_MARKET_CART_2, false},
    {DT::UFO_RADIO_1, Kind::DESTRUCTABLE_RADIO_STATION, false},
    {DT::ALIENTRASH_3, Kind::DESTRUCTABLE_ALIEN_TRASH, false},
    {DT::ALIEN_BOX_1, Kind::DESTRUCTABLE_ALIEN_BOX_1, true},
    {DT::ALIEN_BOX_2, Kind::DESTRUCTABLE_ALIEN_BOX_2, true},
};

// The fixed drill points of the drill quests, as (x, y) offsets from the area corner, in the
// order they are tried.
struct DrillRow {
    Quest quest;
    // The length must be even, because SetDummySpawn makes one flag per pair and SpawnDummy reads
    // the elements 2 * point and 2 * point + 1.
    std::vector<float> points;
};
const std::vector<DrillRow>& DrillTable() {
    // Built on the first call and kept from then on, so the returned reference stays valid for the
    // callers.
    static const std::vector<DrillRow> rows = {
        {Quest::TUTORIAL_QUEST_DAUGHTER_NORMAL, {200, 0, 350, 0, 500, 0}},
        {Quest::TUTORIAL_QUEST_DAUGHTER_SPECIAL, {760, 50, 800, 0, 840, 50, 160, 50, 200, 0, 240, 50}},
        {Quest::TUTORIAL_QUEST_MOM_NORMAL, {600, 0, 675, 150, 750, 300}},
        {Quest::TUTORIAL_QUEST_MOM_SPECIAL, {350, 350, 300, 150, 450, 350, 200, 100}},
        {Quest::TUTORIAL_QUEST_DAD_NORMAL, {50, 400, 0, 250, 50, 50, 600, 400, 650, 250, 600, 100}},
        {Quest::TUTORIAL_QUEST_DAD_SPECIAL, {650, 200, 0, 250, 550, 150, 650, 300}},
    };
    return rows;
}

}  // namespace

// --- rules ---

std::vector<float> AlienManager::DrillPoints(TutorialData::TutorialQuest q) {
    for (const DrillRow& row : DrillTable())
        if (row.quest == q) return row.points;
    // An empty list is a valid answer: SpawnDummy then draws random points inside the drill area
    // from its first try.
    return {};
}

// Map markers carry their decoration type as a float in z. Rounding to the nearest integer keeps a
// value such as 6.9999 at 7, where a plain cast would cut it to 6 and select another decoration.
int AlienManager::MarkerType(float z) { return static_cast<int>(std::nearbyint(z)); }

std::pair<AlienData::AlienKind, bool> AlienManager::PropOf(int decorationType) {
    for (const PropRow& row : kProps)
        if (static_cast<int>(row.decoration) == decorationType) return {row.kind, row.bound};
    // A decoration without a row yields NONE, which SpawnDestructables takes as the sign to leave
    // that marker alone.
    return {Kind::NONE, false};
}

// --- placing ---

Alien* AlienManager::Place(Kind k, float px, float py, int level) {
    AlienData ad;
    const PlayerData* pd = Player();
    // A negative level stands for the player's current playfield level, or 0 when there is no
    // player. An explicit level of 0 is used as given.
    ad.Create(k, level >= 0 ? level : pd ? pd->currentPlayfieldLevel : 0, px, py);
    Alien* view = CreateAlien(ad);
    AddAlien(view);
    return view;
}

// Tries up to nine random angles on an ellipse around the squad and places a container at the
// first candidate that passes all checks. If all nine fail, nothing is placed and the counter
// stays unchanged.
void AlienManager::SpawnSpecialMissionContainer() {
    PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    if (!pf || !sq) return;
    for (int i = 0; i < 9; ++i) {
        const float a = RandomRange::Real(0, 2 * kPi);
        // The ellipse reaches 400 sideways and 275 up and down. An angle of 0 gives the point 275
        // above the squad in terms of smaller y, and a quarter turn gives the point 400 towards
        // larger x.
        const float px = sq->x + 400 * std::sin(a), py = sq->y - 275 * std::cos(a);
        // Candidates keep a margin of 128 to the map border, so on a map 1000 wide x must lie
        // between 128 and 872, both ends excluded.
        if (!(px > 128 && px < pf->totalWidth - 128 && py > 128 && py < pf->totalHeight - 128)) continue;
        if (pf->CheckCollision(px, py)) continue;
        bool near = false;
        for (const engine::Ref<Alien>& ref : alienList) {
            const Alien* o = ref.Get();
            if (!o || o->alienData.kind != Kind::SPECIAL_MISSION_CONTAINER) continue;
            const float dx = o->alienData.x - px, dy = o->alienData.y - py;
            // Squared distances avoid a square root. An existing container 90 and 120 away on the
            // two axes gives 22500, exactly the limit, and so does not block the candidate.
            if (dx * dx + dy * dy < 150 * 150) {
                near = true;
                break;
            }
        }
        if (near) continue;
        AlienData ad;
        const PlayerData* pd = Player();
        ad.Create(Kind::SPECIAL_MISSION_CONTAINER, pd ? pd->currentPlayfieldLevel : 0, px, py);
        ad.SetGrowth(0.1f, 1, 2.5f);
        AddAlien(CreateAlien(ad));
        // Counted only after a container has been added, so failed searches do not use up the
        // count.
        specialContainerSpawned += 1;
        return;
    }
}

// Places the targets of a destroy mission on randomly drawn mission markers, each with its
// collider. It does nothing for other missions, in the arena stage, for a target value of zero or
// less, or once the stage's special reward has been collected.
void AlienManager::SpawnMissionObjects() {
    PlayfieldManager* pf = Playfield();
    const PlayerData* pd = Player();
    if (!pf || !pd || !currentLevel || currentLevel->commanderTargetValue <= 0) return;
    const DestroyRow* row = nullptr;
    for (const DestroyRow& r : kDestroyTargets)
        if (r.mission == currentLevel->commanderMissionType) row = &r;
    if (!row || pd->currentLevelStage == LevelDataManager::ARENA_STAGE) return;
    const GameManager* gm = Game();
    const LevelProgressManager* lpm = gm ? gm->levelProgressManager.get() : nullptr;
    const LevelProgressManager::LevelStage* stage =
        lpm ? lpm->GetLevelStage(pd->currentLevelArea, pd->currentLevelStage) : nullptr;
    // A stage that cannot be looked up does not stop the placing; only a known stage with its
    // reward collected does.
    if (stage && stage->specialRewardCollected) return;
    // Kept as a copy, because the loop may lower the level's own value while the log message still
    // needs the original number.
    const int target = currentLevel->commanderTargetValue;
    int placed = 0;
    for (; placed < target; ++placed) {
        if (pf->missionMarkerList.empty()) {
            // The mission asks only for what could be placed, so that it can still be won.
            engine::Log::Error("Destroy mission : " + std::to_string(placed) + " of " +
                               std::to_string(target) +
                               " targets placed, the map has too few mission markers");
            // With a target of 5 and 3 markers, the fourth pass finds the list empty while placed
            // is 3, and the goal drops to 3. Without markers the goal becomes 0.
            currentLevel->commanderTargetValue = placed;
            break;
        }
        // The list is known not to be empty here, so there is an index to draw.
        const int pick = RandomRange::Below(0, static_cast<int>(pf->missionMarkerList.size()));
        // Copied before the erase, which would invalidate a reference into the vector. Removing
        // the marker keeps two targets from sharing one spot, and it also uses up the playfield's
        // own list.
        const engine::Vec2 marker = pf->missionMarkerList[static_cast<size_t>(pick)];
        pf->missionMarkerList.erase(pf->missionMarkerList.begin() + pick);
        if (Alien* view = Place(row->kind, marker.x, marker.y))
            pf->CreateDecorationCollider(row->collider, marker.x, marker.y - view->visualOffsetY);
    }
}

// Turns the playfield's prop markers into aliens with colliders. The markers stay in the list, so
// another call on the same playfield would place a second set on top of the first.
void AlienManager::SpawnDestructables() {
    PlayfieldManager* pf = Playfield();
    if (!pf) return;
    for (const engine::Vec3 m : pf->destructableMarkerList) {
        const int type = MarkerType(m.z);
        const auto [kind, bound] = PropOf(type);
        if (kind == Kind::NONE) continue;
        Alien* view = Place(kind, m.x, m.y);
        if (!view) continue;
        DecorationCollider* dc =
            pf->CreateDecorationCollider(static_cast<DT>(type), m.x, m.y - view->visualOffsetY);
        // The flag is set only together with a real collider, so a prop marked as connected has
        // received a reference.
        if (bound && dc) {
            view->hasConnectedCollider = true;
            view->connectedCollider = engine::Ref<DecorationCollider>(dc);
        }
    }
}

// --- eggs, hatchlings and crews ---

bool AlienManager::MaySpawnEgg() const {
    // Eggs may push the population past the level's maximum by the tolerance, but not to the full
    // sum: the comparison is strict. Without a level the maximum counts as 0.
    const int n = currentLevel ? currentLevel->maxAmount : 0;
    return currentPopulation < n + ALLOW_EGGS_PRODUCTION_TOLLERANCY;
}

// Lays an egg of the kind that SpawnFromEgg later turns back into the parent's kind: FISHY_1 lays
// EGG_1, and other parents lay EGG_2, which hatches as FISHY_RANGED_1. The two mappings must be
// changed together.
void AlienManager::CreateAndAddEgg(const AlienData& parent) {
    AlienData ad;
    ad.Create(parent.kind == Kind::FISHY_1 ? Kind::EGG_1 : Kind::EGG_2, parent.level, parent.x,
              parent.y + 16);
    ad.SetGrowth(0.45f, 1, 0.025f);
    Alien* view = CreateAlien(ad);
    if (view) {
        // The idle base is the parent's own position, not the egg's, which lies 16 further along
        // y.
        view->alienData.SetIdleBase(parent.x, parent.y, true);
        AddAlien(view);
    }
    // The pool is charged for the parent's kind when the egg is laid. SpawnFromEgg takes nothing
    // from the pool, so a hatchling is not charged twice.
    TakeFromPool(parent.kind, 1);
}

// Hatches the fish at the egg's level, 24 further along y than the egg, with the egg's position as
// its idle base. EGG_1 gives FISHY_1 and other kinds give FISHY_RANGED_1.
void AlienManager::SpawnFromEgg(const AlienData& parent) {
    AlienData ad;
    ad.Create(parent.kind == Kind::EGG_1 ? Kind::FISHY_1 : Kind::FISHY_RANGED_1, parent.level, parent.x,
              parent.y + 24);
    ad.SetGrowth(0.5f, 1, 0.075f);
    if (Alien* view = CreateAlien(ad)) {
        view->alienData.SetIdleBase(parent.x, parent.y, true);
        AddAlien(view);
    }
}

void AlienManager::SpawnFromUfo(const AlienData& parent) {
    AlienData ad;
    ad.Create(Kind::SUB_COMMANDER_UFO_1, parent.level, parent.x, parent.y);
    // A shrunken UFO releases a shrunken commander, at half its own maximum size and with a fresh
    // duration of 3 instead of the UFO's remaining time. This has to precede CreateAlien, which
    // receives the data.
    if (parent.isShrinked) {
        ad.isShrinked = true;
        ad.currentSize = ad.maxSize * 0.5f;
        ad.shrinkDuration = 3;
    }
    if (Alien* view = CreateAlien(ad)) {
        view->alienData.SetIdleBase(parent.x, parent.y, true);
        AddAlien(view);
    }
}

// --- the training-dummy drill ---

void AlienManager::SetDummySpawn(float px, float py, float w, float h, HeroData::HeroID id, int amount,
                                 int maxAmount, bool special, TutorialData::TutorialQuest condition) {
    // Starts a drill afresh: earlier points, used flags and the kill count are dropped before the
    // new quest's settings are stored. SpawnDummy and OnDummyKilled work from these fields, so
    // this must run before them.
    combatTutorialSpawnsArray.clear();
    combatTutorialSpawnsUsedArray.clear();
    combatTutorialSpawnsUsedCount = 0;
    combatTutorialTargetCount = amount;
    combatTutorialCurrentCount = 0;
    combatTutorialMaxConcurrentDummyCount = maxAmount;
    combatTutorialSpecialPowerRequired = special;
    combatTutorialTriggerCondition = condition;
    combatTutorialHeroSelect = id;
    combatTutorialAreaX = px;
    combatTutorialAreaY = py;
    combatTutorialAreaWidth = w;
    combatTutorialAreaHeight = h;
    combatTutorialSpawnsArray = DrillPoints(condition);
    // One flag per point, not per number: the 12 numbers of the daughter's special quest make 6
    // flags.
    combatTutorialSpawnsUsedArray.assign(combatTutorialSpawnsArray.size() / 2, false);
}

// Tries the quest's fixed points in table order, then random points in the area, and places a
// training dummy at the first free one.
void AlienManager::SpawnDummy() {
    const PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    const size_t points = combatTutorialSpawnsUsedArray.size();
    bool fixed = points > 0 && static_cast<size_t>(combatTutorialSpawnsUsedCount) < points;
    size_t point = 0;
    // Minimum distance to other aliens for random candidates. It drops by 5 after each blocked
    // try, fixed ones included, so a third try asks for 65.
    float clearance = 75;
    float px = combatTutorialAreaX, py = combatTutorialAreaY;
    // The search is capped for a drill area that lies wholly near the squad: then the last
    // candidate is taken.
    for (int tries = 0; tries < kDummySearchTries; ++tries) {
        if (fixed) {
            px = combatTutorialAreaX + combatTutorialSpawnsArray[2 * point];
            py = combatTutorialAreaY + combatTutorialSpawnsArray[2 * point + 1];
        } else {
            px = combatTutorialAreaX + RandomRange::Real(0, combatTutorialAreaWidth);
            py = combatTutorialAreaY + RandomRange::Real(0, combatTutorialAreaHeight);
        }
        bool blocked = false;
        if (sq) {
            const float dx = px - sq->x, dy = py - sq->y;
            // The distance of 150 to the squad holds for fixed and random candidates alike,
            // whereas nearby aliens are checked for random ones only.
            blocked = dx * dx + dy * dy < 150 * 150;
        }
        if (fixed && !blocked) blocked = combatTutorialSpawnsUsedArray[point];
        if (!fixed && !blocked)
            for (const engine::Ref<Alien>& ref : alienList) {
                const Alien* o = ref.Get();
                if (!o) continue;
                const float dx = o->alienData.x - px, dy = o->alienData.y - py;
                if (dx * dx + dy * dy < clearance * clearance) {
                    blocked = true;
                    break;
                }
            }
        clearance -= 5;
        if (!blocked) {
            // Marks the point so that later calls in the same drill pass over it.
            if (fixed) combatTutorialSpawnsUsedArray[point] = true;
            break;
        }
        if (tries == kDummySearchTries - 1)
            engine::Log::Info("Dummy position not found, last candidate used");
        // After the last fixed point the search turns random. If all six points of the dad's
        // normal quest are blocked, the first random try starts with a clearance of 45.
        if (fixed && ++point >= points) fixed = false;
    }
    const bool big = combatTutorialTriggerCondition == Quest::TUTORIAL_QUEST_MOM_SPECIAL ||
                     combatTutorialTriggerCondition == Quest::TUTORIAL_QUEST_DAD_SPECIAL;
    AlienData ad;
    ad.Create(big ? Kind::DUMMY_BIG : Kind::DUMMY_SMALL, 1, px, py);
    ad.SetGrowth(0.1f, 1, 2.5f);
    AddAlien(CreateAlien(ad));
    combatTutorialDummysCount += 1;
    combatTutorialDummysAvailable += 1;
}

// Credits a kill only if the drill's hero dealt more than half of the damage of the first three
// dealers. With 60, 30 and 10 the first hero gets it; with exactly 50 of 100 nobody does.
void AlienManager::OnDummyKilled(const AlienData& ad) {
    const auto hero = static_cast<size_t>(combatTutorialHeroSelect);
    const float total = ad.damageDealer[0] + ad.damageDealer[1] + ad.damageDealer[2];
    if (hero < ad.damageDealer.size() && ad.damageDealer[hero] > 0.5f * total) {
        combatTutorialCurrentCount += 1;
        const GameManager* gm = Game();
        if (gm && gm->tutorialManager) gm->tutorialManager->AddQuestProgress(1);
        // For DAD the special power becomes a requirement from the second credited kill on, even
        // if SetDummySpawn started the drill without it.
        if (combatTutorialCurrentCount >= 2 && combatTutorialHeroSelect == HeroData::HeroID::DAD)
            combatTutorialSpecialPowerRequired = true;
    }
    // The dummy is gone whoever killed it, so this runs outside the credit check and balances the
    // increment in SpawnDummy.
    combatTutorialDummysAvailable -= 1;
}

// --- the drone's blasts ---

bool AlienManager::DroneBlast(float blastDistance) {
    PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    const float sx = sq ? sq->x : 0, sy = sq ? sq->y : 0;
    for (const engine::Ref<Alien>& ref : alienList) {
        Alien* a = ref.Get();
        if (!a) continue;
        AlienData& ad = a->alienData;
        const float dx = ad.x - sx, dy = ad.y - sy;
        const float d2 = dx * dx + dy * dy;
        // The push weakens with distance but does not fade to nothing at the rim: for a blast
        // distance of 300 it is 1100 at the centre and nears 500 at the edge.
        if (d2 < blastDistance * blastDistance)
            ad.SetKnockBack(sx, sy, (blastDistance + 250 - std::sqrt(d2)) * 2, 0.3f, true);
        // Applies to aliens at any distance, so those beyond the push lose their attraction to the
        // squad as well.
        ad.squadAttracted = false;
        ad.squadAttractionRangeReached = false;
    }
    Shake(0.5f, 10);
    return true;
}

// Deals no damage in this method itself: the damage value goes to the DRONE_NUKE projectile. What
// happens here directly is the sound, the shake and the aliens' loss of interest in the squad.
void AlienManager::DroneDamageBlast(float damage) {
    PlayfieldManager* pf = Playfield();
    const GameManager* gm = Game();
    // A missing squad or projectile manager skips just the projectile; the steps below still run.
    if (const Squad* sq = pf ? pf->squad.Get() : nullptr)
        if (ProjectileManager* pm = gm ? gm->projectileManager.Get() : nullptr)
            pm->Create(ProjectileTypes::ProjectileType::DRONE_NUKE, *sq, damage);
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr)
        sm->PlaySFX(SoundManager::SFX::ULTI_SHOCK_WAVE);
    Shake(0.75f, 15);
    for (const engine::Ref<Alien>& ref : alienList) {
        Alien* a = ref.Get();
        if (!a) continue;
        AlienData& ad = a->alienData;
        ad.squadAttracted = false;
        ad.squadAttractionRangeReached = false;
        // Aliens still growing get no fleeing time, though their attraction has been cleared like
        // the others'.
        if (!ad.isGrowing) ad.fleeingTime = 5;
    }
}
