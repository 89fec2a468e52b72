#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"

class ComponentUpgrade;

// One column of the upgrade card: the basic slot (left, the item now) or the upgrade slot (right,
// the item after the next improve, or the equipped weapon to compare with). The card knows its
// slots only through this interface. Each slot is a scene component; its origin is the lower-left
// corner of its column and its parts are children of its content holder.
class UpgradeSlotItem {
public:
    virtual ~UpgradeSlotItem() = default;
    // Builds the slot for the item of card p: w = column width, minH = least height (slots that do
    // not need one ignore it), s = the slot's spacer, sc = layout scale for buttons. Returns itself.
    virtual UpgradeSlotItem* Create(ComponentUpgrade* p, float w, float minH, float s, float sc) = 0;
    virtual engine::SceneObject* GetContent() = 0;
    // Height in reference pixels, valid after Create.
    virtual float GetHeight() = 0;
    virtual float GetWidth() = 0;
    // Shows the item's values anew (after a level change, a production, a selection).
    virtual void Refresh() = 0;
    // The item's level has just risen: a basic slot plays its level-up animation.
    virtual void OnLevelUp() = 0;
    // Takes the slot's buttons out of the input router; nothing for slots without buttons.
    virtual void DisposeButtons() {}
};
