#pragma once

#include "engine/scene/ObjectHandle.h"
#include "ui/ScrollableMenu.h"
#include "worldmap/WorldMapSelectable.h"

// The warehouse screen, a full-screen menu of two columns opened from the storage building: on the
// left the overflow grid (only while there are more stacks than slots) above a picture, on the
// right the warehouse grid with its buy-slot card. Its exit button asks the menu factory to close
// it.
class MenuStorage : public ScrollableMenu {
public:
    // Start height of every panel, reference pixels.
    static constexpr float PANEL_START_HEIGHT = 512;
    // The picture below the overflow grid, below "GFX/".
    static inline const std::string PICTURE = "Menu/menu_art_storage_dog_bg";

    void SetWorldMapSelectable(WorldMapSelectable::SelectableType st) { selectableType = st; }

    // The overflow grid (when needed) and the picture on the left, the warehouse grid on the right.
    void InitComponents() override;
    // Every column's glide stops; the columns keep their offsets.
    void ResetScrollPosition() override;

    WorldMapSelectable::SelectableType selectableType = WorldMapSelectable::SelectableType::STORAGE;
    // The panels, for the tests and the tutorial hand.
    engine::ObjectHandle overflowPanel, picturePanel, storagePanel;
};
