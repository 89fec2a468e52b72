#pragma once

#include "ui/ScrollableMenu.h"

// The warehouse screen, a full-screen menu opened from the storage building. It holds no panels
// yet: an empty menu whose exit button asks the menu factory to close it.
class MenuStorage : public ScrollableMenu {};
