#pragma once

#include "combat/units/AlienData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class AlienManager;

// The scene object that shows one alien or playfield object. So far it only carries its model:
// nothing is drawn until the alien views exist.
//
// The alien manager drives it; the engine skips its Update (enabled is off).
class Alien : public engine::Behaviour {
public:
    Alien() { enabled = false; }

    // Takes the model, points its unit at this view, and keeps the owning manager.
    void Create(const AlienData& ad, AlienManager* p);
    // Marks the unit as the squad's ranged target, or clears the mark. No crosshair is drawn yet.
    void FlagAsTarget(bool t) { targetFlagActive = t; }

    // The model.
    AlienData alienData;
    // Height of the figure relative to a standard alien; 1 until the alien views exist.
    float heightFactor = 1;
    // The owning manager.
    engine::Ref<AlienManager> parent;
    // The unit is marked as the squad's ranged target.
    bool targetFlagActive = false;
};
