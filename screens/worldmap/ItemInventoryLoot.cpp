/*
 * Shows one storage place as a jar or box with an icon and an amount. Create builds the parts once
 * from a copied stack; Update then looks the stack up by serial, refreshes the amount and animates
 * the jar. OnPressed only raises a flag and a counter, which the next Update turns into a shrink
 * and then clears.
 */
#include "screens/worldmap/ItemInventoryLoot.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "state/WarehouseManager.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

const std::string kJar = "GFX/HUD/storage_glass_184";
const std::string kBox = "GFX/HUD/storage_box_184";
const std::string kGlow = "GFX/HUD/storage_glow_184x80";
// Places inside the card (jar units for the icon), and depths.
constexpr float kJarY = -4;
constexpr float kIconY = 124;
constexpr float kIconScale = 0.85f;
constexpr float kGlowY = 54;
constexpr float kTextY = 46;

std::string AmountText(int amount) { return "\u00d7" + std::to_string(amount); }

}  // namespace

void ItemInventoryLoot::Create(const LootStorage& ls, float w, float h, float tz, bool ms) {
    BaseItem::Create(w, h, tz);
    lootStorage = ls;
    mainStorage = ms;
    // The sprites are drawn for a width of 184, so a card 92 units wide scales each part by 0.5.
    jarScale = itemMaxScale = w / JAR_WIDTH;
    scaleSpeed = DEFAULT_SCALE_SPEED;
    itemScale = {itemMaxScale, itemMaxScale, 1};
    visualStackSize = ls.amount;

    engine::SceneObject* jar =
        MenuSprites::MakeSprite(ms ? kJar : kBox, &Object(), {w / 2, kJarY, -0.1f}, {jarScale, jarScale, 1});
    if (jar) emptyJar = jar->Handle();
    // An empty place stops here with just its jar. The other handles stay unset, and LiveStack
    // returns null for such a card, so Update never touches the amount text.
    if (IsEmpty()) return;
    // The icon is a child of the jar and shrinks with it. The glow and the text hang on the card
    // itself and keep their size during a press.
    if (jar)
        if (engine::SceneObject* icon = MenuSprites::MakeSprite(
                "GFX/" + ls.imageFileName, jar, {0, kIconY, -0.1f}, {kIconScale, kIconScale, 1}))
            itemIcon = icon->Handle();
    if (engine::SceneObject* glow = MenuSprites::MakeSprite(
            kGlow, &Object(), {w / 2, jarScale * kGlowY, -0.2f}, {jarScale, jarScale, 1}))
        stackSizeGlow = glow->Handle();
    MenuText::Style st;
    st.anchor = engine::TextAnchor::MIDDLE_CENTER;
    st.alignment = engine::TextAlignment::CENTER;
    st.outline = MenuText::OUTLINE_BLACK;
    st.fontSize = AMOUNT_FONT_SIZE;
    stackSizeText =
        MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(), AmountText(ls.amount), st,
                       {w / 2, jarScale * kTextY, -0.3f}, GameManager::DEFAULT_TEXT_SIZE * jarScale);
}

// The result points into the warehouse's own list, so fetch it afresh for each use. If the stack
// is gone, Update leaves the last amount on display.
LootStorage* ItemInventoryLoot::LiveStack() const {
    if (IsEmpty() || !GameManager::instance) return nullptr;
    WarehouseManager* wm = GameManager::instance->GetWarehouseManager();
    if (!wm) return nullptr;
    for (LootStorage& s : wm->warehouseStorage)
        if (s.serial == lootStorage.serial) return &s;
    return nullptr;
}

void ItemInventoryLoot::OnPressed() {
    if (IsEmpty()) return;
    itemPressCount = 2;
    itemPressed = true;
}

void ItemInventoryLoot::Update(float dt) {
    if (itemPressed)
        itemScale.x = std::max(itemScale.x - dt * scaleSpeed, itemMaxScale - PRESSED_SHRINK);
    else
        itemScale.x = std::min(itemScale.x + dt * scaleSpeed, itemMaxScale);
    itemScale.y = itemScale.x;

    if (const LootStorage* live = LiveStack()) {
        lootStorage.amount = live->amount;
        // A drop, say from 5 to 3, restarts the jar from zero scale; a rise from 3 to 5 changes
        // just the text.
        if (live->amount != visualStackSize) {
            if (live->amount < visualStackSize) {
                // A smaller stack pops back in so that the player sees the change.
                itemScale = {0, 0, 1};
                scaleSpeed = SCALE_SPEED_STACK_CHANGED;
            }
            visualStackSize = live->amount;
            MenuText::SetText(stackSizeText, AmountText(visualStackSize));
        }
    }
    // Applied after the amount check so that a jar reset to zero is drawn that way in the same
    // frame.
    ApplyJarScale();

    // One Update uses up a press: the count goes from 2 to 1, then to 0, and the flag drops. The
    // jar stays shrunk only if OnPressed is called again before the next Update.
    if (itemPressCount > 0) {
        --itemPressCount;
        if (itemPressCount >= 1) {
            --itemPressCount;
            if (itemPressCount == 0) itemPressed = false;
        }
    }
}

void ItemInventoryLoot::ApplyJarScale() {
    if (engine::SceneObject* jar = emptyJar.Get()) jar->transform.localScale = itemScale;
}
