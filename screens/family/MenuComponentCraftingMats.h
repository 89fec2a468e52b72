#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

// The workshop's top panel, without a box: one row of material counters (ComponentCraftingMats).
class MenuComponentCraftingMats : public MenuBaseComponent {
public:
    void AddComponents() override;

    engine::ObjectHandle craftingMats;
};
