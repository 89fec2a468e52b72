#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/StaticOverlayMenu.h"

// The screen of further options, opened over the settings: one panel (MenuComponentMore) with the
// language, the intro, personalised advertising, the community links and the game reset. It
// closes by the close protocol (exit button, a tap outside, the back key).
class MenuMore : public StaticOverlayMenu {
public:
    // The one panel in a blue box in column 0.
    void InitComponents() override;

    // The panel's object.
    engine::ObjectHandle morePanel;
};
