#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// A reward fly-in: a burst of rising cash labels, one after another, each counted into the HUD's
// cash counter as it is spawned. It books nothing: the granting code has added the cash already; the
// burst only holds back what the HUD shows (HUDManager::SetVisualCashDelayed). The caller makes the
// object from PrefabFactory::CASH_SPAWN, makes it a child of its panel and calls Create. The burst
// destroys itself, with its labels, 3 s after its last label was due; destroyed earlier, it releases
// the rest of the hold-back within 0.1 s.
class CashSpawn : public engine::Behaviour {
public:
    // Seconds after the last label was due at which the burst destroys itself.
    static constexpr float LINGER_TIME = 3;

    // --- life cycle ---
    // a labels of v cash each, starting at (x, y) of this object.
    void Create(float x, float y, int a, int64_t v);
    // Releases the hold-back when labels were still to come.
    void OnDestroy() override;

    // --- per frame ---
    // Spawns the labels on schedule; dt in seconds of engine time.
    void Update(float dt) override;

    // --- state ---
    // The spawned labels (children of this object).
    std::vector<engine::ObjectHandle> cashList;
    // Where the labels start, local units.
    float sourceX = 0;
    float sourceY = 0;
    // Labels still to spawn, and the cash each shows and counts.
    int cashLeft = 0;
    int64_t singleCashValue = 0;
    // Seconds to the next label (runs negative), between labels, and the labels' rise speed.
    float spawnT = 0;
    float spawnDelay = 0.3f;
    float speedY = 40;
    // Age, seconds.
    float timer = 0;
};
