#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentLevelSelect;

// The level select's one panel: it holds the one widget (ComponentLevelSelect) that builds and
// runs the screen.
class MenuComponentLevelSelect : public MenuBaseComponent {
public:
    // The area shown; set before CreateWithBox.
    void SetLevelZone(int lz) { levelZone = lz; }
    // The widget for the area, as wide as the panel less its spacers.
    void AddComponents() override;

    engine::Ref<ComponentLevelSelect> levelSelectComponent;
    int levelZone = 0;
};
