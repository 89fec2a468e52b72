#pragma once

#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class ItemInventoryLoot;
class LootStorage;

// A grid of the storage screen: the warehouse grid (mainStorage) shows the warehouse's slots, one
// jar per place with a buy-slot card at its end; the overflow grid shows the stacks beyond the
// slots, in boxes, which are sold when the next mission starts. A tap on a stack asks the game
// manager for the sell confirm; the panel books the sale on the confirm's accept, and the warehouse
// grid books a bought slot.
//
// The screen sets the selectable type and SetIsMainStorage before CreateWithBox.
class MenuComponentInventoryLoot : public MenuBaseComponent, public GameEventReceiver {
public:
    // The smallest card width, reference pixels.
    static constexpr float ITEM_SIZE = 130;
    // Card height per card width: the jar sheet's 184 x 224.
    static constexpr float ITEM_ASPECT = 224.0f / 184.0f;
    // Height of the gap above the grid, reference pixels.
    static constexpr float TOP_SPACER_HEIGHT = 8;
    // Raise of the buy-slot card's button, reference pixels.
    static constexpr int ADD_SLOT_OFFSET_Y = 24;
    // Place sprite below "GFX/HUD/".
    static inline const std::string SLOT_SPRITE = "storage_board_184";

    void SetIsMainStorage(bool s) { mainStorage = s; }

    // --- panel ---
    // The grid with its places and buy-slot card, the gap above it, the cards sorted.
    void AddComponents() override;
    // The cards sorted again; the height and positions corrected at once.
    void UpdateComponents() override;
    // The base easing; once the height is reached, the buy-slot caption fades in.
    void Update(float dt) override;
    // A tapped stack opens its sell confirm; empty places do nothing.
    void OnObjectClicked(engine::SceneObject* o) override;
    // A pressed stack shrinks its jar.
    void OnObjectPressed(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // Sales, slot purchases and warehouse changes (see the source).
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- grid ---
    // The range of warehouse positions this grid shows, from the warehouse now.
    void UpdateItemCount();
    // Cards of stacks that left the range go, new stacks of the range get a card in the first free
    // place; sorted orders the range by loot sort order, then amount (largest first), then
    // storage order. Cards that stay keep their places.
    void UpdateInventoryList(bool sorted, float updateDelay);
    // The grid's component, or null.
    ComponentBaseItemList* Grid() const;
    // The card on a grid object, or null.
    static ItemInventoryLoot* CardOf(engine::SceneObject* o);

    // --- state ---
    engine::ObjectHandle itemList, topSpacer;
    // Card size, reference pixels.
    float itemWidth = ITEM_SIZE, itemHeight = ITEM_SIZE * ITEM_ASPECT;
    bool mainStorage = true;
    // Places shown, and the warehouse positions itemStart .. itemEnd - 1 they show.
    int itemCount = 0;
    int itemStart = 0;
    int itemEnd = 0;

private:
    void OnSellLoot(const GameEventManager::GameEvent& ge);
    void OnAddSlot(const GameEventManager::GameEvent& ge);
};
