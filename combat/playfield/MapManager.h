#pragma once

#include "engine/scene/Component.h"

// Reads and holds the combat tile-map documents. The first one made becomes the instance and
// stays for the whole run; a later one leaves it alone. No tile maps are read yet.
class MapManager : public engine::Behaviour {
public:
    // The live tile-map reader, or null.
    static MapManager* instance;

    ~MapManager() override;

    // Takes the instance unless another reader holds it.
    void Awake() override;
    void OnDestroy() override;
};
