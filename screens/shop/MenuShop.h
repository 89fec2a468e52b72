#pragma once

#include <vector>

#include "core/GameEventReceiver.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/ScrollableMenu.h"
#include "worldmap/WorldMapSelectable.h"

// The shop, a full-screen menu of two columns opened from the shop building. It decides which
// boxes it shows and in which order; the boxes do the selling. On the left: one box per running
// special offer, the crystal packs and the free gifts; on the right: cash cases, the weapons and
// the recipes on sale (each only when there is one), crafting materials and a picture. Its exit
// button asks the menu factory to close it.
class MenuShop : public ScrollableMenu, public GameEventReceiver {
public:
    // Start height of the boxes and of the picture, reference pixels.
    static constexpr float BOX_START_HEIGHT = 256;
    static constexpr float PICTURE_START_HEIGHT = 512;
    // The picture below the right column's boxes, below "GFX/".
    static inline const std::string PICTURE = "Menu/menu_art_shop_688";

    void SetWorldMapSelectable(WorldMapSelectable::SelectableType st) { selectableType = st; }

    // The boxes of both columns, from the player record as it is now.
    void InitComponents() override;
    // Every column's glide stops; the columns keep their offsets.
    void ResetScrollPosition() override;
    // The base disposal, then off the bus.
    void Dispose() override;
    // A special offer's box is taken out of the left column on request.
    void OnEventReceived(const GameEventManager::GameEvent& ge) override;

    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::SHOP;
    // The special-offer boxes, in the order they were added.
    std::vector<engine::ObjectHandle> offers;
    // The other boxes, for the tests and the tutorial hand; empty where the box is left out.
    engine::ObjectHandle cashCasePanel, weaponsPanel, recipesPanel, craftCasePanel, picturePanel,
        diamondsPanel, freeOffersPanel;
};
