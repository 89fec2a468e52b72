#include "combat/playfield/LevelDataManager.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The running mission's arena number and stage live in the player record, which reaches this
// manager through the game manager; until it does, the first arena and an ordinary stage.
int RunningMissionArena() { return 0; }
int RunningMissionStage() { return 0; }

bool IsRepeatBreakingStyle(LevelDataManager::StyleMod sm) {
    using StyleMod = LevelDataManager::StyleMod;
    switch (sm) {
        case StyleMod::NONE:
        case StyleMod::EGGISH:
        case StyleMod::FLESHY:
        case StyleMod::ALERT:
            return true;
        case StyleMod::MELEE:
        case StyleMod::VEGGY:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return false;
    }
    return false;
}

}  // namespace

void LevelDataManager::LevelData::SetupLevel() {
    maxAmount = maxBasicAmount;
    starCollectStoreRequirements = {4000, 6000, 8000};
}

bool LevelDataManager::LevelData::IsSpecialMission() const { return IsSpecialMission(RunningMissionStage()); }

bool LevelDataManager::LevelData::IsSpecialMission(int currentLevelStage) const {
    if (currentLevelStage >= ARENA_STAGE) return false;
    switch (styleMod) {
        case StyleMod::EGGISH:
        case StyleMod::VEGGY:
        case StyleMod::FLESHY:
        case StyleMod::ALERT:
            return true;
        case StyleMod::NONE:
        case StyleMod::MELEE:
        case StyleMod::SHOOTY:
        case StyleMod::EXPLOSIVE:
        case StyleMod::DIFFICULT:
        case StyleMod::EASY:
        case StyleMod::LESS_EXPLOSIVE:
            return false;
    }
    return false;
}

void LevelDataManager::Init() {
    levelDataList.assign(AREA_COUNT, {});
    for (int a = 0; a < AREA_COUNT; ++a) {
        levelDataList[a].reserve(STAGE_COUNT);
        for (int s = 0; s < STAGE_COUNT; ++s) {
            LevelData& ld = levelDataList[a].emplace_back();
            ld.Init(100 * (a + 1) + s + 1);
        }
    }
}

LevelDataManager::LevelData* LevelDataManager::GetLevelData(int area, int stage) {
    return GetLevelData(area, stage, RunningMissionArena());
}

LevelDataManager::LevelData* LevelDataManager::GetLevelData(int area, int stage, int arena) {
    auto at = [this](int a, int s) -> LevelData* {
        if (a < 0 || static_cast<size_t>(a) >= levelDataList.size()) return nullptr;
        std::vector<LevelData>& stages = levelDataList[static_cast<size_t>(a)];
        if (s < 0 || static_cast<size_t>(s) >= stages.size()) return nullptr;
        return &stages[static_cast<size_t>(s)];
    };
    if (stage < ARENA_STAGE) return at(area, stage);

    const int m = ConvertArenaStageToMapIndex(arena);
    // From the fourth arena on, an arena that would repeat the previous arena's style on the
    // neighbouring area moves one stage on, so that consecutive arenas differ.
    if (arena >= 3) {
        const LevelData* cur = at(area, m);
        const LevelData* prev = at((area + 9) % AREA_COUNT, ConvertArenaStageToMapIndex(arena - 1));
        if (cur && prev && IsRepeatBreakingStyle(cur->styleMod) && cur->styleMod == prev->styleMod)
            return at(area, (m + 1) % STAGE_COUNT);
    }
    return at(area, m);
}

int LevelDataManager::GetBaseDifficulty(int area, int stage) const {
    return GetBaseDifficulty(area, stage, RunningMissionArena());
}

int LevelDataManager::GetBaseDifficulty(int area, int stage, int arena) const {
    if (stage >= ARENA_STAGE)
        return ARENA_BASE_DIFFICULTY +
               static_cast<int>(std::nearbyint(ARENA_INCREASE_DIFFICULTY * static_cast<float>(arena)));
    if (area < 0 || area >= AREA_COUNT || stage < 0) return 0;
    // In single precision, as the table's borders (168 for the last stage of area 9) depend on it.
    const float increase = stageBaseLevelIncrease[static_cast<size_t>(area)] * static_cast<float>(stage + 1);
    return stageBaseLevel[static_cast<size_t>(area)] + static_cast<int>(std::floor(increase));
}

int LevelDataManager::ConvertArenaStageToMapIndex(int arena) {
    const int64_t n = arena < 0 ? 0 : arena;
    const bool early = n % 10 < 2;
    const int64_t q = early ? 7 : 17;
    const int64_t o = early ? 12 : 2;
    return static_cast<int>((3 * n + 11 * (n % 10)) % q + o);
}
