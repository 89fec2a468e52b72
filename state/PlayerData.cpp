#include "state/PlayerData.h"

#include <algorithm>

#include "combat/playfield/LootData.h"
#include "combat/units/AlienData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace {
// The dog's cool-down in seconds (the game manager's DOG_COOLDOWN).
constexpr float kDogCooldown = 1200;
}  // namespace

void PlayerData::Create(bool byReset) {
    cash = 0;
    crystals = 100;
    totalStarsCollected = 0;
    SetNextRandomCrystalDrop();
    // The game clock counts from 1970-01-01 local time.
    startTime = engine::Clock::NowTicks() - engine::Clock::UNIX_EPOCH_TICKS;
    dayTracked = byReset ? 999 : 0;
    currentLevelScore = 0;
    currentLevelStarScore = {4000, 6000, 8000};
}

void PlayerData::Update(float dt) { dogCooldownTime = std::max(0.0f, dogCooldownTime - dt); }

void PlayerData::PrepareLevel() {
    currentLevelScore = 0;
    currentLevelCommanderDefeated = false;
    currentLevelHasArenaCommander = false;
    currentLevelStarScore = {4000, 6000, 8000};
    if (!currentLevelData) return;
    currentLevelData->SetupLevel();
    currentLevelStarScore = currentLevelData->starCollectStoreRequirements;
}

void PlayerData::OnLootCollected(LootData* ld) {
    if (!ld) return;
    currentLevelScore += ld->score;
    currentLevelRewardAvailable = true;
}

void PlayerData::OnAlienKilled(AlienData* ad) {
    if (!ad) return;
    nextRandomCrystalDropKillCount -= 1;
}

void PlayerData::ResetDogCooldown() { dogCooldownTime = kDogCooldown; }

void PlayerData::SetNextRandomCrystalDrop() {
    nextRandomCrystalDropCountdown =
        engine::Random::Range(NEXT_RANDOM_CRYSTAL_DROP_MIN_TIME, NEXT_RANDOM_CRYSTAL_DROP_MAX_TIME);
    nextRandomCrystalDropKillCount =
        engine::Random::Range(NEXT_RANDOM_CRYSTAL_DROP_MIN_KILL, NEXT_RANDOM_CRYSTAL_DROP_MAX_KILL);
}

void PlayerData::CheckForNewSpecialOffers() {}
