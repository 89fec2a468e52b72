#pragma once

#include <string>

#include "engine/scene/Component.h"

// Takes the place of a game class that a template names but that does not exist yet, so that the
// template still loads. It keeps what the template said and does nothing else.
class StandInComponent : public engine::Behaviour {
public:
    explicit StandInComponent(std::string typeName);

    // The class name the template asked for ("HUDManager").
    const std::string typeName;
    // The template's component entry as given, "type" included.
    engine::ComponentSettings settings;

    void ApplySettings(const engine::ComponentSettings& componentSettings) override;
};
