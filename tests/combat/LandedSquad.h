#pragma once

// A squad whose drone has come down on the landing point with the family, to set it down in the
// next frame: the heroes already stand there in the formation they are created in (the mother at
// (+30, +45), the father at (-30, +45) from the daughter), and the drone is hidden, so that it
// neither covers the field nor raises dust while it leaves. The squad's first Update lands the
// family and starts the controls' fade-in. Tests of what happens after the landing start from
// here instead of flying the drone in.

#include "combat/units/Squad.h"

namespace combattest {

inline void SetDown(Squad& sq) {
    const float x = sq.droneTargetX, y = sq.droneTargetY;
    sq.droneData.x = x;
    sq.droneData.y = y;
    sq.droneData.h = 0;
    const float at[3][2] = {{x, y}, {x + 30, y + 45}, {x - 30, y + 45}};
    for (size_t i = 0; i < sq.squadData.size(); ++i) {
        HeroData& hd = sq.squadData[i];
        hd.x = hd.prevX = at[i][0];
        hd.y = hd.prevY = at[i][1];
        hd.h = 0;
    }
    sq.x = x;
    sq.y = y + 30;
    sq.ToggleDroneVisibility(false);
}

// Lands a family set down by SetDown at once, without a frame: for tests that read the landed
// squad (its facing, its collisions, the spawner's start) before they run any update.
inline void Land(Squad& sq) {
    SetDown(sq);
    sq.UpdateDronePosition(0);
}

}  // namespace combattest
