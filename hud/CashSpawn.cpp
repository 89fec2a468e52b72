/*
 * Spawns cash labels from a countdown, spawnT, and keeps the HUD's held-back amount in step with
 * them. Create asks the HUD to hold back the whole sum, each label spawned by Update releases its
 * share, and OnDestroy drops what is left.
 */
#include "hud/CashSpawn.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "worldmap/WorldMapCash.h"

namespace {

HUDManager* Hud() { return GameManager::instance ? GameManager::instance->GetHUDManager() : nullptr; }

// Scale of every label.
constexpr float kLabelScale = 1.5f;

}  // namespace

void CashSpawn::Create(float x, float y, int a, int64_t v) {
    cashList.clear();
    sourceX = x;
    sourceY = y;
    spawnT = 0;
    // A negative count becomes 0: no labels and nothing held back.
    cashLeft = std::max(a, 0);
    const hudrules::CashCadence cadence = hudrules::CashSpawnCadence(a);
    spawnDelay = cadence.spawnDelay;
    speedY = cadence.speedY;
    singleCashValue = v;
    if (HUDManager* hud = Hud())
        hud->SetVisualCashDelayed(static_cast<int64_t>(cashLeft) * v,
                                  spawnDelay * static_cast<float>(cashLeft));
}

void CashSpawn::Update(float dt) {
    timer += dt;
    spawnT -= dt;
    // Catches up after a long frame: with a delay of 0.3 s, a first frame of 0.7 s takes spawnT
    // through -0.7, -0.4 and -0.1 to 0.2 and spawns three labels.
    while (spawnT < 0 && cashLeft > 0) {
        if (engine::SceneObject* label = PrefabFactory::Create(PrefabFactory::WORLD_MAP_CASH)) {
            if (auto* cash = label->GetComponent<WorldMapCash>()) {
                cash->CreateCash(singleCashValue);
                cash->speedY = speedY;
            }
            label->SetParent(&Object());
            label->transform.localPosition = {sourceX, sourceY, -0.1f};
            label->transform.localScale = {kLabelScale, kLabelScale, 1};
            cashList.push_back(label->Handle());
        }
        // Counted even if no label could be made, so that the HUD still gets the share and the
        // burst ends.
        cashLeft -= 1;
        spawnT += spawnDelay;
        if (HUDManager* hud = Hud()) hud->ReduceVisualCashDelayed(singleCashValue);
        if (GameManager::instance)
            if (SoundManager* sm = GameManager::instance->soundManager.Get()) sm->PlaySFXCashGain();
    }
    if (spawnT < -LINGER_TIME && cashLeft == 0 && !Object().IsDestroyPending()) Object().Destroy();
}

void CashSpawn::OnDestroy() {
    // At 0 every share has been released already.
    if (cashLeft > 0)
        if (HUDManager* hud = Hud()) hud->StopVisualCashDelayed();
}
