#pragma once

#include "ui/StaticOverlayMenu.h"

// The screen of further options, opened over the settings. It holds no panels yet: an empty
// overlay that closes by the close protocol (exit button, a tap outside, the back key).
class MenuMore : public StaticOverlayMenu {};
