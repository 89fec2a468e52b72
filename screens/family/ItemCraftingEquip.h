#pragma once

#include "combat/units/HeroData.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/BaseItem.h"

class CraftingData;

// A portrait card of the equip dialog: one hero (or nobody) who may carry the item, with a badge
// of what that hero already carries in the item's slot. It takes no touches itself: the grid hands
// taps to the dialog's panel.
class ItemCraftingEquip : public BaseItem {
public:
    // Builds the card of hero id (NONE: nobody) for item cd, w x h card units; selected when sel.
    void Create(HeroData::HeroID id, CraftingData* cd, float w, float h, float tz, float s, bool sel);
    // Both the background and the portrait show the selected (true) or plain look; plays KLICK.
    void SetVisualSelected(bool v);

    engine::ObjectHandle heroSprite, background, equipIcon, equipBackground;
    HeroData::HeroID heroId = HeroData::HeroID::NONE;
    CraftingData* craftingData = nullptr;
    engine::Vec3 familyScale{1, 1, 1};
    bool selected = false;
};
