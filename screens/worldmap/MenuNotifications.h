#pragma once

#include "ui/StaticOverlayMenu.h"

// The notification settings, opened over the settings. It holds no panels yet: an empty overlay
// that closes by the close protocol (exit button, a tap outside, the back key).
class MenuNotifications : public StaticOverlayMenu {};
