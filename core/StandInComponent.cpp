/*
 * Keeps the class name and a copy of the settings handed to it.
 */
#include "core/StandInComponent.h"

#include <utility>

StandInComponent::StandInComponent(std::string typeName) : typeName(std::move(typeName)) {}

void StandInComponent::ApplySettings(const engine::ComponentSettings& componentSettings) {
    settings = componentSettings;
}
