#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/TouchComponent.h"
#include "worldmap/WorldMapSelectable.h"

class AdditionalItemSlot;

// The grid of cards of the inventory, shop, recipe, weapon, family and offer lists: equal cells in
// rows of equal width, the first row on top. Each cell has a slot background (from a pool of slot
// objects the grid keeps for reuse) and may hold one card (BaseItem). Cards slide to their new
// cells, after a short delay, when cards are inserted or removed. A tap or press on a card goes to
// the panel's OnObjectClicked or OnObjectPressed; drags go through to the scrolling column behind.
// Optionally the last cell is a purchasable extra slot with an info line below the grid
// (AddAdditionalItemSlot); while it exists every cell added goes before it.
//
// Units: the panel's reference pixels ("grid units"); `scale` (the screen scale) turns them into
// screen pixels for touches. A cell's origin is its lower-left corner.
//
// Made from PrefabFactory::COMPONENT_BASE_ITEM_LIST in the panel's AddComponents: Create, then the
// panel makes each card (its Create at itemWidth x itemHeight) and puts it in with AddItem. The
// panel refreshes its own height after cells come or go (ForceHeightCorrection or UpdateHeight) and
// calls UpdateFontColor every frame while it shows an extra slot. Indices outside the cells do
// nothing.
//
// Template settings: "touchOnScale" and "employeeSortMode" (bools).
class ComponentBaseItemList : public TouchComponent {
public:
    using EventType = GameEventManager::EventType;

    // One cell.
    struct BaseItemStruct {
        // The slot background, or the extra slot's object.
        engine::ObjectHandle slot;
        // The card, or none.
        engine::ObjectHandle item;
        // The cell's place (the slot's position), grid units.
        engine::Vec3 targetBasePosition;
        // Where the card is shown now.
        engine::Vec3 visualItemPosition;
        // Seconds before the card starts to move.
        float blockMovingDelay = 0;
    };

    // --- constants ---
    // Height of the extra slot's info line below the grid.
    static constexpr float ADD_SLOT_INFO_TEXT_HEIGHT = 48;
    // Card slide speed, grid units per second, before the distance factor.
    static constexpr float MOVE_UP_DEFAULT_SPEED = 1500;
    // The grid takes touches this far behind the screen's input depth (behind the cards' buttons).
    static constexpr float BACKGROUND_TOUCH_OFFSET = 3;
    // Delays, seconds, that panels pass to RemoveItem for their kinds of removal.
    static constexpr float STANDARD_DELETE_DELAY = 0.15f;
    static constexpr float REMOVE_DELETE_DELAY = 0;
    static constexpr float COMSUMED_DELETE_DELAY = 0.3f;
    static constexpr float CUSTOMER_LEFT_DELAY = 0.3f;
    // A card inserted before others waits this long before the first shifted one moves, and each
    // further card 0.03 s more.
    static constexpr float INSERT_DELAY = 0.15f;
    static constexpr float DELAY_PER_CELL = 0.03f;
    // Slides longer than this (squared, grid units) speed up with the distance, up to the limits.
    static constexpr float SLOW_SLIDE_SQUARED = 40000;
    static constexpr float MAX_SLIDE_SQUARED = 200000;
    static constexpr float MAX_SLIDE_SQUARED_SORTING = 400000;
    // Vertical slides run at this share of the speed outside employeeSortMode.
    static constexpr float VERTICAL_SLIDE_SHARE = 0.25f;
    // A held card stays held this many frames after its last press, plus one.
    static constexpr int HOLD_FRAMES = 2;
    // The extra slot pops in at this rate (scale per second) and its info line fades in at FADE_IN.
    static constexpr float POP_IN_SPEED = 6;
    static constexpr float FADE_IN_SPEED = 4;
    // Default slot sprite below "GFX/HUD/".
    static inline const std::string DEFAULT_SLOT_SPRITE = "shop_square_item_128";
    // The money icon of the info line, and its width per unit of icon scale.
    static inline const std::string MONEY_ICON = "GFX/HUD/icon_money_96";
    static constexpr float MONEY_ICON_WIDTH = 114;

    // --- life cycle ---
    // A grid in panel p of width w for cards of itemW x itemH, spacer s between cells, sl cells,
    // screen scale sc, slot sprites sig (below "GFX/HUD/"; "" for invisible slots) showing variation
    // us. At least one card per row, however narrow.
    void Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl, float sc,
                const std::vector<std::string>& sig, int us);
    void Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl, float sc);
    void Create(MenuBaseComponent* p, float w, float itemW, float itemH, float s, int sl, float sc,
                const std::string& sig);
    void ApplySettings(const engine::ComponentSettings& settings) override;

    // --- cells ---
    // Appends a cell (before the extra slot, if there is one) and returns its slot object.
    engine::SceneObject* AddItemSlot();
    void AddItemSlots(int ammount);
    // Removes the last cell (before the extra slot, if there is one); its card is disposed and
    // destroyed. An emptied bottom row goes, but the grid keeps one row.
    void RemoveLastSlot();
    // Removes every cell, card and extra slot; the grid is laid out as a new one.
    void RemoveAllSlots();

    // --- cards ---
    // Puts card i into cell index at once (a card already there is left as it is).
    void AddItem(engine::SceneObject* i, int index);
    // Adds a cell and shifts the cards from index on one cell later, animated, then puts go at index
    // (index may be the new last cell).
    void InsertItem(engine::SceneObject* go, int index);
    // Disposes and destroys the card of cell index; with moveup the later cards move one cell
    // earlier, animated, starting after initialDelay seconds.
    void RemoveItem(int index, bool moveup, float initialDelay);
    // The card of cell index, or null.
    engine::SceneObject* GetItem(int index) const;
    float GetItemScale() const { return itemScale; }
    // The cells' nominal places in reading order.
    std::vector<engine::Vec3> GetPositionList() const;
    void SetTouchOnScale(bool b) { touchOnScale = b; }

    // --- the extra slot ---
    // Vertical offset of the next extra slot's button.
    void SetAdditionalItemSlotOffsetY(int oy) { additionalItemSlotOffsetY = static_cast<float>(oy); }
    // Appends the extra slot for cash price `price` (a tap sends et) and its info line below the
    // grid: "EXPAND_FOR_FREE" with a tutorial hand below 1, else "COSTS: ", the money icon and the
    // price. The grid grows by ADD_SLOT_INFO_TEXT_HEIGHT. level is not used; ap is kept.
    void AddAdditionalItemSlot(EventType et, int level, int64_t price, int ap);
    // Removes the extra slot and its info line; with replaceWithItemSlot an ordinary cell takes its
    // place. apGained is not used.
    void RemoveAdditionalItemSlot(bool replaceWithItemSlot, int apGained = 0);
    // A new price: the extra slot removed and added again with the stored event.
    void UpdateAdditionalItemSlot(int level, int price, int ap);
    // Fades the info line in; the panel calls it every frame.
    void UpdateFontColor(float dt);
    bool HasAdditionalItemSlot() const { return hasAdditionalItemSlot; }

    // --- widget ---
    float GetHeight() override { return height; }
    // The extra slot's Dispose; every card disposed and destroyed; leaves the input router.
    void Dispose() override;
    // The extra slot's Hide and Show; leaves and rejoins the input router.
    void Hide() override;
    void Show() override;

    // --- input (the grid's rectangle, at the screen's depth + BACKGROUND_TOUCH_OFFSET) ---
    // The first card under the tap goes to the panel's OnObjectClicked; consumed in every case.
    bool OnClick(float x, float y, int touchID) override;
    // The first card under the press (or, while one is held, only that card) goes to the panel's
    // OnObjectPressed and is held; consumed when a card was hit.
    bool OnPress(float x, float y, int touchID) override;
    // Releases the held card; not consumed.
    bool OnPressCanceled(float x, float y, int touchID) override;
    bool OnMoveStop(float dy, float dt, int touchID) override { return false; }
    bool OnMove(float dx, float dy, float dt, int touchID) override { return false; }
    bool OnPinchZoom(float d, float dt, float sc) override { return false; }
    bool OnHold(float x, float y, int touchID) override { return false; }

    // --- per frame ---
    // The extra slot's pop-in, the card slides, the pressed slot's pulse and the hold countdown.
    void Update(float dt) override;

    // --- rules ---
    // Cards per row for width w, spacer s and card width itemW; at least 1.
    static int ItemsPerRow(float w, float s, float itemW);
    // Slide speed for a card d2 (squared grid units) from its place: the base speed, times
    // min(d2, limit) / 40000 beyond 200 units (limit 200000, or 400000 in employeeSortMode).
    static float SlideSpeed(float baseSpeed, float d2, bool employeeSortMode);

    // --- state ---
    // The extra slot's info line: label, money icon, price.
    engine::ObjectHandle slotInfoText, slotInfoIcon, slotInfoPrice;
    std::vector<BaseItemStruct> itemList;
    engine::ObjectHandle tutorialPointer;
    bool hasTutorialPointer = false;
    // Grid size, grid units.
    float width = 0;
    float height = 0;
    // The cards' nominal size, card units.
    float itemWidth = 0;
    float itemHeight = 0;
    // Cell width / itemWidth.
    float itemScale = 1;
    float spacer = 0;
    // Screen pixels per grid unit.
    float scale = 1;
    // Horizontal pitch: cell width + spacer.
    float widthPerItem = 0;
    // Cell size, grid units.
    float scaledItemWidth = 0;
    float scaledItemHeight = 0;
    float additionalItemSlotOffsetY = 0;
    int itemsPerRow = 1;
    // Where the next cell goes.
    float currentX = 0;
    float currentY = 0;
    int rows = 1;
    // 0, or ADD_SLOT_INFO_TEXT_HEIGHT while the info line exists.
    float additionalHeightForText = 0;
    // The extra slot's object (the last cell while hasAdditionalItemSlot).
    engine::ObjectHandle additionalItemSlot;
    bool hasAdditionalItemSlot = false;
    engine::Vec3 additionalItemSlotCurrentScale{1, 1, 1};
    engine::Vec3 additionalItemSlotCurrentPosition;
    // Every slot object made, in creation order; the first slotsUsed are in use.
    std::vector<engine::ObjectHandle> bufferSlotList;
    int slotsCreated = 0;
    int slotsUsed = 0;
    // Cells made at Create.
    int slots = 0;
    std::vector<std::string> slotItemGFX;
    int slotItemVariation = 0;
    engine::Ref<MenuBaseComponent> parent;
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
    // The event of the last extra slot.
    EventType eventType = EventType::NONE;
    // The info line's colours; transparent when it is made.
    engine::Color priceTagFaceColor{1, 1, 1, 0};
    engine::Color priceTagOutlineColor{0.1f, 0.1f, 0.1f, 0};
    float moveUpPositionSpeed = MOVE_UP_DEFAULT_SPEED;
    // The held card.
    engine::ObjectHandle pressedObject;
    bool pressedObjectSelected = false;
    // Frames left before the hold expires.
    int pressFrameCounter = 0;
    // Pressed cells pulse their slot background.
    bool touchOnScale = false;
    // Cell index of the pulsing slot, and the frames its pulse is still renewed.
    int itemTouchID = 0;
    int onTouchCount = 0;
    // Card slides use the wider speed limit and full vertical speed.
    bool employeeSortMode = false;

private:
    // The number of ordinary cells (the extra slot excluded).
    int CellCount() const;
    bool IsCell(int index) const { return index >= 0 && index < CellCount(); }
    // A pool slot reactivated or made, appended after the last cell.
    engine::SceneObject* AppendPoolSlot();
    // A new bottom row when the cells fill the rows; then the cell for slot at the insertion point.
    void AppendCell(engine::SceneObject& slot);
    // Every cell's base and shown y move by dy; slots and cards follow.
    void ShiftCells(float dy);
    // Slots at their places, cards where they are shown.
    void PlaceCells();
    void PlaceCard(const BaseItemStruct& cell, engine::Vec3 at) const;
    // Disposes and destroys a card.
    static void DestroyCard(engine::ObjectHandle& card);
    void UpdateTouchSize();
    // Whether cards slide (the grid is shown and enabled) or jump.
    bool Animates() const;
    // The first card under (x, y) in reading order, or -1; only cell `only` when it is not -1.
    int CardAt(float x, float y, int only = -1) const;
    AdditionalItemSlot* Extra() const;
    // The extra slot's parts.
    void PlaceExtra();
    void MakeInfoLine(int64_t price);
    void DestroyInfoLine();
    // Card slides and the pulse of the pressed slot.
    void MoveCards(float dt);
};
