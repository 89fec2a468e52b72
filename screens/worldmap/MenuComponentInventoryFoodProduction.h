#pragma once

#include <string>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentBaseItemList;
class ComponentInventoryFoodProductionHeader;

// The production queue box of the production screen: the header (title, finish-now, remaining time,
// speed-up) above a grid with one card per dish of the line's queue, in queue order, and a buy-slot
// card while the line has fewer than the most slots. The food production manager cooks; this box
// only shows the queue, follows the manager's events, and books what its confirms accept: a bought
// slot, finishing the whole queue for crystals, and the speed-up of a watched advertisement.
//
// The screen sets foodProductionBuildingID and the selectable type before CreateWithBox.
class MenuComponentInventoryFoodProduction : public MenuBaseComponent, public GameEventReceiver {
public:
    // The reference edge of a queue card.
    static constexpr float ITEM_SIZE = 130;
    // Slot background below "GFX/HUD/".
    static inline const std::string SLOT_SPRITE = "production_space_128b";
    // How long its tooltips stay, seconds.
    static constexpr float DISH_TOOLTIP_SECONDS = 2.5f;
    static constexpr float BOOST_TOOLTIP_SECONDS = 4;

    // --- panel ---
    // Grid, buy slot and header; the cards; on the bus.
    void AddComponents() override;
    // The base easing; once the height is reached, the buy-slot caption fades in.
    void Update(float dt) override;
    // A tapped dish shows its name and sale price.
    void OnObjectClicked(engine::SceneObject* o) override;
    // The base disposal, then off the bus.
    void Dispose() override;
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    // --- queue ---
    // The line's slot count.
    int GetItemCount() const;
    // Cards of dishes that left the queue go (later cards move up after updateDelay seconds);
    // every dish without a card gets one in the first free place. Queue order throughout; sorted
    // changes nothing.
    void UpdateInventoryList(bool sorted, float updateDelay);
    ComponentBaseItemList* Grid() const;
    ComponentInventoryFoodProductionHeader* Header() const;

    // --- state ---
    engine::ObjectHandle itemList, headerText;
    float itemSize = ITEM_SIZE;
    std::string locationText;
    int foodProductionBuildingID = 0;

private:
    void OnAddSlot(const GameEventManager::GameEvent& ge);
    void OnFinishProduction(const GameEventManager::GameEvent& ge);
    void OnAdCollected();
    // The buy slot for a line of n slots: free ones skip the confirm.
    void AddBuySlot(int n);
};
