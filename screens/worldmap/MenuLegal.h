#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/StaticOverlayMenu.h"

// The legal consent of a start without a readable autosave: a modal overlay without exit button
// that a tap outside does not close. It asks the player to accept the privacy policy and the terms
// of use, with or without personalised advertising; either answer accepts and the game manager
// closes it. The first load waits until its panel has been disposed.
//
// The game manager makes it from PrefabFactory::MENU_LEGAL and creates it with CreateWithNoExit.
class MenuLegal : public StaticOverlayMenu {
public:
    // The one panel (MenuComponentLegal) in a blue box in column 0.
    void InitComponents() override;

    // The panel's object.
    engine::ObjectHandle legalPanel;
};
