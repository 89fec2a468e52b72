// Missions and the settlement of time spent away.

#include <string>

#include "core/GameManager.h"
#include "engine/platform/Log.h"

void GameManager::StartOfflineSimulation(int64_t seconds) {
    // Production, boosts, the dog and the drone's harvest are settled once their managers hold
    // timers; until then the settlement is only recorded.
    engine::Log::Info("Offline simulation : " + std::to_string(seconds) + " s");
}
