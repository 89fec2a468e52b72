// The purchasable extra slot of the item grid: the last cell sells one more slot, with an info line
// below the grid that offers it for free or states its price.

#include <algorithm>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDManager.h"
#include "tutorial/TutorialPointer.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/BaseMenu.h"
#include "ui/ComponentBaseItemList.h"
#include "ui/MenuBaseComponent.h"
#include "ui/MenuSprites.h"
#include "ui/MenuText.h"

namespace {

// The extra slot starts its pop-in at this scale.
constexpr float kPopInStart = 0.1f;
// The tutorial hand of a free slot: its direction, swing and place in the cell.
constexpr float kHandRotation = 270;
constexpr float kHandRange = 15;
constexpr float kHandInsetX = 16;
constexpr float kHandY = 200;
constexpr float kHandZ = -20.1f;
// The label's measured height that the money icon is drawn at scale 1 for.
constexpr float kIconReferenceHeight = 54;

}  // namespace

// Null when there is no extra slot, when its object is gone, or when that object lacks the
// component, so callers must test the result.
AdditionalItemSlot* ComponentBaseItemList::Extra() const {
    if (!hasAdditionalItemSlot) return nullptr;
    engine::SceneObject* object = additionalItemSlot.Get();
    return object ? object->GetComponent<AdditionalItemSlot>() : nullptr;
}

// Grows the slot from its cell's centre. Its origin is the lower-left corner, so the position is
// moved by half the cell less half the scaled cell: for a cell 100 wide, scale 0.1 gives an x
// offset of 50 - 5 = 45 and scale 1 gives 0.
void ComponentBaseItemList::PlaceExtra() {
    if (!hasAdditionalItemSlot || itemList.empty()) return;
    engine::SceneObject* object = additionalItemSlot.Get();
    if (!object) return;
    const engine::Vec3 base = itemList.back().targetBasePosition;
    const float s = additionalItemSlotCurrentScale.x;
    additionalItemSlotCurrentPosition = {base.x + scaledItemWidth * 0.5f - s * 0.5f * scaledItemWidth,
                                         base.y + scaledItemHeight * 0.5f - s * 0.5f * scaledItemHeight,
                                         additionalItemSlotCurrentPosition.z};
    object->transform.localPosition = additionalItemSlotCurrentPosition;
    object->transform.localScale = additionalItemSlotCurrentScale;
}

void ComponentBaseItemList::AddAdditionalItemSlot(EventType et, int level, int64_t price, int ap) {
    // Removing the old slot first also undoes its lift of the cells and its share of the height,
    // so neither is applied twice.
    if (hasAdditionalItemSlot) RemoveAdditionalItemSlot(false);
    eventType = et;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::ADDITIONAL_ITEM_SLOT);
    AdditionalItemSlot* extra = object ? object->GetComponent<AdditionalItemSlot>() : nullptr;
    // On failure the grid gains no cell, but an earlier extra slot has already been removed.
    if (!extra) {
        if (object) object->Destroy();
        return;
    }
    const MenuBaseComponent* panel = parent.Get();
    extra->Create(et, selectableType, level, price, ap, scaledItemWidth, scaledItemHeight, scale,
                  panel ? panel->ScreenTouchBaseZ() : 0, additionalItemSlotOffsetY);
    // The extra slot is not a pool slot: it is placed like a cell but leaves the pool's count alone.
    AppendCell(*object);
    // Set before MakeInfoLine, which parents the tutorial hand to this object.
    additionalItemSlot = object->Handle();
    hasAdditionalItemSlot = true;
    const engine::Vec3 base = itemList.back().targetBasePosition;
    additionalItemSlotCurrentScale = {kPopInStart, kPopInStart, 1};
    additionalItemSlotCurrentPosition = {base.x, base.y, 0};
    object->transform.localPosition = additionalItemSlotCurrentPosition;
    object->transform.localScale = additionalItemSlotCurrentScale;

    // Room for the info line under the bottom row; the insertion point stays.
    additionalHeightForText = ADD_SLOT_INFO_TEXT_HEIGHT;
    // The new last cell is lifted too. The shown y jumps to its new place, while the shown x is
    // left alone, so a card sliding sideways carries on.
    for (BaseItemStruct& cell : itemList) {
        cell.targetBasePosition.y += ADD_SLOT_INFO_TEXT_HEIGHT;
        cell.visualItemPosition.y = cell.targetBasePosition.y;
    }
    PlaceCells();
    height += ADD_SLOT_INFO_TEXT_HEIGHT;
    UpdateTouchSize();

    // Zero alpha has to be in place before MakeInfoLine, which copies it into the texts and the
    // icon; UpdateFontColor then raises it.
    priceTagFaceColor = {1, 1, 1, 0};
    priceTagOutlineColor = {0.1f, 0.1f, 0.1f, 0};
    MakeInfoLine(price);
}

// Expects the extra cell to be last in itemList and already lifted, since the line hangs below
// that cell's origin: with base.y 48 and spacer 10, y is 48 - 24 - 5 = 19. The texts are made at x
// 0 and measured first, because the starting x depends on the total width.
void ComponentBaseItemList::MakeInfoLine(int64_t price) {
    const engine::Vec3 base = itemList.back().targetBasePosition;
    const float c = base.x + scaledItemWidth / 2;
    const float y = base.y - ADD_SLOT_INFO_TEXT_HEIGHT / 2 - spacer / 2;
    const float textScale = GameManager::DEFAULT_TEXT_SIZE;
    MenuText::Style style;
    style.face = priceTagFaceColor;
    style.outline = priceTagOutlineColor;
    style.fontSize = GameManager::GetDefaultH3Size();
    const LocalizationManager* lm = LocalizationManager::instance;

    float labelWidth = 0, iconWidth = 0, priceWidth = 0, iconScale = 1;
    // Zero and negative prices both count as free. The icon and price widths then stay 0, so the
    // label alone is centred.
    if (price < 1) {
        slotInfoText = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(),
                                      lm ? lm->GetText("EXPAND_FOR_FREE") : std::string(), style,
                                      {0, y, -0.1f}, textScale);
        labelWidth = MenuText::Measure(slotInfoText, textScale).x;
        if (engine::SceneObject* hand = PrefabFactory::Create(PrefabFactory::TUTORIAL_POINTER)) {
            if (auto* pointer = hand->GetComponent<TutorialPointer>()) {
                pointer->Create(kHandRotation, TutorialPointer::PointerLocation::FREE_PRODUCTION_SLOT);
                pointer->pointingRange = kHandRange;
            }
            // As a child of the slot object the hand shares its pop-in scale, and its position is
            // relative to the slot: for a cell 128 wide, x is 64 - 16 = 48.
            hand->SetParent(additionalItemSlot.Get());
            hand->transform.localPosition = {scaledItemWidth * 0.5f - kHandInsetX, kHandY, kHandZ};
            hand->transform.localScale = {1, 1, 1};
            tutorialPointer = hand->Handle();
            hasTutorialPointer = true;
        }
    } else {
        slotInfoText = MenuText::Make(PrefabFactory::EMPTY_TEXT_PREFAB, &Object(),
                                      (lm ? lm->GetText("COSTS") : std::string()) + ": ", style,
                                      {0, y, -0.1f}, textScale);
        const engine::Vec2 label = MenuText::Measure(slotInfoText, textScale);
        labelWidth = label.x;
        // The icon follows the label's measured height: 27 gives scale 0.5 and a width of 57.
        iconScale = label.y / kIconReferenceHeight;
        iconWidth = MONEY_ICON_WIDTH * iconScale;
        slotInfoPrice = MenuText::Make(PrefabFactory::EMPTY_NUMBER_TEXT_PREFAB, &Object(),
                                       HUDManager::GetNumberText(price), style, {0, y, -0.1f}, textScale);
        priceWidth = MenuText::Measure(slotInfoPrice, textScale).x;
        if (engine::SceneObject* icon = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
            icon->SetParent(&Object());
            icon->transform.localScale = {iconScale, iconScale, 1};
            if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) {
                renderer->sprite = MenuSprites::LoadCached(MONEY_ICON);
                renderer->color = {1, 1, 1, priceTagFaceColor.a};
            }
            slotInfoIcon = icon->Handle();
        }
    }

    // The line is centred under the extra slot and kept inside the grid.
    const float total = labelWidth + iconWidth + priceWidth;
    // With c 50 and total 200 the line would start at -50, so it starts at 0. With c 550 and width
    // 600 it would end at 650, so it starts at 400.
    float x0 = c - total / 2;
    if (x0 < 0)
        x0 = 0;
    else if (c + total / 2 > width)
        x0 = width - total;
    MenuText::Place(slotInfoText, {x0, y, -0.1f});
    if (engine::SceneObject* icon = slotInfoIcon.Get())
        icon->transform.localPosition = {x0 + labelWidth + iconWidth / 2, y, -0.1f};
    MenuText::Place(slotInfoPrice, {x0 + labelWidth + iconWidth, y, -0.1f});
}

// The handles are cleared as well because a free line sets no price or icon and would otherwise
// keep the old ones.
void ComponentBaseItemList::DestroyInfoLine() {
    for (engine::ObjectHandle* part : {&slotInfoText, &slotInfoPrice, &slotInfoIcon}) {
        if (engine::SceneObject* object = part->Get()) object->Destroy();
        *part = {};
    }
}

void ComponentBaseItemList::RemoveAdditionalItemSlot(bool replaceWithItemSlot, int apGained) {
    if (!hasAdditionalItemSlot || itemList.empty()) return;
    // Extra() reads the flag and the handle, so this must come before either is cleared.
    if (AdditionalItemSlot* extra = Extra()) extra->Dispose();
    const engine::Vec3 base = itemList.back().targetBasePosition;
    // The insertion point returns to the freed cell, so the next cell takes the extra slot's
    // place.
    currentX = base.x;
    currentY = base.y;
    if (engine::SceneObject* object = additionalItemSlot.Get()) object->Destroy();
    itemList.pop_back();
    hasAdditionalItemSlot = false;
    additionalItemSlot = {};
    hasTutorialPointer = false;
    tutorialPointer = {};
    DestroyInfoLine();

    // Appended while the cells are still lifted, so the loop below lowers the new cell together
    // with the rest.
    if (replaceWithItemSlot) AppendPoolSlot();
    for (BaseItemStruct& cell : itemList) {
        cell.targetBasePosition.y -= additionalHeightForText;
        // Card slides in progress end here, on both axes.
        cell.visualItemPosition = cell.targetBasePosition;
    }
    PlaceCells();
    additionalItemSlotCurrentScale = {kPopInStart, kPopInStart, 1};
    // The lift is zeroed only after height and currentY have used it; currentY needs it because it
    // was taken from a lifted cell. A height of 348 becomes 300.
    height -= additionalHeightForText;
    currentY -= additionalHeightForText;
    additionalHeightForText = 0;
    UpdateTouchSize();
}

// A full remove and add, so the pop-in and the fade start over, and a price that crosses 1
// switches between the free and the paid line.
void ComponentBaseItemList::UpdateAdditionalItemSlot(int level, int price, int ap) {
    if (!hasAdditionalItemSlot) return;
    RemoveAdditionalItemSlot(false);
    AddAdditionalItemSlot(eventType, level, price, ap);
}

// A menu frame time of 0.05 adds 0.2 to the alpha, which is capped at 1. The fade also advances
// without an extra slot, but adding one resets the alpha to 0.
void ComponentBaseItemList::UpdateFontColor(float dt) {
    if (priceTagFaceColor.a < 1) {
        const float a = std::min(priceTagFaceColor.a + FADE_IN_SPEED * BaseMenu::MenuFrameTime(dt), 1.0f);
        priceTagFaceColor.a = a;
        priceTagOutlineColor.a = a;
    }
    if (!hasAdditionalItemSlot) return;
    MenuText::SetColors(slotInfoText, priceTagFaceColor, priceTagOutlineColor);
    MenuText::SetColors(slotInfoPrice, priceTagFaceColor, priceTagOutlineColor);
    if (engine::SceneObject* icon = slotInfoIcon.Get())
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>())
            renderer->color = {1, 1, 1, priceTagFaceColor.a};
}
