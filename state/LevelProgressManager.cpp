#include "state/LevelProgressManager.h"

#include <string>

#include "state/SaveDataCheck.h"

void LevelProgressManager::LevelStage::Init(int l) {
    starsCollected = 0;
    bestScore = 0;
    level = l;
}

void LevelProgressManager::LevelArea::Init(int a) {
    area = a;
    stages.assign(STAGE_COUNT, LevelStage{});
    for (int s = 0; s < STAGE_COUNT; ++s) stages[static_cast<std::size_t>(s)].Init(s);
    stagesUnlocked = STAGES_UNLOCKED_AT_START;
}

void LevelProgressManager::Init() {
    areas.assign(AREA_COUNT, LevelArea{});
    for (int a = 0; a < AREA_COUNT; ++a) areas[static_cast<std::size_t>(a)].Init(a);
}

void LevelProgressManager::PrepareSaveGame() {}

void LevelProgressManager::PostLoadGame() {}

bool LevelProgressManager::CheckLoaded(SaveDataCheck& check) const {
    if (!check.ExpectSize(areas.size(), AREA_COUNT, "areas")) return false;
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const LevelArea& la = areas[a];
        const std::string name = "areas[" + std::to_string(a) + "]";
        check.Expect(la.area == static_cast<int>(a), name + ".area does not match its index");
        check.ExpectRange(la.stagesUnlocked, 0, STAGE_COUNT, name + ".stagesUnlocked");
        if (!check.ExpectSize(la.stages.size(), STAGE_COUNT, name + ".stages")) continue;
        for (std::size_t s = 0; s < la.stages.size(); ++s) {
            const LevelStage& ls = la.stages[s];
            check.Expect(ls.level == static_cast<int>(s), name + ".stages level does not match its index");
            check.ExpectRange(ls.starsCollected, 0, 3, name + ".stages.starsCollected");
        }
    }
    return check.Ok();
}

LevelProgressManager::LevelArea* LevelProgressManager::GetLevelArea(int area) {
    if (area < 0 || static_cast<std::size_t>(area) >= areas.size()) return nullptr;
    return &areas[static_cast<std::size_t>(area)];
}

const LevelProgressManager::LevelArea* LevelProgressManager::GetLevelArea(int area) const {
    return const_cast<LevelProgressManager*>(this)->GetLevelArea(area);
}

LevelProgressManager::LevelStage* LevelProgressManager::GetLevelStage(int area, int stage) {
    LevelArea* la = GetLevelArea(area);
    if (!la || stage < 0 || stage >= STAGE_COUNT || static_cast<std::size_t>(stage) >= la->stages.size())
        return nullptr;
    return &la->stages[static_cast<std::size_t>(stage)];
}

const LevelProgressManager::LevelStage* LevelProgressManager::GetLevelStage(int area, int stage) const {
    return const_cast<LevelProgressManager*>(this)->GetLevelStage(area, stage);
}
