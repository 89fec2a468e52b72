#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// Runs the playfield's effects (explosions, hits, floating numbers) and the cool-downs of the
// explosion sounds. No effects are spawned yet.
//
// The game manager drives Update; the engine skips it (enabled is off).
class FXManager : public engine::Behaviour {
public:
    FXManager() { enabled = false; }

    // --- life cycle ---
    // Empties the effect list.
    void Init();
    // Destroys every effect object and empties the list.
    void Dispose();

    // --- per frame ---
    // Runs the effects and destroys finished ones; dt in seconds.
    void Update(float dt) override;

    // The effect objects on the field, in creation order.
    std::vector<engine::ObjectHandle> fxList;
};
