#pragma once

#include "combat/units/HeroData.h"
#include "ui/StaticOverlayMenu.h"

// The sheet of one hero, an overlay opened from the hero's card on the family screen: its panel
// (MenuComponentHeroSheet) spends the hero's improvement points. It closes by the close protocol
// (exit button, a tap outside), which asks first while spent points wait for their confirm.
class MenuHeroSheet : public StaticOverlayMenu {
public:
    void SetHeroID(HeroData::HeroID id) { heroID = id; }
    void InitComponents() override;

    // The hero shown; set by the menu factory before Create.
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
};
