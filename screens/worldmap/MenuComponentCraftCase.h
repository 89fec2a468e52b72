#pragma once

#include "ui/MenuBaseComponent.h"

// The shop's panel of crafting-material packs. It builds no widgets yet; the pack sizes are what
// the rest of the game reads of it (the craft-case confirm picks its text by them).
class MenuComponentCraftCase : public MenuBaseComponent {
public:
    // Materials in a pack of each tier.
    static constexpr int PACKAGE_SIZE_NORMAL = 100;
    static constexpr int PACKAGE_SIZE_RARE = 50;
    static constexpr int PACKAGE_SIZE_LEGENDARY = 25;
};
