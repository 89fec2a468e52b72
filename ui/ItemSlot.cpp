/*
 * Stretches a background sprite over a grid cell and runs its press pulse. Create settles the
 * sprite's own size, by which later scaling divides. OnTouchHold only arms a counter; Update
 * spends it, moves onTouchScale and lets ApplyTouchScale write the result to the sprite object.
 */
#include "ui/ItemSlot.h"

#include <algorithm>

#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/BaseMenu.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

void ItemSlot::Create(float w, float h, const std::vector<std::string>& s) {
    width = w;
    height = h;
    itemWidth = itemHeight = DEFAULT_SPRITE_SIZE;
    isEmpty = s.empty() || s[0].empty();
    engine::SceneObject* item = nullptr;
    // The factory is asked only for a visible slot; if it returns null, the else branch still
    // supplies a holder.
    if (!isEmpty && (item = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB))) {
        if (auto* toggle = item->GetComponent<ToggleSpritePrefab>()) {
            toggle->Create("GFX/HUD/" + s[0]);
            for (size_t i = 1; i < s.size(); ++i) toggle->AddVariation("GFX/HUD/" + s[i]);
            if (toggle->scW > 0 && toggle->scH > 0) {
                itemWidth = toggle->scW;
                itemHeight = toggle->scH;
            }
        }
        item->SetParent(&Object());
    } else {
        item = MenuSprites::MakeEmpty(&Object(), {0, 0, 0});
    }
    if (!item) return;
    item->transform.localPosition = {0, 0, 0};
    // A cell 96 wide over a sprite 128 wide gets 96 / 128 = 0.75.
    item->transform.localScale = {w / itemWidth, h / itemHeight, 1};
    slotItem = item->Handle();
}

void ItemSlot::SetSprite(int slot) {
    if (isEmpty) return;
    engine::SceneObject* item = slotItem.Get();
    if (auto* toggle = item ? item->GetComponent<ToggleSpritePrefab>() : nullptr) toggle->SetVariation(slot);
}

void ItemSlot::OnTouchHold() {
    if (isEmpty) return;
    onTouchCount = 2;
    onTouchActive = true;
}

void ItemSlot::Update(float dt) {
    if (!onTouchActive || isEmpty) return;
    dt = BaseMenu::MenuFrameTime(dt);
    if (onTouchCount >= 1) {
        if (onTouchScale < MAX_TOUCH_SCALE) {
            // With a dt of 0.02 after MenuFrameTime the step is 0.01: one renewal reaches 0.02 in
            // its two frames, a continued press reaches 0.035 in the fourth.
            onTouchScale = std::min(onTouchScale + TOUCH_SCALE_SPEED * dt, MAX_TOUCH_SCALE);
            ApplyTouchScale();
        }
        onTouchCount -= 1;
    } else {
        if (onTouchScale > 0) {
            onTouchScale = std::max(onTouchScale - TOUCH_SCALE_SPEED * dt, 0.0f);
            ApplyTouchScale();
        }
        // The exact comparison works because std::max stops the shrink at 0.
        if (onTouchScale == 0) onTouchActive = false;
    }
}

void ItemSlot::ApplyTouchScale() {
    engine::SceneObject* item = slotItem.Get();
    if (!item) return;
    const float s = onTouchScale;
    // Worked out from the cell size, not from the current scale, so steps don't add up and s = 0
    // restores Create's scale.
    item->transform.localScale = {width * (1 - s) / itemWidth, height * (1 - s) / itemHeight, 1};
    item->transform.localPosition = {width * (width / itemWidth) * s * 0.5f,
                                     height * (height / itemHeight) * s * 0.5f, 0};
}
