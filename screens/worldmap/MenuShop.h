#pragma once

#include "ui/ScrollableMenu.h"

// The shop, a full-screen menu opened from the shop building. It holds no panels yet: an empty
// menu whose exit button asks the menu factory to close it.
class MenuShop : public ScrollableMenu {};
