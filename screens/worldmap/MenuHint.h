#pragma once

#include "tutorial/HintManager.h"
#include "ui/StaticOverlayMenu.h"

// The picture-hint dialog. It holds no panels yet: an empty overlay that closes by the close
// protocol (exit button, a tap outside, the back key).
class MenuHint : public StaticOverlayMenu {
public:
    // The hint to show; set by the menu factory before Create.
    HintManager::GraphicalHint hintID = HintManager::GraphicalHint::NONE;
};
