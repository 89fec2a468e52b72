/*
 * Runs a mission's alien population from frame to frame. Init comes first, because
 * SetSubCommanderSpawn and FillPool read the level and the counters it sets. Update then ties the
 * rest together: a pool draw passes through DrawFromPool and DrawGroup to SpawnAlien, which builds
 * each view with CreateAlien, lists it with AddAlien and charges the group to the pool. RemoveAt
 * undoes the counting when an alien is finished. The population and score counters shared by these
 * steps decide when the next arrival is due.
 */
#include "combat/units/AlienManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialManager.h"

namespace {

using mission::Game;
using mission::Play;
using mission::Player;
using mission::Playfield;

using Kind = AlienData::AlienKind;
using StyleMod = LevelDataManager::StyleMod;
using SFX = SoundManager::SFX;

void Alert(HUDManager::AlertInfo ai) {
    const GameManager* gm = Game();
    if (HUDManager* hud = gm ? gm->hudManager.Get() : nullptr) hud->SetAlert(ai);
}

// False when there is no game manager or tutorial manager, so a missing manager reads as normal
// play.
bool CombatTutorialRunning() {
    const GameManager* gm = Game();
    return gm && gm->tutorialManager && gm->tutorialManager->IsCombatTutorialRunning();
}

bool TutorialRunning() {
    const GameManager* gm = Game();
    return gm && gm->tutorialManager && gm->tutorialManager->HasTutorialRunning();
}

bool IsFleshKind(Kind k) { return k == Kind::FLESHY_1 || k == Kind::FLESHY_2; }
bool IsVeggyKind(Kind k) { return k == Kind::VEGGY_1 || k == Kind::VEGGY_2 || k == Kind::VEGGY_3; }

}  // namespace

// --- rules ---

int AlienManager::ShareFloor(int rate, int first, int second) {
    // The floor is 0 when the second variant holds exactly its percentage, and the callers' test
    // "roll below rate" then has its plain odds. A surplus of the second variant raises the floor
    // and a shortage lowers it, which pulls the mix back to the target. With rate 33, 30 first and
    // 10 second spawns it is 670 / 25 - 990 / 25 = 26 - 39 = -13, so more of the roll's range lies
    // below 33.
    return (100 - rate) * second / 25 - rate * first / 25;
}

// The factor keeps the last scheduled arrival below the third-star score. For a score of 8000, one
// arrival comes at 4000, two are 6000 / 2 = 3000 apart, and four are 7000 / 4 = 1750 apart, with
// the fourth at 7000.
int AlienManager::SubcommanderStep(int thirdStarScore, int m) {
    if (m <= 0) return 0;
    const float f = m == 1 ? 0.5f : m == 2 ? 0.75f : m == 3 ? 0.825f : 0.875f;
    return static_cast<int>(std::floor(f * static_cast<float>(thirdStarScore))) / m;
}

// --- life cycle ---

void AlienManager::Init() {
    // Clearing the list only drops the references. Destroying the alien objects is the work of
    // Dispose, which has to run while they are still listed.
    alienList.clear();
    const PlayerData* pd = Player();
    currentLevel = pd ? pd->currentLevelData : nullptr;
    enemyPool.clear();
    enemyPoolSize = 0;
    steadyCounter = 0;
    spawnNextTimer = 0.1f;
    spawnCounter = 0;
    packleaderCountdown = PACKLEADER_MAX_INTERVAL;
    currentPopulation = 0;
    aliensKilled = ufoKilled = 0;
    ufoSpawned = subCommanderSpawned = bossCommanderSpawned = 0;
    nextSubcommander = Kind::NONE;
    // The int maximum together with kind NONE keeps the schedule silent until SetSubCommanderSpawn
    // fills it in.
    nextSubcommanderTriggerScore = std::numeric_limits<int>::max();
}

void AlienManager::SetSubCommanderSpawn() {
    subCommanderMaxSpawn = currentLevel ? currentLevel->simpleCommanderCount : 0;
    ufoMaxSpawn = currentLevel ? currentLevel->ufoCommanderCount : 0;
    // Kind and score are set as a pair from the same counters. Without a level both maximums are
    // 0, which gives NONE and a score of int maximum.
    nextSubcommander = RollNextSubcommander();
    nextSubcommanderTriggerScore = GetNextSubcommanderTriggerScore();
    subCommanderDelay = SUBCOMMANDER_DELAY;
}

void AlienManager::FillPool() {
    if (!currentLevel) return;
    for (const auto& [kind, weight] : currentLevel->enemyPool) {
        auto it = std::find_if(enemyPool.begin(), enemyPool.end(),
                               [k = kind](const auto& e) { return e.first == k; });
        // A refill adds to what is left instead of replacing it, so an overdrawn kind carries its
        // debt over: -1 plus a level weight of 10 leaves 9. The pool size has to move with every
        // weight, because DrawFromPool rolls against it.
        if (it == enemyPool.end())
            enemyPool.emplace_back(kind, weight);
        else
            it->second += weight;
        enemyPoolSize += weight;
    }
}

void AlienManager::Dispose() {
    while (!alienList.empty()) {
        if (Alien* a = alienList.front().Get()) {
            a->Dispose();
            a->Object().Destroy();
        }
        alienList.erase(alienList.begin());
    }
}

// --- queries ---

bool AlienManager::HasCommanderLoot() const {
    const PlayerData* pd = Player();
    return pd && HasCommanderLoot(*pd);
}

bool AlienManager::HasCommanderLoot(const PlayerData& pd) {
    return pd.currentLevelCommanderAvailable || pd.currentLevelHasArenaCommander;
}

bool AlienManager::HasCommanderTriggerCondition() const {
    const PlayerData* pd = Player();
    if (!pd) return false;
    // An arena commander waits for its points to run down to 0, any other for the mission progress
    // to reach the level's target. Whether the mission has a commander at all is not tested here,
    // so Update asks HasCommanderLoot first.
    if (pd->currentLevelHasArenaCommander) return pd->currentArenaCommanderPointsLeft <= 0;
    const LevelDataManager::LevelData* level = currentLevel ? currentLevel : pd->currentLevelData;
    return level && pd->currentCommanderMissionProgress >= level->commanderTargetValue;
}

std::string AlienManager::GetCurrentCommanderMissionString() const {
    const PlayerData* pd = Player();
    const LevelDataManager::LevelData* level = currentLevel ? currentLevel
                                               : pd         ? pd->currentLevelData
                                                            : nullptr;
    if (!pd || !level || !HasCommanderLoot(*pd)) return "";
    // The finished state is tested before the arena and mission texts, so it replaces either of
    // them once the condition holds.
    if (HasCommanderTriggerCondition()) return "COMMANDER_MISSION_FINISH";
    if (pd->currentLevelHasArenaCommander) return "ARENA_COMMANDER_MISSION";
    return "COMMANDER_MISSION_" + std::to_string(static_cast<int>(level->commanderMissionType));
}

// --- the frame ---

void AlienManager::Update(float dt) {
    const int n = currentLevel ? currentLevel->maxAmount : 0;
    PlayfieldManager* pf = Playfield();
    Squad* sq = pf ? pf->squad.Get() : nullptr;
    PlayerData* pd = Player();

    int living = 0, hunting = 0;
    for (const engine::Ref<Alien>& ref : alienList) {
        Alien* a = ref.Get();
        if (!a) continue;
        AlienData& ad = a->alienData;
        // The old position has to be saved before the update loop further down moves the aliens.
        ad.prevX = ad.x;
        ad.prevY = ad.y;
        if (!ad.isDead && !ad.IsDestructable()) living += 1;
        if (ad.squadAttracted) hunting += 1;
    }
    const float aggro = currentLevel ? currentLevel->startAggroRate : 0;
    // At most one alien is converted per frame. With an aggro rate of 0.5 and 20 living aliens the
    // limit is 0.5 x 20 x 0.55 = 5.5, so conversions go on while 5 or fewer are hunting. The
    // random index runs over list positions, so it can land on a dead, growing or already hunting
    // alien; then nobody is converted and the next frame tries again.
    if (living >= 5 &&
        aggro * static_cast<float>(living) * AGGRO_CONVERT_LIMIT > static_cast<float>(hunting)) {
        const auto pick = static_cast<size_t>(RandomRange::Below(0, living));
        if (Alien* a = pick < alienList.size() ? alienList[pick].Get() : nullptr) {
            AlienData& ad = a->alienData;
            if (!ad.isGrowing && !ad.isDead && !ad.squadAttracted && !ad.IsDestructable()) {
                ad.squadAttracted = true;
                ad.squadAttractionCheckTimerCurrent = ad.squadAttractionImmunityTimer * 5;
            }
        }
    }

    // Scaling dt here, before its first use, makes the freeze act on the spawn timer, the
    // sub-commander delay, the aliens and the enemy arrow alike.
    if (pf && pf->IsTimeFreeze()) dt *= PlayfieldManager::TIME_FREEZE_FACTOR;
    steadyCounter += 1;

    const bool combatTutorial = CombatTutorialRunning();
    const StyleMod style = currentLevel ? currentLevel->styleMod : StyleMod::NONE;
    bool timerRuns = combatTutorial;
    if (!combatTutorial && !(sq && sq->droneTransportEnterMode) && !TutorialRunning() &&
        currentPopulation < n && pd && pd->currentLevelTimer > 0) {
        if (style != StyleMod::ALERT) {
            timerRuns = true;
        } else {
            // In an ALERT stage draws happen only while destroyed containers still owe aliens.
            // Each standing container counts as 10 future aliens. With n = 30, 15 living, 10 owed
            // and one container standing, 15 + 10 + 10 = 35 is below 40, so another one is placed.
            timerRuns = specialContainerEnemySpawnRemaining > 0;
            if (living + specialContainerEnemySpawnRemaining +
                    10 * (specialContainerSpawned - specialContainerKilled) <
                n + 10)
                SpawnSpecialMissionContainer();
        }
    }
    if (timerRuns) spawnNextTimer -= dt;

    // The counter limits the commander to one arrival per Init. The 5 seconds added to the timer
    // hold back the next pool draw.
    if (bossCommanderSpawned == 0 && HasCommanderLoot() && HasCommanderTriggerCondition()) {
        SpawnAlien(Kind::COMMANDER_1, 1);
        spawnNextTimer += 5;
        bossCommanderSpawned += 1;
        spawnCounter += 1;
        Play(SFX::COMMANDER_CALL);
        Alert(HUDManager::AlertInfo::COMMANDER);
    }

    // Once the third-star score is reached, an arrival needs more than 5 seconds left on the level
    // timer. The delay is not reset when the condition lapses; it resumes where it stopped.
    if (pd && pd->currentLevelScore >= nextSubcommanderTriggerScore &&
        (pd->currentLevelScore < pd->currentLevelStarScore.at(2) || pd->currentLevelTimer > 5)) {
        subCommanderDelay -= dt;
        if (subCommanderDelay <= 0) {
            if (nextSubcommander == Kind::SUB_COMMANDER_1) {
                SpawnAlien(Kind::SUB_COMMANDER_1, 1);
                Play(SFX::SUBCOMMANDER_CALL);
                Alert(HUDManager::AlertInfo::SUB_COMMANDER);
                // The spawn counters have to rise before the next kind and score are worked out
                // below, since both are computed from them. The UFO branch needs no test of its
                // own, because kind NONE always goes with a score of int maximum.
                subCommanderSpawned += 1;
            } else {
                SpawnAlien(Kind::UFO_1, 1);
                Play(SFX::UFO_CALL);
                Alert(HUDManager::AlertInfo::UFO);
                ufoSpawned += 1;
            }
            nextSubcommander = RollNextSubcommander();
            nextSubcommanderTriggerScore = GetNextSubcommanderTriggerScore();
            spawnNextTimer += 2;
            spawnCounter += 1;
            subCommanderDelay = SUBCOMMANDER_DELAY;
        }
    }

    const bool arena = pd && pd->currentLevelStage >= LevelDataManager::ARENA_STAGE;
    // The interval is added to the timer rather than assigned, so a long frame makes up for its
    // missed draws. Every pass adds at least 0.25 seconds, even when nothing is spawned, and this
    // is what ends the loop. The population is not checked again between passes, so it can go past
    // n.
    while (spawnNextTimer <= 0) {
        if (combatTutorial) {
            if (combatTutorialDummysCount < combatTutorialTargetCount - combatTutorialCurrentCount &&
                combatTutorialDummysCount < combatTutorialMaxConcurrentDummyCount)
                SpawnDummy();
            spawnNextTimer += 0.3f;
            continue;
        }
        const Kind drawn = DrawFromPool();
        const auto [kind, count] = DrawGroup(drawn);
        if (count > 0) SpawnAlien(kind, count);
        spawnCounter += count;
        // An arena stage with the FLESHY style uses the general spacing: 0.5 seconds until n
        // aliens have been brought in, then 1.5.
        if (style == StyleMod::FLESHY && !arena)
            spawnNextTimer += 0.5f;
        else if (style == StyleMod::ALERT)
            spawnNextTimer += 0.25f;
        else
            spawnNextTimer += spawnCounter < n ? 0.5f : 1.5f;
    }

    // Dummies over the limit are ended by setting their hp to 0, and the list itself is left alone
    // until the removal loop. The dummy count falls only in RemoveAt, so this block can run again
    // while they are still dying; counting just those with hp left keeps it from ending more than
    // needed.
    if (combatTutorialDummysCount - combatTutorialMaxConcurrentDummyCount >= 1) {
        const auto alive = [](const AlienData& ad) {
            return ad.hp > 0 && !ad.removeMe && !ad.isDead && !ad.IsDestructable();
        };
        int count = 0;
        for (const engine::Ref<Alien>& ref : alienList)
            if (const Alien* a = ref.Get(); a && alive(a->alienData)) count += 1;
        for (const engine::Ref<Alien>& ref : alienList) {
            if (count <= combatTutorialMaxConcurrentDummyCount) break;
            if (Alien* a = ref.Get(); a && alive(a->alienData)) {
                a->alienData.hp = 0;
                count -= 1;
            }
        }
    }

    if (sq) sq->hasDummyAttackOpportunity = false;
    closestAlien = {};
    closestAlienDistance = closestAlienDistanceNoBonus = 1e8f;
    closestAlienBonusMultiplier = 1;

    const bool tutorial = TutorialRunning();
    // The loop goes by index and reads the size afresh on each pass, so aliens appended meanwhile
    // do not invalidate it. After a removal the next alien has moved into position i, which is why
    // i then stays put.
    for (size_t i = 0; i < alienList.size();) {
        Alien* a = alienList[i].Get();
        if (!a) {
            alienList.erase(alienList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        AlienData& ad = a->alienData;
        if (!ad.IsDestructable() && sq) {
            const float d2 = AlienData::Weighted(ad.x - sq->x, ad.y - sq->y);
            const float w = ad.IsCommander() ? 0.01f : ad.IsSubcommander() || ad.IsUfo() ? 0.1f : 1.0f;
            // The weights let important aliens win from farther away. A commander at a squared
            // distance of 1,000,000 counts as 10,000 and beats an ordinary alien at 40,000. The
            // stored distance stays unweighted, so the second branch can catch an alien that is
            // nearer and lost only by its weight.
            if (d2 * w < closestAlienDistance * closestAlienBonusMultiplier && ad.hp > 0) {
                closestAlien = engine::Ref<Alien>(a);
                closestAlienDistance = d2;
                closestAlienBonusMultiplier = w;
            } else if (d2 < closestAlienDistance && ad.hp > 0) {
                closestAlienDistanceNoBonus = d2;
            }
        }
        // While a tutorial runs, other aliens are not updated, but they can still be picked as
        // closest or removed.
        if (!tutorial || ad.IsDummy()) a->Update(dt);
        // Spreads the check over ten frames: at counter 23, list positions 3, 13, 23 and so on
        // take their turn.
        if (static_cast<int>(i % STEADY_COUNTER_INTERVAL) == steadyCounter % STEADY_COUNTER_INTERVAL)
            ad.CheckMissionObjects();
        if (ad.removeMe)
            RemoveAt(i);
        else
            ++i;
    }
    UpdateEnemyArrow(dt);
}

// Position i must hold a living reference, which Update makes sure of. The model is read for all
// the bookkeeping before its object is destroyed. The IsUncounted test mirrors the one in
// AddAlien; if the two differed, currentPopulation would drift and spawning would stop too early
// or too late.
void AlienManager::RemoveAt(size_t i) {
    Alien* a = alienList[i].Get();
    AlienData& ad = a->alienData;
    ad.RemoveMissionObjects();
    if (!ad.IsUncounted()) {
        aliensKilled += 1;
        currentPopulation -= 1;
    }
    if (ad.IsUfo()) ufoKilled += 1;
    if (ad.kind == Kind::SPECIAL_MISSION_CONTAINER) {
        specialContainerKilled += 1;
        specialContainerEnemySpawnRemaining += SPECIAL_CONTAINER_ENEMY_SPAWN;
    }
    if (ad.IsDummy()) {
        combatTutorialDummysCount -= 1;
        // Once the drill's target is met, a limit of 0 makes the surplus step in Update end the
        // dummies that are left.
        if (combatTutorialCurrentCount >= combatTutorialTargetCount) {
            if (PlayfieldManager* pf = Playfield()) pf->showControlElements = false;
            combatTutorialMaxConcurrentDummyCount = 0;
        }
    }
    a->Dispose();
    a->Object().Destroy();
    alienList.erase(alienList.begin() + static_cast<std::ptrdiff_t>(i));
}

void AlienManager::UpdateEnemyArrow(float dt) {
    const PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    Alien* shown = closestAlienDisplayed.Get();
    if (!shown) closestAlienDisplayed = {};
    // A shown target is kept for at least 5 seconds unless the checks at the end drop it, which
    // stops the arrow from flickering between aliens. A replacement must also have less than 0.75
    // of the old squared distance. The limits are squares: 360000 is 600 units and 562500 is 750.
    if (!shown || showClosestAlienTimer > 5) {
        Alien* closest = closestAlien.Get();
        if (closest && closest != shown && closestAlienDistance > 360000 &&
            (!shown || closestAlienDistance < 0.75f * closestAlienDisplayedDistance) &&
            closestAlienDistanceNoBonus > 562500) {
            closestAlienDisplayed = closestAlien;
            shown = closest;
            showClosestAlienTimer = 0;
        }
        if (!shown) return;
    }
    showClosestAlienTimer += dt;
    const AlienData& ad = shown->alienData;
    // Without a squad the distance is 0, which falls under the 700-unit limit below and ends the
    // display.
    closestAlienDisplayedDistance = sq ? AlienData::Weighted(ad.x - sq->x, ad.y - sq->y) : 0;
    if (closestAlienDisplayedDistance < 490000 || ad.hp <= 0 || closestAlienDistance < 302500 ||
        closestAlienDistanceNoBonus < 490000) {
        closestAlienDisplayed = {};
        closestAlienDistanceNoBonus = closestAlienDisplayedDistance = 1e8f;
        showClosestAlienTimer = 0;
    }
}

// --- pool draws and groups ---

AlienData::AlienKind AlienManager::DrawFromPool() {
    // The kinds lie end to end on a line as long as the pool size. With weights 10 and 5, a roll
    // of 12 falls in the second stretch, from 10 up to but not including 15. An empty pool yields
    // NONE, for which DrawGroup returns a count of 0.
    const float r = RandomRange::Real(0, enemyPoolSize);
    float s = 0;
    for (const auto& [kind, weight] : enemyPool) {
        if (s <= r && r < s + weight) return kind;
        s += weight;
    }
    return Kind::NONE;
}

// Besides choosing, this updates the mixing counters, so each call has to stand for one real draw.
// The counters add up aliens, not groups, and therefore the percentages hold for heads.
std::pair<AlienData::AlienKind, int> AlienManager::DrawGroup(Kind drawn) {
    const PlayfieldManager* pf = Playfield();
    const int area = pf ? pf->levelArea : 0;
    const StyleMod style = currentLevel ? currentLevel->styleMod : StyleMod::NONE;
    const bool fleshyStage = style == StyleMod::FLESHY;
    const auto share = [](int rate, int first, int second) {
        return RandomRange::Below(ShareFloor(rate, first, second), 100);
    };
    if (drawn == Kind::FLESHY_1) {
        const int count = fleshyStage ? RandomRange::Inclusive(1, 3) : RandomRange::Inclusive(3, 5);
        const int rate = currentLevel ? currentLevel->spawnRateFlesh2 : DEFAULT_FLESH2_SPAWN_RATE;
        const bool second = share(rate, fleshy1Spawned, fleshy2Spawned) < rate && area >= 6;
        (second ? fleshy2Spawned : fleshy1Spawned) += count;
        return {second ? Kind::FLESHY_2 : Kind::FLESHY_1, count};
    }
    if (drawn == Kind::FLESHY_RANGED_1) {
        int count = RandomRange::Inclusive(1, 3);
        // Turns rolls of 1, 2 and 3 into groups of 1, 1 and 2.
        if (fleshyStage && count > 1) count -= 1;
        return {drawn, count};
    }
    if (drawn == Kind::FISHY_1) {
        const int rate = currentLevel ? currentLevel->spawnRateRangedFish : DEFAULT_FISH_RANGED_SPAWN_RATE;
        // Without water tiles the ranged fish never come, whatever the roll says.
        if (share(rate, fishNormalSpawned, fishRangedSpawned) < rate && pf && pf->hasWaterTiles) {
            const int count = RandomRange::Inclusive(1, 3);
            fishRangedSpawned += count;
            return {Kind::FISHY_RANGED_1, count};
        }
        fishNormalSpawned += 3;
        return {Kind::FISHY_1, 3};
    }
    if (drawn == Kind::FISHY_EXPLODE_1) return {drawn, RandomRange::Inclusive(1, 3)};
    if (drawn == Kind::VEGGY_1) {
        const int count = RandomRange::Inclusive(2, 3);
        if (area >= 8) return {Kind::VEGGY_3, count};
        const int rate = currentLevel ? currentLevel->spawnRateVeggy2 : DEFAULT_VEGGY2_SPAWN_RATE;
        // The share is drawn in every area below the third kind, whether or not the area
        // already has the second one.
        const bool second = share(rate, veggy1Spawned, veggy2Spawned) < rate && area >= 5;
        (second ? veggy2Spawned : veggy1Spawned) += count;
        return {second ? Kind::VEGGY_2 : Kind::VEGGY_1, count};
    }
    // A kind with no rule of its own yields no aliens; Update skips the spawn but still sets the
    // time of the next draw.
    return {drawn, 0};
}

void AlienManager::TakeFromPool(Kind k, int amount) {
    auto it = std::find_if(enemyPool.begin(), enemyPool.end(), [k](const auto& e) { return e.first == k; });
    // A kind with no pool entry, such as a commander the level does not list, costs nothing.
    if (it == enemyPool.end()) return;
    it->second -= static_cast<float>(amount);
    enemyPoolSize -= static_cast<float>(amount);
    // One exhausted kind triggers a refill of all kinds, not just its own.
    if (it->second <= 0) FillPool();
}

// --- spawning ---

Alien* AlienManager::CreateAlien(const AlienData& ad) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::ALIEN);
    Alien* view = object ? object->GetComponent<Alien>() : nullptr;
    if (!view) {
        if (object) object->Destroy();
        return nullptr;
    }
    const PlayfieldManager* pf = Playfield();
    // The parent is set before the position, which is local to it. The view is not listed here;
    // the caller has to pass it to AddAlien.
    object->SetParent(pf ? pf->mapHolder.Get() : nullptr);
    view->Create(ad, this);
    object->transform.localPosition = {ad.x, ad.y, PlayfieldManager::GetObjectZOrder(ad)};
    object->transform.localScale = {1, 1, 1};
    return view;
}

void AlienManager::AddAlien(Alien* a) {
    if (!a) return;
    alienList.emplace_back(a);
    if (a->alienData.IsUncounted()) return;
    currentPopulation += 1;
    // Every counted alien pays off one owed alien, and a group may overpay: five arrivals with two
    // owed leave -3, and the next destroyed container brings that to 7.
    if (currentLevel && currentLevel->styleMod == StyleMod::ALERT) specialContainerEnemySpawnRemaining -= 1;
}

void AlienManager::SpawnAlien(Kind k, int amount) {
    PlayfieldManager* pf = Playfield();
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    const float w = pf ? pf->totalWidth : 0, hgt = pf ? pf->totalHeight : 0;
    const float sx = sq ? sq->x : w / 2, sy = sq ? sq->y : hgt / 2;

    // The entry point: a point on or off a map edge far enough from the squad, or inside the map
    // for veggies, outside every collider. The search is capped; then the last point outside the
    // colliders is taken, or the group is skipped.
    int side = IsVeggyKind(k) ? 4 : RandomRange::Inclusive(0, 3);
    const float minDist = side == 4 ? 200.0f : 500.0f;
    float px = 0, py = 0;
    bool found = false, haveFree = false;
    float freeX = 0, freeY = 0;
    for (int tries = 0; tries < ENTRY_SEARCH_TRIES && !found; ++tries) {
        switch (side) {
            case 0:
                px = RandomRange::Real(0, w);
                py = -64;
                break;
            case 1:
                px = RandomRange::Real(0, w);
                py = hgt + 64;
                break;
            case 2:
                px = -64;
                py = RandomRange::Real(0, hgt);
                break;
            case 3:
                px = w + 64;
                py = RandomRange::Real(0, hgt);
                break;
            default:
                px = RandomRange::Real(0.2f * w, 0.8f * w);
                py = RandomRange::Real(0.2f * hgt, 0.8f * hgt);
                break;
        }
        // A blocked point is simply rolled again on the same side. A free point too close to the
        // squad moves the search on to the next side, since a squad near one edge could reject
        // most of that edge.
        if (pf && pf->CheckCollision(px, py)) continue;
        haveFree = true;
        freeX = px;
        freeY = py;
        const float dx = px - sx, dy = py - sy;
        if (dx * dx + dy * dy > minDist * minDist) {
            found = true;
        } else if (side < 4) {
            side = (side + 1) % 4;
        }
    }
    if (!found) {
        if (!haveFree) {
            engine::Log::Info("Spawn position not found, group skipped");
            // Leaving here also skips TakeFromPool, so a group that found no place is not charged
            // to the pool.
            return;
        }
        engine::Log::Info("Spawn position too close to the squad, last free point used");
        px = freeX;
        py = freeY;
    }

    float t = static_cast<float>(RandomRange::Inclusive(45, 94)) * 0.01f;
    float u = static_cast<float>(RandomRange::Inclusive(50, 94)) * 0.01f;
    const PlayerData* pd = Player();
    const int level = pd ? pd->currentPlayfieldLevel : 0;
    // One roll serves the whole group, so its members set out hunting together or not at all,
    // apart from any that are created hunting.
    const float huntRoll = RandomRange::Real(0, 1);
    const StyleMod style = currentLevel ? currentLevel->styleMod : StyleMod::NONE;
    const float aggro = currentLevel ? currentLevel->startAggroRate : 0;
    const float hatchRate = currentLevel ? currentLevel->hatchRate : 0;
    const bool hard = pd && pd->hardMode;
    int step = 80;

    for (int m = 0; m < amount; ++m) {
        AlienData ad;
        ad.Create(k, level, px, py);
        // Only the first alien of a flesh group of three or more can lead. Smaller groups do not
        // move the countdown. The larger step leaves more room between the leader and those behind
        // it.
        if (m == 0 && IsFleshKind(k) && amount >= 3) {
            packleaderCountdown -= 1;
            if (packleaderCountdown <= 0) {
                ad.SetIsPackLeader();
                packleaderCountdown =
                    RandomRange::Inclusive(PACKLEADER_MIN_INTERVAL, PACKLEADER_MAX_INTERVAL);
                step = 110;
            }
        }
        if (IsVeggyKind(k)) ad.SetGrowth(0.15f, 1, 0.05f);
        if (huntRoll < aggro && !ad.squadAttracted) {
            ad.squadAttracted = true;
            ad.squadAttractionCheckTimerCurrent = ad.squadAttractionCheckTimer * 10;
        }
        if (style == StyleMod::ALERT || style == StyleMod::FLESHY) ad.squadAttractionRange *= 1.5f;
        if ((k == Kind::FISHY_1 || k == Kind::FISHY_RANGED_1) &&
            hatchRate * 100 > static_cast<float>(RandomRange::Below(0, 100)))
            ad.SetHatching(RandomRange::Inclusive(1, 2), hatchRate, 1.5f);
        if (k == Kind::VEGGY_2) ad.SetRage(DEFAULT_RAGE_CHANCE, DEFAULT_RAGE_GROWTH_TIME, DEFAULT_RAGE_TIME);
        if (k == Kind::VEGGY_3)
            ad.SetShielding(DEFAULT_SHIELD_CHANCE, DEFAULT_SHIELD_TIME,
                            hard ? DEFAULT_SHIELD_EFFECT_HARD : DEFAULT_SHIELD_EFFECT);
        if (k == Kind::COMMANDER_1) {
            if (level <= 9) {
                ad.commanderRageMaxCount = 1;
            } else {
                // The level widens the roll. Level 50 gives a bound of 2 + 1 = 3, so r is 0, 1 or
                // 2 and the count 1, 2 or 3. From level 81 a roll of 0 counts as 2, which rules
                // out a single rage.
                const int r = RandomRange::Below(0, 2 + std::min(level / 40, 2));
                ad.commanderRageMaxCount = r == 0 && level >= 81 ? 2 : r + 1;
            }
        }
        Alien* view = CreateAlien(ad);

        // Moves the entry point for the next member, after this one was created at the old one.
        // From an edge the group strings out away from the map and walks in as a column.
        switch (side) {
            case 0:
                px -= static_cast<float>(RandomRange::Inclusive(5, 14));
                py -= static_cast<float>(RandomRange::Inclusive(step, 119));
                break;
            case 1:
                px += static_cast<float>(RandomRange::Inclusive(5, 14));
                py += static_cast<float>(RandomRange::Inclusive(step, 119));
                break;
            case 2:
                px -= static_cast<float>(RandomRange::Inclusive(step, 119));
                py -= static_cast<float>(RandomRange::Inclusive(5, 14));
                break;
            case 3:
                px += static_cast<float>(RandomRange::Inclusive(step, 119));
                py += static_cast<float>(RandomRange::Inclusive(5, 14));
                break;
            default:
                // Inside the map the point wanders until no growing veggie is within 48 units. The
                // steps add up, and after nine of them the last point is used even if it is
                // crowded.
                for (int s = 0; s < 9; ++s) {
                    px += static_cast<float>(RandomRange::Inclusive(-100, 99));
                    py += static_cast<float>(RandomRange::Inclusive(-100, 99));
                    bool near = false;
                    for (const engine::Ref<Alien>& ref : alienList) {
                        const Alien* o = ref.Get();
                        if (!o || !o->alienData.IsVeggy() || !o->alienData.isGrowing) continue;
                        const float dx = o->alienData.x - px, dy = o->alienData.y - py;
                        if (dx * dx + dy * dy < 48 * 48) {
                            near = true;
                            break;
                        }
                    }
                    if (!near) break;
                }
                break;
        }
        if (!view) continue;

        const GameManager* gm = Game();
        MissionObjectManager* mom = gm ? gm->missionObjectManager.Get() : nullptr;
        const MissionObjectData* guard =
            mom && mom->activeMissionObjects > 0 ? mom->GetRandomActiveMissionObject() : nullptr;
        // With active mission objects each member gets a randomly chosen one as its idle base, so
        // a group may split up among several.
        if (guard) {
            view->alienData.SetIdleBase(guard->x, guard->y, true);
        } else {
            float bx = 0, by = 0;
            bool free = false;
            for (int tries = 0; tries < 99; ++tries) {
                // The first try uses the values shared by the group, which keeps the idle bases
                // close together. A retry replaces them for the later members too.
                if (tries > 0) {
                    t = static_cast<float>(RandomRange::Inclusive(45, 94)) * 0.01f;
                    u = static_cast<float>(RandomRange::Inclusive(50, 94)) * 0.01f;
                }
                // Blends the entry point with the map centre. On a map 2000 wide, px = -64 and t =
                // 0.5 give -32 + 500 = 468.
                bx = px * (1 - t) + t * w / 2;
                by = py * (1 - u) + u * hgt / 2;
                if (!(pf && pf->CheckCollision(bx, by))) {
                    free = true;
                    break;
                }
            }
            if (!free) engine::Log::Info("Create Position TryLeft = 0");
            view->alienData.SetIdleBase(bx, by, true);
        }
        AddAlien(view);
    }
    TakeFromPool(k, amount);
}

// --- the sub-commander schedule ---

AlienData::AlienKind AlienManager::RollNextSubcommander() {
    const int m = subCommanderMaxSpawn + ufoMaxSpawn;
    if (m <= 0) return Kind::NONE;
    const int come = subCommanderSpawned + ufoSpawned;
    // Draws from the arrivals still to come, so the mission's numbers are met exactly. With 2
    // sub-commanders and 3 UFOs planned and one of each gone, 1 of the remaining 3 is a
    // sub-commander. After that the planned mix only sets the odds.
    if (come < m)
        return RandomRange::Below(0, m - come) < subCommanderMaxSpawn - subCommanderSpawned
                   ? Kind::SUB_COMMANDER_1
                   : Kind::UFO_1;
    return RandomRange::Below(0, m) < subCommanderMaxSpawn ? Kind::SUB_COMMANDER_1 : Kind::UFO_1;
}

int AlienManager::GetNextSubcommanderTriggerScore() const {
    const int m = subCommanderMaxSpawn + ufoMaxSpawn;
    const int come = subCommanderSpawned + ufoSpawned;
    // One or two planned arrivals come once each. With three or more the schedule runs on past the
    // plan at the same spacing.
    if (m <= 0 || (m <= 2 && come >= m)) return std::numeric_limits<int>::max();
    const PlayerData* pd = Player();
    const int third = pd && pd->currentLevelStarScore.size() > 2 ? pd->currentLevelStarScore[2] : 8000;
    return SubcommanderStep(third, m) * (come + 1);
}

// --- alerts ---

void AlienManager::CheckAlert(float hx, float hy) {
    for (const engine::Ref<Alien>& ref : alienList) {
        Alien* a = ref.Get();
        if (!a) continue;
        AlienData& ad = a->alienData;
        // Aliens already hunting are passed over, so a hit nearby does not change their timer.
        if (ad.isDead || ad.isStaticPosition || ad.squadAttracted || ad.hp <= 0) continue;
        const float dx = ad.x - hx, dy = ad.y - hy;
        if (dx * dx + dy * dy >= ad.alertRange * ad.alertRange) continue;
        if (RandomRange::Real(0, 1) < ad.alertChance) {
            ad.squadAttracted = true;
            // The timer is raised to at least two check intervals and never shortened.
            ad.squadAttractionCheckTimerCurrent =
                std::max(ad.squadAttractionCheckTimerCurrent, 2 * ad.squadAttractionCheckTimer);
        }
    }
}
