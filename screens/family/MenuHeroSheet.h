#pragma once

#include "combat/units/HeroData.h"
#include "ui/StaticOverlayMenu.h"

// The sheet of one hero. It holds no panels yet: an empty overlay that closes by the close
// protocol (exit button, a tap outside).
class MenuHeroSheet : public StaticOverlayMenu {
public:
    // The hero shown; set by the menu factory before Create.
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
};
