/*
 * Lays out cards in a grid of equal cells that fills a given width, and slides the cards when one
 * is inserted or removed. Cells and cards are separate: inserting and removing pass card handles
 * from cell to cell, and MoveCards then brings the shown positions to the cells over the next
 * frames. New cells join the bottom row, so adding or dropping a row shifts the remaining cells
 * and changes the height. Slot objects are reused from a pool, and an optional extra slot stays
 * behind the ordinary cells as the last one.
 */
#include "ui/ComponentBaseItemList.h"

#include <algorithm>
#include <cmath>

#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/AdditionalItemSlot.h"
#include "ui/BaseItem.h"
#include "ui/BaseMenu.h"
#include "ui/ItemSlot.h"
#include "ui/MenuBaseComponent.h"

namespace {

// Depths of the slots and of the settled cards in front of the grid.
constexpr float kSlotZ = -0.1f;
constexpr float kCardZ = -0.2f;

// Moves value towards target by step without passing it.
float Towards(float value, float target, float step) {
    // Stops exactly on the target, which lets MoveCards detect arrival by plain equality. The step
    // must not be negative.
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

// --- rules ---

int ComponentBaseItemList::ItemsPerRow(float w, float s, float itemW) {
    // With w 1000, s 20 and itemW 188 this is 980 / 208 = 4.7, so 4 cells. The finite test catches
    // a zero divisor, and a width too small for one card still gives 1, so callers can divide by
    // the result.
    const float n = std::floor((w - s) / (s + itemW));
    return std::isfinite(n) && n >= 1 ? static_cast<int>(n) : 1;
}

// Beyond the threshold the speed grows with the squared distance up to a cap. At the threshold
// itself the factor is 1, so the speed does not jump there.
float ComponentBaseItemList::SlideSpeed(float baseSpeed, float d2, bool employeeSortMode) {
    if (d2 <= SLOW_SLIDE_SQUARED) return baseSpeed;
    return baseSpeed * std::min(d2, employeeSortMode ? MAX_SLIDE_SQUARED_SORTING : MAX_SLIDE_SQUARED) /
           SLOW_SLIDE_SQUARED;
}

// --- life cycle ---

void ComponentBaseItemList::Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl,
                                   float sc) {
    Create(p, w, itemW, itemH, s, sl, sc, std::vector<std::string>{DEFAULT_SLOT_SPRITE}, 0);
}

void ComponentBaseItemList::Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl,
                                   float sc, const std::string& sig) {
    Create(p, w, itemW, itemH, s, sl, sc, std::vector<std::string>{sig}, 0);
}

void ComponentBaseItemList::Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl,
                                   float sc, const std::vector<std::string>& sig, int us) {
    width = w;
    itemWidth = itemW;
    itemHeight = itemH;
    spacer = s;
    scale = sc;
    slots = sl;
    additionalHeightForText = 0;
    parent = engine::Ref<MenuBaseComponent>(p);
    menuComponentParent = parent;
    moveUpPositionSpeed = MOVE_UP_DEFAULT_SPEED;
    selectableType = p ? p->selectableType : WorldMapSelectable::SelectableType::NONE;

    itemsPerRow = ItemsPerRow(w, s, itemW);
    // The leftover width goes into the cells: with w 1000, s 20 and 4 per row a cell is (1000 -
    // 60) / 4 = 235 wide. A card of nominal width 188 is then scaled by 1.25, and its height by
    // the same factor. These sizes must be known before the first slot is added.
    const float cell = (w - s * static_cast<float>(itemsPerRow - 1)) / static_cast<float>(itemsPerRow);
    widthPerItem = cell + s;
    scaledItemWidth = cell;
    itemScale = itemW > 0 ? cell / itemW : 1;
    scaledItemHeight = itemH * itemScale;
    height = scaledItemHeight;

    slotItemGFX = sig;
    slotItemVariation = us;
    currentX = currentY = 0;
    // An empty grid already counts one row and has its height.
    rows = 1;
    itemList.clear();
    for (int i = 0; i < sl; ++i) AddItemSlot();
    additionalItemSlotCurrentScale = {1, 1, 1};
    // Registered after the slots have been added, because each further row raises height.
    RegisterTouch(width * scale, height * scale, (p ? p->ScreenTouchBaseZ() : 0) + BACKGROUND_TOUCH_OFFSET);
}

void ComponentBaseItemList::ApplySettings(const engine::ComponentSettings& settings) {
    engine::ReadSetting(settings, "touchOnScale", touchOnScale);
    engine::ReadSetting(settings, "employeeSortMode", employeeSortMode);
}

void ComponentBaseItemList::UpdateTouchSize() { SetTouchSize(width * scale, height * scale); }

void ComponentBaseItemList::Dispose() {
    // The extra slot has its own registrations, so Dispose, Hide and Show pass the call to it
    // besides handling the grid's own touch area.
    if (AdditionalItemSlot* extra = Extra()) extra->Dispose();
    for (BaseItemStruct& cell : itemList) DestroyCard(cell.item);
    TouchComponent::Dispose();
}

void ComponentBaseItemList::Hide() {
    if (AdditionalItemSlot* extra = Extra()) extra->Hide();
    TouchComponent::Hide();
}

void ComponentBaseItemList::Show() {
    if (AdditionalItemSlot* extra = Extra()) extra->Show();
    TouchComponent::Show();
}

// --- cells ---

int ComponentBaseItemList::CellCount() const {
    // As the extra slot is the last entry, the ordinary cells are exactly the indices 0 to
    // CellCount() - 1.
    return static_cast<int>(itemList.size()) - (hasAdditionalItemSlot ? 1 : 0);
}

engine::SceneObject* ComponentBaseItemList::AddItemSlot() {
    AdditionalItemSlot* extra = Extra();
    if (!hasAdditionalItemSlot || !extra) return AppendPoolSlot();
    // The extra slot stays last: an ordinary cell takes its place and it is appended again.
    const int64_t price = extra->price;
    const int ap = extra->ap;
    // Price, ap and event are copied first, because they are needed to build the extra slot again
    // after the old one has been removed.
    const EventType et = eventType;
    RemoveAdditionalItemSlot(true);
    // Taken before the extra slot returns, since back() would then be the extra slot and not the
    // new ordinary cell.
    engine::SceneObject* slot = itemList.empty() ? nullptr : itemList.back().slot.Get();
    AddAdditionalItemSlot(et, 0, price, ap);
    return slot;
}

// The first slotsUsed entries of bufferSlotList are in the grid and the rest are inactive spares.
// With 5 created and 3 used, the next cell takes entry 3 and creates nothing.
engine::SceneObject* ComponentBaseItemList::AppendPoolSlot() {
    engine::SceneObject* slot = nullptr;
    if (slotsUsed < slotsCreated) {
        slot = bufferSlotList[slotsUsed].Get();
        if (slot) slot->SetActive(true);
    }
    // Reached when there is no spare or when the spare's object is gone. In the second case the
    // new slot takes over the old entry, so slotsCreated stays equal to the list's length.
    if (!slot) {
        slot = PrefabFactory::Create(PrefabFactory::ITEM_SLOT);
        if (!slot) return nullptr;
        if (auto* itemSlot = slot->GetComponent<ItemSlot>())
            itemSlot->Create(scaledItemWidth, scaledItemHeight, slotItemGFX);
        if (slotsUsed < slotsCreated)
            bufferSlotList[slotsUsed] = slot->Handle();
        else {
            bufferSlotList.push_back(slot->Handle());
            slotsCreated += 1;
        }
    }
    // Set for reused slots too, as slotItemVariation may have changed since they were last shown.
    if (auto* itemSlot = slot->GetComponent<ItemSlot>()) itemSlot->SetSprite(slotItemVariation);
    AppendCell(*slot);
    slotsUsed += 1;
    return slot;
}

void ComponentBaseItemList::AppendCell(engine::SceneObject& slot) {
    if (static_cast<int>(itemList.size()) >= itemsPerRow * rows) {
        rows += 1;
        // The grid's origin is its lower edge, so the existing rows move up to free the bottom
        // one. With 4 per row, cells 250 high and spacer 20, the fifth cell lifts the first four
        // by 270 and height goes from 250 to 520. The shift comes before the new cell is appended,
        // which must not move with them.
        ShiftCells(scaledItemHeight + spacer);
        height += scaledItemHeight + spacer;
        UpdateTouchSize();
        currentX = 0;
    }
    slot.SetParent(&Object());
    slot.transform.localPosition = {currentX, currentY, kSlotZ};
    slot.transform.localScale = {1, 1, 1};
    // The two positions share x and y but not depth: the first is the slot's place, the second the
    // place where a card is shown.
    itemList.push_back({slot.Handle(), {}, {currentX, currentY, kSlotZ}, {currentX, currentY, kCardZ}, 0});
    currentX += widthPerItem;
}

void ComponentBaseItemList::AddItemSlots(int ammount) {
    for (int i = 0; i < ammount; ++i) AddItemSlot();
}

void ComponentBaseItemList::RemoveLastSlot() {
    if (hasAdditionalItemSlot) {
        // The extra slot stays last: it goes, the last ordinary cell goes, and it comes back.
        AdditionalItemSlot* extra = Extra();
        const int64_t price = extra ? extra->price : 0;
        const int ap = extra ? extra->ap : 0;
        const EventType et = eventType;
        RemoveAdditionalItemSlot(false);
        // The recursion handles the ordinary cell and relies on hasAdditionalItemSlot having been
        // cleared by the call before it.
        RemoveLastSlot();
        AddAdditionalItemSlot(et, 0, price, ap);
        return;
    }
    if (itemList.empty()) return;
    BaseItemStruct& last = itemList.back();
    if (engine::SceneObject* slot = last.slot.Get()) slot->SetActive(false);
    // Cells leave from the end, so the freed slot is the last used pool entry and becomes the next
    // one to be reused.
    slotsUsed -= 1;
    DestroyCard(last.item);
    itemList.pop_back();
    // The grid keeps its one row when its last cell goes, as a new grid has it.
    if (static_cast<int>(itemList.size()) > itemsPerRow * (rows - 1) || rows <= 1) {
        currentX -= widthPerItem;
        return;
    }
    // With 4 per row and two rows, going from 6 cells to 5 keeps the bottom row, as 5 > 4. Going
    // from 5 to 4 empties it, and the rows above come down.
    rows -= 1;
    ShiftCells(-(scaledItemHeight + spacer));
    height -= scaledItemHeight + spacer;
    UpdateTouchSize();
    // The bottom row is full again: the insertion point is past its end, as after appending its last
    // cell, so that the next removal frees the right place and the next cell starts a new row.
    currentX = widthPerItem * static_cast<float>(itemsPerRow);
}

void ComponentBaseItemList::RemoveAllSlots() {
    for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
        // The extra slot is no pool slot; it is disposed and destroyed below through its own
        // component.
        if (it->slot == additionalItemSlot && hasAdditionalItemSlot) continue;
        if (engine::SceneObject* slot = it->slot.Get()) slot->SetActive(false);
        DestroyCard(it->item);
    }
    itemList.clear();
    if (AdditionalItemSlot* extra = Extra()) {
        extra->Dispose();
        extra->Object().Destroy();
    }
    additionalItemSlot = {};
    hasAdditionalItemSlot = false;
    hasTutorialPointer = false;
    tutorialPointer = {};
    DestroyInfoLine();
    additionalHeightForText = 0;
    rows = 1;
    height = scaledItemHeight;
    UpdateTouchSize();
    currentX = currentY = 0;
    // The slot objects stay in the pool, now all spare, so refilling the grid reuses them from the
    // first entry.
    slotsUsed = 0;
}

void ComponentBaseItemList::ShiftCells(float dy) {
    for (BaseItemStruct& cell : itemList) {
        // Both positions move by the same amount, so a card in mid-slide keeps the distance it
        // still has to cover.
        cell.targetBasePosition.y += dy;
        cell.visualItemPosition.y += dy;
    }
    PlaceCells();
}

void ComponentBaseItemList::PlaceCells() {
    for (const BaseItemStruct& cell : itemList) {
        // The extra slot is placed by PlaceExtra instead, which accounts for its pop-in scale.
        if (hasAdditionalItemSlot && cell.slot == additionalItemSlot) continue;
        if (engine::SceneObject* slot = cell.slot.Get())
            slot->transform.localPosition = cell.targetBasePosition;
        PlaceCard(cell, cell.visualItemPosition);
    }
    PlaceExtra();
}

void ComponentBaseItemList::PlaceCard(const BaseItemStruct& cell, engine::Vec3 at) const {
    engine::SceneObject* card = cell.item.Get();
    if (!card) return;
    card->transform.localPosition = at;
    // Cards are built at nominal size, so the scale is what makes them fill the cell.
    card->transform.localScale = {itemScale, itemScale, 1};
}

void ComponentBaseItemList::DestroyCard(engine::ObjectHandle& card) {
    if (engine::SceneObject* object = card.Get()) {
        // Its buttons leave the input router and its receivers the bus before it goes.
        if (auto* item = object->GetComponent<BaseItem>()) item->Dispose();
        object->Destroy();
    }
    // The caller's handle is emptied even if the object was already gone, so the cell counts as
    // free afterwards.
    card = {};
}

std::vector<engine::Vec3> ComponentBaseItemList::GetPositionList() const {
    std::vector<engine::Vec3> positions;
    // Starts at the top row and works down: with height 520 and cells 250 high the rows lie at y
    // 270 and 0. The extra slot's cell is included when there is one.
    engine::Vec3 p{0, height - scaledItemHeight, kSlotZ};
    for (size_t i = 0; i < itemList.size(); ++i) {
        positions.push_back(p);
        p.x += widthPerItem;
        if ((i + 1) % static_cast<size_t>(itemsPerRow) == 0) {
            p.x = 0;
            p.y -= scaledItemHeight + spacer;
        }
    }
    return positions;
}

// --- cards ---

bool ComponentBaseItemList::Animates() const { return enabled && Object().ActiveInHierarchy(); }

void ComponentBaseItemList::AddItem(engine::SceneObject* i, int index) {
    if (!i || !IsCell(index)) {
        engine::Log::Error("Item list: no cell " + std::to_string(index) + " for a card");
        return;
    }
    BaseItemStruct& cell = itemList[index];
    // The card appears at its cell at once, without a slide. Any card the cell held before is only
    // replaced here, not destroyed, so it must have been passed on first, as InsertItem does.
    cell.visualItemPosition = {cell.targetBasePosition.x, cell.targetBasePosition.y, kCardZ};
    i->SetParent(&Object());
    cell.item = i->Handle();
    PlaceCard(cell, cell.visualItemPosition);
}

void ComponentBaseItemList::InsertItem(engine::SceneObject* go, int index) {
    // index may equal CellCount(), which appends, because a cell is added before the card is
    // stored.
    if (!go || index < 0 || index > CellCount()) {
        engine::Log::Error("Item list: no cell " + std::to_string(index) + " to insert a card at");
        return;
    }
    AddItemSlot();
    // The new cell may have started a row, so the panel has to take up the changed height.
    if (MenuBaseComponent* panel = parent.Get()) {
        panel->ForceHeightCorrection();
        panel->UpdateBasePositions();
    }
    const bool animate = Animates();
    // Runs from the end so that no handle is overwritten before it has been passed on. With 5
    // cells and index 2, j goes 4, 3, 2, with delays of 2, 1 and 0 times DELAY_PER_CELL plus
    // INSERT_DELAY, so the card next to the gap starts first.
    for (int j = CellCount() - 2; j >= index; --j) {
        BaseItemStruct& to = itemList[j + 1];
        to.item = itemList[j].item;
        if (animate) {
            to.blockMovingDelay = static_cast<float>(j - index) * DELAY_PER_CELL + INSERT_DELAY;
            if (to.item) {
                // The card now belongs to the next cell but is still shown at its old one; that
                // difference is what MoveCards works off.
                to.visualItemPosition = itemList[j].targetBasePosition;
                PlaceCard(to, to.visualItemPosition);
            }
        } else {
            to.blockMovingDelay = 0;
            PlaceCard(to, to.visualItemPosition);
        }
    }
    AddItem(go, index);
}

// Only the card goes; the number of cells stays the same. With moveup the later cards close the
// gap and the last cell ends up empty, otherwise the gap remains.
void ComponentBaseItemList::RemoveItem(int index, bool moveup, float initialDelay) {
    if (!IsCell(index) || !itemList[index].item) return;
    DestroyCard(itemList[index].item);
    const int last = CellCount() - 1;
    if (!moveup || index == last) return;
    const bool animate = Animates();
    // Runs forwards, so each cell is read before it is overwritten. Removing index 1 of 5 moves
    // cards 2, 3 and 4 to cells 1, 2 and 3, each starting DELAY_PER_CELL after the one before.
    for (int a = 0; index + a + 1 <= last; ++a) {
        BaseItemStruct& to = itemList[index + a];
        const BaseItemStruct& from = itemList[index + a + 1];
        to.item = from.item;
        if (animate) {
            to.blockMovingDelay = static_cast<float>(a) * DELAY_PER_CELL + initialDelay;
            if (to.item) {
                to.visualItemPosition = from.targetBasePosition;
                PlaceCard(to, to.visualItemPosition);
            }
        } else {
            to.blockMovingDelay = 0;
            PlaceCard(to, to.visualItemPosition);
        }
    }
    // Its card now belongs to the cell before; without this, two cells would hold the same card.
    itemList[last].item = {};
}

engine::SceneObject* ComponentBaseItemList::GetItem(int index) const {
    return IsCell(index) ? itemList[index].item.Get() : nullptr;
}

// --- per frame ---

void ComponentBaseItemList::Update(float dt) {
    dt = BaseMenu::MenuFrameTime(dt);
    // The extra slot pops in, centred in its cell.
    if (hasAdditionalItemSlot && additionalItemSlotCurrentScale.x < 1) {
        const float s = std::min(additionalItemSlotCurrentScale.x + POP_IN_SPEED * dt, 1.0f);
        additionalItemSlotCurrentScale = {s, s, 1};
        PlaceExtra();
    }
    MoveCards(dt);
    if (pressedObjectSelected) {
        // Counted in frames, not seconds. Each accepted press sets the counter back to
        // HOLD_FRAMES, so the selection lapses in the update after that many have passed without
        // one.
        pressFrameCounter -= 1;
        if (pressFrameCounter < 0) {
            pressedObjectSelected = false;
            pressedObject = {};
        }
    }
}

void ComponentBaseItemList::MoveCards(float dt) {
    for (BaseItemStruct& cell : itemList) {
        if (!cell.item) continue;
        engine::Vec3& shown = cell.visualItemPosition;
        const engine::Vec3& base = cell.targetBasePosition;
        // Depth is left out, since the base position carries the slot's depth and not the card's.
        if (shown.x == base.x && shown.y == base.y) continue;
        // The frame that uses up the delay does not move the card yet; the slide starts in the
        // next one.
        if (cell.blockMovingDelay > 0) {
            cell.blockMovingDelay -= dt;
            continue;
        }
        const float dx = base.x - shown.x, dy = base.y - shown.y;
        // Computed anew each frame from the distance left, so a long slide starts fast and slows
        // as it nears the cell.
        const float speed = SlideSpeed(moveUpPositionSpeed, dx * dx + dy * dy, employeeSortMode);
        shown.x = Towards(shown.x, base.x, speed * dt);
        shown.y = Towards(shown.y, base.y, (employeeSortMode ? 1.0f : VERTICAL_SLIDE_SHARE) * speed * dt);
        PlaceCard(cell, shown);
    }
    if (touchOnScale && onTouchCount >= 1) {
        // itemTouchID was stored at the press, and cells may have been removed since, so it is
        // checked against the current list.
        if (itemTouchID >= 0 && itemTouchID < static_cast<int>(itemList.size()))
            if (engine::SceneObject* slot = itemList[itemTouchID].slot.Get())
                if (auto* itemSlot = slot->GetComponent<ItemSlot>()) itemSlot->OnTouchHold();
        onTouchCount -= 1;
    }
}

// --- input ---

int ComponentBaseItemList::CardAt(float x, float y, int only) const {
    const int count = CellCount();
    for (int i = 0; i < count; ++i) {
        if (only >= 0 && i != only) continue;
        const engine::SceneObject* card = itemList[i].item.Get();
        if (!card) continue;
        // Tests where the card is shown now, not its cell, so a sliding card is hit where it is
        // seen. The upper bounds are exclusive, so a point on the shared edge of two touching
        // cards belongs to one of them.
        const engine::Vec3 p = card->WorldPosition();
        if (p.x <= x && x < p.x + scaledItemWidth * scale && p.y <= y && y < p.y + scaledItemHeight * scale)
            return i;
    }
    return -1;
}

bool ComponentBaseItemList::OnClick(float x, float y, int touchID) {
    // Right after an insertion a sliding card can overlap its neighbour: only the first one hit acts.
    const int i = CardAt(x, y);
    if (i >= 0)
        if (MenuBaseComponent* panel = parent.Get()) panel->OnObjectClicked(itemList[i].item.Get());
    // The tap is consumed even when it lands between cards, unlike a press, which OnPress turns
    // down when it hits none.
    return true;
}

bool ComponentBaseItemList::OnPress(float x, float y, int touchID) {
    int i = -1;
    // While a card is selected, only that card accepts presses. It is found by its handle, because
    // an insertion or removal may have passed it to another cell.
    if (pressedObjectSelected) {
        for (int k = 0; k < CellCount(); ++k)
            if (itemList[k].item && itemList[k].item == pressedObject) i = CardAt(x, y, k);
    } else {
        i = CardAt(x, y);
    }
    if (i < 0) return false;
    engine::SceneObject* card = itemList[i].item.Get();
    if (MenuBaseComponent* panel = parent.Get()) panel->OnObjectPressed(card);
    if (!pressedObjectSelected) {
        pressedObjectSelected = true;
        pressedObject = card ? card->Handle() : engine::ObjectHandle();
        if (touchOnScale) itemTouchID = i;
    }
    pressFrameCounter = HOLD_FRAMES;
    if (touchOnScale) onTouchCount = HOLD_FRAMES;
    return true;
}

// Ends the selection at once instead of waiting for the frame counter, so the next press can pick
// another card. A running hold effect is left to count down in MoveCards.
bool ComponentBaseItemList::OnPressCanceled(float x, float y, int touchID) {
    pressedObjectSelected = false;
    pressedObject = {};
    return false;
}
