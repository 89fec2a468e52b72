#pragma once

#include <cstdint>

#include "core/GameEventManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "worldmap/WorldMapSelectable.h"

class PurchaseDefaultButton;

// The extra cell at the end of an item grid that sells one more slot: a purchase button with a plus
// icon, priced in cash, that greys while the player's cash is short. A tap sends the cell's event
// with a GameEventManager::ExtendedPurchaseObject for GAME_EVENT_ADD_INVENTORY_SLOT at the price.
//
// Made from PrefabFactory::ADDITIONAL_ITEM_SLOT by the grid (ComponentBaseItemList::
// AddAdditionalItemSlot), which places, pops in and removes it.
class AdditionalItemSlot : public engine::Behaviour {
public:
    // The plus icon's looks: normal and greyed, below "GFX/HUD/".
    static constexpr const char* ICON_ACTIVE = "button_x_blue_active_156";
    static constexpr const char* ICON_INACTIVE = "button_x_blue_inactive_156";
    // The button's drawn size is this much larger than its touch area.
    static constexpr float EXTRA_SIZE = 0.2f;
    // The icon's own size; the button is scaled so that it fills the cell.
    static constexpr float ICON_SIZE = 156;

    // --- life cycle ---
    // The button of a cell w x h for the building st: a tap sends et; price p in cash; a and level
    // kept (level not used); touch scale sc, screen input depth tz, the button oy higher in the cell.
    void Create(GameEventManager::EventType et, WorldMapSelectable::SelectableType st, int level, int64_t p,
                int a, float w, float h, float sc, float tz, float oy);
    // The button's Dispose, Hide and Show.
    void Dispose();
    void Hide();
    void Show();

    PurchaseDefaultButton* Button() const;

    // --- state ---
    // The screen's input depth.
    float touchZ = 0;
    // The plus icon (a ToggleSpritePrefab: normal, greyed).
    engine::ObjectHandle slotIcon;
    // The PurchaseDefaultButton's object.
    engine::ObjectHandle button;
    // Cell size, grid units.
    float width = 0;
    float height = 0;
    float offsetY = 0;
    float scale = 1;
    // Cash price.
    int64_t price = 0;
    // Kept, not used.
    int ap = 0;
    GameEventManager::EventType eventType = GameEventManager::EventType::NONE;
    bool isAvailable = false;
    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::NONE;
};
