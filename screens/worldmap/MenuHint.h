#pragma once

#include "engine/scene/ObjectHandle.h"
#include "tutorial/HintManager.h"
#include "ui/StaticOverlayMenu.h"

// The picture-hint dialog: one panel (MenuComponentHint) with the hint's picture above its
// explaining text, in a modal overlay without buttons of its own. It closes by the close protocol
// (exit button, a tap outside after a second, the back key) and sends no event of its own.
//
// The game manager makes it from PrefabFactory::MENU_HINT, sets the hint and creates it.
class MenuHint : public StaticOverlayMenu {
public:
    // The panel in a simple blue box in column 0, then the column's height.
    void InitComponents() override;
    void SetHint(HintManager::GraphicalHint id) { hintID = id; }
    // A kill (a lesson opening) before the hint stood open for the second in which it cannot be
    // tapped away gives the hint back to the hint manager, due again.
    void OnKill() override;

    // The hint to show; set by the menu factory before Create.
    HintManager::GraphicalHint hintID = HintManager::GraphicalHint::NONE;
    // The panel's object.
    engine::ObjectHandle hintPanel;
};
