#pragma once

#include <string>

#include "engine/scene/Component.h"

// The start scene's one object. When it is made it makes the three long-lived singletons from
// its templates, each only while its instance is empty, in this order: the texts (so the
// language is known), the event bus, the game manager; then it sets the target frame rate.
class Loader : public engine::Behaviour {
public:
    // Template paths of the three singletons' objects.
    std::string gameManager = "Prefabs/GameManager";
    std::string gameEventManager = "Prefabs/GameEventManager";
    std::string localizationManager = "Prefabs/LocalizationManager";

    // Frames per second the game asks the engine for.
    static constexpr int TARGET_FRAME_RATE = 60;

    // Reads the three template paths.
    void ApplySettings(const engine::ComponentSettings& settings) override;
    // Makes the missing singletons in order and sets the frame rate.
    void Awake() override;
};
