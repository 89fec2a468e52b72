#pragma once

#include "ui/ScrollableMenu.h"

// The family screen, a full-screen menu opened from the farmhouse. It holds no panels yet: an
// empty menu whose exit button asks the menu factory to close it.
class MenuFamily : public ScrollableMenu {};
