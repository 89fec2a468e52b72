#pragma once

#include "combat/units/HeroData.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

// The first card of a hero's panel in the weapons building: the hero's portrait. It has no
// button; a tap reaches the panel, which does nothing with it.
class ItemInventoryPortrait : public BaseItem {
public:
    // The portrait of a hero, "" for any other id.
    static const char* PortraitFor(HeroData::HeroID id);
    // Builds the card of w x h card units; s (the touch scale) is only kept.
    void Create(HeroData::HeroID id, float w, float h, float tz, float s);

    engine::ObjectHandle heroSprite;
    HeroData::HeroID heroId = HeroData::HeroID::NONE;
    engine::Vec3 familyScale{1, 1, 1};
    float touchScale = 1;
};
