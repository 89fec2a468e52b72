#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// The background of one cell of an item grid: a sprite with variations stretched over the cell,
// or nothing. A pressed cell's background pulses: it shrinks a little while the press is renewed
// and grows back afterwards. Slot objects are pooled by their grid and never destroyed by it.
//
// Made from PrefabFactory::ITEM_SLOT by the grid, which calls Create at once.
class ItemSlot : public engine::Behaviour {
public:
    // Largest shrink of the pulse, as a share of the cell.
    static constexpr float MAX_TOUCH_SCALE = 0.035f;
    // Pulse speed, share per second.
    static constexpr float TOUCH_SCALE_SPEED = 0.5f;
    // The sprite's assumed size before one is loaded.
    static constexpr float DEFAULT_SPRITE_SIZE = 128;

    // --- life cycle ---
    // A cell of w x h showing "GFX/HUD/" + s[0] (further names are variations); "" as s[0] (or no
    // names) makes an invisible slot.
    void Create(float w, float h, const std::vector<std::string>& s);
    // Shows variation slot; nothing on an invisible slot.
    void SetSprite(int slot);
    // Renews the pulse of a visible slot for two frames.
    void OnTouchHold();

    // --- per frame ---
    // The pulse: while renewed it shrinks by TOUCH_SCALE_SPEED x dt up to MAX_TOUCH_SCALE and counts
    // the renewal down, then it grows back to full size; dt in seconds.
    void Update(float dt) override;

    // --- state ---
    // The sprite object, or an empty holder for an invisible slot.
    engine::ObjectHandle slotItem;
    bool isEmpty = false;
    // Cell size, grid units.
    float width = 0;
    float height = 0;
    // The sprite's own size, pixels.
    float itemWidth = DEFAULT_SPRITE_SIZE;
    float itemHeight = DEFAULT_SPRITE_SIZE;
    // Frames the pulse is still renewed.
    int onTouchCount = 0;
    // Current shrink, 0..MAX_TOUCH_SCALE.
    float onTouchScale = 0;
    bool onTouchActive = false;

private:
    void ApplyTouchScale();
};
