#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class HeroHelperData;
class Squad;

// The scene object of a placed helper gadget. Nothing is drawn until the gadget views exist.
//
// The playfield drives it; the engine skips its Update (enabled is off).
class HeroHelper : public engine::Behaviour {
public:
    HeroHelper() { enabled = false; }

    // Takes the gadget's logic (owned by the playfield's helper list) and the squad.
    void Create(HeroHelperData* hhd, Squad* p);

    HeroHelperData* heroHelperData = nullptr;
    engine::Ref<Squad> parent;
};
