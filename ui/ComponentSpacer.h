#pragma once

#include "ui/BaseComponent.h"

// Empty space of a given height in a panel's stack.
//
// Made from PrefabFactory::COMPONENT_SPACER; the panel calls Create (or sets height directly).
class ComponentSpacer : public BaseComponent {
public:
    // A gap of s reference pixels.
    void Create(float s) { height = s; }
    float GetHeight() override { return height; }

    // Reference pixels.
    float height = 0;
};
