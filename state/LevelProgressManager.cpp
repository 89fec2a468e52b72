/*
 * Keeps stars, best scores, unlocked stages and commander loot for each area, and books mission
 * results either there or in the arena state. BookMissionResult reads the former stars first, pays
 * only for stars beyond them and then raises the stored values, so a repeated or worse result
 * neither pays again nor lowers anything. An area's star total, unlocked stages and loot count
 * follow from its stages and have to be updated along with them. The areas must be filled by Init
 * or by loading before anything can be booked; until then lookups give null.
 */
#include "state/LevelProgressManager.h"

#include <algorithm>
#include <cstddef>

#include "core/GameManager.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"

namespace {

// Null when there is no game manager; loot counts made without level data come out as 0.
LevelDataManager* GameLevels() {
    const GameManager* gm = GameManager::instance;
    return gm ? gm->levelDataManager.get() : nullptr;
}

// size must be at least 1, because std::clamp requires an upper bound that is not below the lower
// one.
size_t ClampedIndex(int i, size_t size) {
    return static_cast<size_t>(std::clamp(i, 0, static_cast<int>(size) - 1));
}

}  // namespace

// --- LevelStage and LevelArea ---

void LevelProgressManager::LevelStage::Init(int l) {
    // The special reward and special tech fields are not touched here; LevelArea::Init clears them
    // by assigning fresh stages before it calls this.
    starsCollected = 0;
    bestScore = 0;
    level = l;
}

void LevelProgressManager::LevelArea::Init(int a, LevelDataManager* ldm) {
    area = a;
    stages.assign(STAGE_COUNT, LevelStage{});
    for (int s = 0; s < STAGE_COUNT; ++s) stages[static_cast<size_t>(s)].Init(s);
    stagesUnlocked = STAGES_UNLOCKED_AT_START;
    // Has to come after the stages are created, because the count walks through them.
    UpdateCommanderLootsAvailableCount(ldm);
}

int LevelProgressManager::LevelArea::GetAreaUnlockCondition() const {
    // An area past the end of the table uses the last border.
    return areaUnlockBorders[ClampedIndex(area, areaUnlockBorders.size())];
}

int LevelProgressManager::LevelArea::GetStageBlockUnlockCondition(int block) const {
    const auto& borders = stageBlockUnlockBorders[ClampedIndex(area, stageBlockUnlockBorders.size())];
    return borders[ClampedIndex(block, borders.size())];
}

bool LevelProgressManager::LevelArea::IsCompleted() const {
    // Full stars alone are not enough: a commander loot still to be collected keeps the area open.
    return starsCollected >= MAX_AREA_STARS && commanderLootsAvailable == 0;
}

void LevelProgressManager::LevelArea::UpdateCommanderLootsAvailableCount(LevelDataManager* ldm) {
    // Counted afresh each time, so repeated calls cannot drift; without level data the count stays
    // 0.
    commanderLootsAvailable = 0;
    if (!ldm) return;
    for (size_t s = 0; s < stages.size(); ++s) {
        const LevelDataManager::LevelData* ld = ldm->GetLevelData(area, static_cast<int>(s), 0);
        if (ld && ld->hasCommanderLoot && !stages[s].specialRewardCollected) ++commanderLootsAvailable;
    }
}

void LevelProgressManager::LevelArea::UpdateStageUnlock() {
    // Each block's border is checked once the block before it is open, so one call can open
    // several blocks.
    for (int block = 0; block < STAGE_COUNT / STAGES_PER_BLOCK - 1; ++block) {
        // Once a block is open, stagesUnlocked no longer equals openBefore, so calling this again
        // changes nothing. A block whose border is reached still waits for the one before it.
        const int openBefore = STAGES_UNLOCKED_AT_START + block * STAGES_PER_BLOCK;
        if (stagesUnlocked == openBefore && starsCollected >= GetStageBlockUnlockCondition(block))
            stagesUnlocked = openBefore + STAGES_PER_BLOCK;
    }
}

// The reward is the same for each star, whichever one is reached.
int LevelProgressManager::LevelArea::GetAlienCrystalReward(int starsReached) const {
    return STAR_CRYSTAL_BONUS;
}

// --- life cycle and lookup ---

void LevelProgressManager::Init() { Init(GameLevels()); }

void LevelProgressManager::Init(LevelDataManager* ldm) {
    // Replaces the whole list, so progress held so far is lost.
    areas.assign(AREA_COUNT, LevelArea{});
    for (int a = 0; a < AREA_COUNT; ++a) areas[static_cast<size_t>(a)].Init(a, ldm);
}

LevelProgressManager::LevelArea* LevelProgressManager::GetLevelArea(int area) {
    if (area < 0 || static_cast<size_t>(area) >= areas.size()) return nullptr;
    return &areas[static_cast<size_t>(area)];
}

const LevelProgressManager::LevelArea* LevelProgressManager::GetLevelArea(int area) const {
    // The cast is harmless because the other overload only reads; it keeps the range check in one
    // place.
    return const_cast<LevelProgressManager*>(this)->GetLevelArea(area);
}

LevelProgressManager::LevelStage* LevelProgressManager::GetLevelStage(int area, int stage) {
    LevelArea* la = GetLevelArea(area);
    // The real size is checked besides STAGE_COUNT, since a loaded area may hold fewer stages
    // until Validate has rejected it.
    if (!la || stage < 0 || stage >= STAGE_COUNT || static_cast<size_t>(stage) >= la->stages.size())
        return nullptr;
    return &la->stages[static_cast<size_t>(stage)];
}

const LevelProgressManager::LevelStage* LevelProgressManager::GetLevelStage(int area, int stage) const {
    return const_cast<LevelProgressManager*>(this)->GetLevelStage(area, stage);
}

int LevelProgressManager::GetPreviousStars(int area, int stage, const ArenaState& arena) const {
    // A different arena number means that the mission's arena has been won since it started;
    // reporting full stars leaves none to count as new.
    if (stage == LevelDataManager::ARENA_STAGE)
        return arena.currentLevelArena == arena.arena ? arena.arenaCurrentStars : MAX_STAGE_STARS;
    const LevelStage* ls = GetLevelStage(area, stage);
    return ls ? ls->starsCollected : 0;
}

bool LevelProgressManager::HasSpecialRewardCollected(int area, int stage) const {
    const LevelStage* ls = GetLevelStage(area, stage);
    return ls && ls->specialRewardCollected;
}

void LevelProgressManager::SetSpecialRewardCollected(int area, int stage, bool c) {
    SetSpecialRewardCollected(area, stage, c, GameLevels());
}

void LevelProgressManager::SetSpecialRewardCollected(int area, int stage, bool c, LevelDataManager* ldm) {
    LevelStage* ls = GetLevelStage(area, stage);
    if (!ls) return;
    ls->specialRewardCollected = c;
    // The area's loot count depends on this flag, so it is renewed at once. The area exists,
    // because its stage was just found.
    GetLevelArea(area)->UpdateCommanderLootsAvailableCount(ldm);
}

int LevelProgressManager::GetAlienCrystalReward(int area, int stage, int stars) const {
    return STAR_CRYSTAL_BONUS;
}

// --- booking ---

LevelProgressManager::MissionRewards LevelProgressManager::BookMissionResult(int area, int stage, int stars,
                                                                             int score, ArenaState& arena,
                                                                             int64_t now) {
    MissionRewards r;
    // Clamped first, so that the loops below cannot pay for more stars than a stage has.
    stars = std::clamp(stars, 0, MAX_STAGE_STARS);
    // Must be read before anything is written, since the payment rests on the difference from it.
    r.formerStars = GetPreviousStars(area, stage, arena);

    if (stage != LevelDataManager::ARENA_STAGE) {
        LevelStage* ls = GetLevelStage(area, stage);
        if (!ls) return r;
        LevelArea& la = *GetLevelArea(area);
        r.booked = true;
        // From 1 former star to 3 the loop runs for stars 2 and 3 and pays twice; with 3 former
        // stars and a result of 2 it does not run at all.
        for (int i = r.formerStars + 1; i <= stars; ++i) {
            r.crystals += la.GetAlienCrystalReward(i);
            ++r.newStars;
        }
        // Adding only the new stars keeps the total equal to the sum over the stages. It has to be
        // raised before UpdateStageUnlock compares it with the borders.
        la.starsCollected += r.newStars;
        la.UpdateStageUnlock();
        if (GameManager* gm = GameManager::instance; gm && gm->hintManager)
            gm->hintManager->CheckForBadResultFlag(r.formerStars, stars);
        // Stars and score are raised separately, so the best score may come from a different run
        // than the best stars.
        ls->starsCollected = std::max(ls->starsCollected, stars);
        ls->bestScore = std::max(ls->bestScore, score);
        return r;
    }

    // The arena: a mission in an arena that has been won since it started books nothing.
    if (arena.currentLevelArena != arena.arena) return r;
    r.booked = true;
    // The commander pays regardless of stars, even on a result of 0. Clearing
    // currentLevelHasArenaCommander keeps a second booking of the same mission from paying for it
    // again.
    if (arena.arenaCommander && arena.currentLevelHasArenaCommander && arena.currentLevelCommanderDefeated) {
        r.crystals += ARENA_COMMANDER_CRYSTALS;
        arena.arenaCommanderReady = false;
        arena.currentLevelHasArenaCommander = false;
        arena.arenaCommanderTime = now;
        arena.visualArenaCommanderCountdown = static_cast<int>(GameManager::ARENA_COMMANDER_COOLDOWN);
    }
    if (stars > 0) {
        for (int i = r.formerStars + 1; i <= stars; ++i) r.crystals += STAR_CRYSTAL_BONUS;
        if (stars == MAX_STAGE_STARS) {
            r.arenaWon = true;
            arena.arenaTechRewardCollected = 0;
            // From here on currentLevelArena differs from arena, so booking this mission once more
            // ends at the check above.
            arena.arena += 1;
            arena.quickOfferArenaCount += 1;
            arena.arenaCurrentStars = 0;
            // After the last area the arena goes back to area 0.
            arena.arenaCurrentArea = (arena.arenaCurrentArea + 1) % AREA_COUNT;
            // Moves the commander's time into the past by the reduction, converted from seconds to
            // ticks. This also applies to a time set to now just above.
            arena.arenaCommanderTime -=
                static_cast<int64_t>(GameManager::ARENA_COMMANDER_COOLDOWN_REDUCTION) *
                PlayerData::TICKS_TO_SECOND;
            // Returning here keeps the old arena's full stars from being written into the new
            // arena, which starts at 0.
            return r;
        }
    }
    arena.arenaCurrentStars = std::max(arena.arenaCurrentStars, stars);
    return r;
}

// --- saving ---

void LevelProgressManager::PostLoadGame() { PostLoadGame(GameLevels()); }

void LevelProgressManager::PostLoadGame(LevelDataManager* ldm) {
    // The debug switch clears the flags before the recount, so that the counts below include every
    // loot again.
    if (GameManager::DEBUG_INFINITE_COMMANDERS)
        for (LevelArea& la : areas)
            for (LevelStage& ls : la.stages) ls.specialRewardCollected = false;
    // The saved counts are replaced by counts made from the level data in use now.
    for (LevelArea& la : areas) la.UpdateCommanderLootsAvailableCount(ldm);
}

bool LevelProgressManager::Validate(std::string* error) const {
    std::string why;
    // Only the first broken rule is kept; the loops below stop as soon as there is one.
    auto fail = [&why](const std::string& rule) {
        if (why.empty()) why = rule;
    };
    if (areas.size() != static_cast<size_t>(AREA_COUNT))
        fail("areas holds " + std::to_string(areas.size()) + " areas, not " + std::to_string(AREA_COUNT));
    for (size_t a = 0; a < areas.size() && why.empty(); ++a) {
        const LevelArea& la = areas[a];
        const std::string name = "areas[" + std::to_string(a) + "]";
        if (la.area != static_cast<int>(a))
            fail(name + ".area " + std::to_string(la.area) + " is not its index");
        if (la.starsCollected < 0 || la.starsCollected > MAX_AREA_STARS)
            fail(name + ".starsCollected " + std::to_string(la.starsCollected) + " out of range");
        // The number of open stages must be a whole number of blocks, because UpdateStageUnlock
        // compares it for equality and would never move on from a value in between.
        if (la.stagesUnlocked < STAGES_UNLOCKED_AT_START || la.stagesUnlocked > STAGE_COUNT ||
            la.stagesUnlocked % STAGES_PER_BLOCK != 0)
            fail(name + ".stagesUnlocked " + std::to_string(la.stagesUnlocked) + " is no block border");
        if (la.commanderLootsAvailable < 0 || la.commanderLootsAvailable > STAGE_COUNT)
            fail(name + ".commanderLootsAvailable " + std::to_string(la.commanderLootsAvailable) +
                 " out of range");
        if (la.stages.size() != static_cast<size_t>(STAGE_COUNT))
            fail(name + ".stages holds " + std::to_string(la.stages.size()) + " stages, not " +
                 std::to_string(STAGE_COUNT));
        for (size_t s = 0; s < la.stages.size() && why.empty(); ++s) {
            const LevelStage& ls = la.stages[s];
            const std::string stage = name + ".stages[" + std::to_string(s) + "]";
            if (ls.level != static_cast<int>(s))
                fail(stage + ".level " + std::to_string(ls.level) + " is not its index");
            if (ls.starsCollected < 0 || ls.starsCollected > MAX_STAGE_STARS)
                fail(stage + ".starsCollected " + std::to_string(ls.starsCollected) + " out of range");
            if (ls.bestScore < 0) fail(stage + ".bestScore is negative");
            if (ls.specialTechCollected < 0) fail(stage + ".specialTechCollected is negative");
        }
    }
    // The text is written only on failure, and the caller may pass null if the result alone is
    // enough.
    if (!why.empty() && error) *error = why;
    return why.empty();
}
