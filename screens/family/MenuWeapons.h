#pragma once

#include "ui/ScrollableMenu.h"

// The weapons building's screen, a full-screen menu. It holds no panels yet: an empty menu whose
// exit button asks the menu factory to close it.
class MenuWeapons : public ScrollableMenu {};
