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

    // The model.
    AlienData alienData;
    // Height of the figure relative to a standard alien; 1 until the alien views exist.
    float heightFactor = 1;
    // The owning manager.
    engine::Ref<AlienManager> parent;
};
