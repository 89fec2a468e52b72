#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class MenuBaseComponent;

// The base of every widget that a panel (MenuBaseComponent) stacks: texts, prices, sliders,
// checkboxes, dropdowns, full-width buttons and pictures, the item grid, and the screens' own
// widgets. A widget lays itself out in the panel's reference pixels from its own origin upwards;
// the panel stacks widgets by GetHeight. Widgets that take touches also implement
// InputControlElement, widgets that take game events GameEventReceiver.
//
// Per frame the base does nothing; a widget that animates overrides Update.
class BaseComponent : public engine::Behaviour {
public:
    // Height in reference pixels that the widget takes in its panel's stack; 0 in the base.
    virtual float GetHeight() { return 0; }
    // Unregister from input and the bus and dispose the widget's buttons; nothing in the base.
    virtual void Dispose() {}
    // Register again and show the buttons (the panel is shown); nothing in the base.
    virtual void Show() {}
    // Unregister and hide the buttons (the panel is hidden); nothing in the base.
    virtual void Hide() {}

    // The panel that holds the widget; set by the widget's own Create.
    engine::Ref<MenuBaseComponent> menuComponentParent;
};
