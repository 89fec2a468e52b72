#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class HeroData;
class Squad;

// The scene object that shows one hero in combat. Until the hero views exist it shows a plain
// stand-in figure of the hero's colour; the squad places it every frame.
//
// The squad drives it; the engine skips its Update (enabled is off).
class Hero : public engine::Behaviour {
public:
    Hero() { enabled = false; }

    // Builds the stand-in figure for the hero of hd, as a child sprite standing on the object.
    void Create(HeroData* hd, Squad* p);

    // The model, owned by the squad, which outlives every frame of this view.
    HeroData* heroData = nullptr;
    // The figure.
    engine::ObjectHandle heroSprite;
};
