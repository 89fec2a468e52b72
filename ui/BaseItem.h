#pragma once

#include "engine/scene/Component.h"

// The base of every card an item grid holds in its cells: the inventory, shop, recipe, weapon,
// family and offer cards. A card is built in unscaled units for its nominal size; the grid puts its
// lower-left corner on the cell and scales it, and calls Dispose before it destroys the card.
//
// Per frame the base does nothing; a card that animates overrides Update.
class BaseItem : public engine::Behaviour {
public:
    // Stores the nominal size w x h (card units) and the input depth tz; each card's own Create
    // calls this first and then builds its look at that size.
    virtual void Create(float w, float h, float tz) {
        width = w;
        height = h;
        touchZ = tz;
    }
    virtual void SetID(int i) { id = i; }
    virtual int GetID() { return id; }
    // Unregister the card's buttons and its bus registration; nothing in the base.
    virtual void Dispose() {}

    // Input depth of the card, usually its screen's touchBaseZ.
    float touchZ = 0;
    // Nominal size in card units.
    float width = 0;
    float height = 0;
    // What the card shows (an offer's id, a slot index); 0 until SetID.
    int id = 0;
};
