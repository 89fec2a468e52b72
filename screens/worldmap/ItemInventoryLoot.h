#pragma once

#include <cstdint>

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "state/LootStorage.h"
#include "ui/BaseItem.h"

// One place of the storage screen's grids: a jar (warehouse) or a box (overflow) with the icon and
// the amount of the stack it holds, or an empty jar for a free place. The card keeps a copy of the
// stack it was made for and finds the live stack again by its serial, so that it never points into
// the warehouse's list; the amount follows the live stack every frame, and a jar whose amount has
// dropped grows back in visibly. A press shrinks the jar for as long as press reports keep coming.
//
// Made from PrefabFactory::ITEM_INVENTORY_LOOT by MenuComponentInventoryLoot, which hands it to its
// grid; the grid disposes and destroys it.
class ItemInventoryLoot : public BaseItem {
public:
    // Scale of the amount text in units of the text template's size.
    static constexpr float DEFAULT_TEXT_SCALE = 12;
    // Scale units per second: the jar's normal growth, its first growth and its growth after the
    // amount has dropped.
    static constexpr float DEFAULT_SCALE_SPEED = 1;
    static constexpr float SCALE_SPEED_INITIAL = 5;
    static constexpr float SCALE_SPEED_STACK_CHANGED = 2.5f;
    // The sprites' reference width, pixels: every part is drawn at card width / JAR_WIDTH.
    static constexpr float JAR_WIDTH = 184;
    // A pressed jar shrinks this far below its full scale.
    static constexpr float PRESSED_SHRINK = 0.05f;
    // Font size of the amount text.
    static constexpr float AMOUNT_FONT_SIZE = 30;

    // --- life cycle ---
    // Builds the card for stack ls (type NONE: an empty place) at w x h card units, input depth tz;
    // ms: a warehouse jar, else an overflow box.
    void Create(const LootStorage& ls, float w, float h, float tz, bool ms);

    // --- per frame ---
    // The jar's press and growth scale, the amount from the live stack, the press countdown.
    void Update(float dt) override;

    // --- input ---
    // A press report from the grid: the jar stays shrunk for this frame update (non-empty stacks).
    void OnPressed();

    // --- queries ---
    bool IsEmpty() const { return lootStorage.lootType == LootData::LootType::NONE; }
    // The live warehouse stack this card shows, or null (an empty place, or a stack gone).
    LootStorage* LiveStack() const;

    // --- state ---
    engine::ObjectHandle emptyJar, itemIcon, stackSizeGlow, stackSizeText;
    // The stack as last read; its serial names the live stack.
    LootStorage lootStorage;
    // The jar's current scale and its full scale.
    engine::Vec3 itemScale{0, 0, 1};
    float itemMaxScale = 1;
    // Current growth speed, scale units per second.
    float scaleSpeed = DEFAULT_SCALE_SPEED;
    bool itemPressed = false;
    int itemPressCount = 0;
    // Card width / JAR_WIDTH.
    float jarScale = 1;
    // The amount the text shows.
    int visualStackSize = 0;
    bool mainStorage = true;

private:
    void ApplyJarScale();
};
