#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/StaticOverlayMenu.h"

// The notification settings, opened over the settings: one panel (MenuComponentNotifications)
// with a switch per kind of local reminder. It closes by the close protocol (exit button, a tap
// outside, the back key).
class MenuNotifications : public StaticOverlayMenu {
public:
    // The one panel in a blue box in column 0.
    void InitComponents() override;

    // The panel's object.
    engine::ObjectHandle notificationsPanel;
};
