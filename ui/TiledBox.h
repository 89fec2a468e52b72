#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A box of any size drawn from a nine-tile sheet: four corners at their natural size, four edges
// stretched along their side and a centre stretched both ways, so that the corners keep their
// shape. A sheet of eight sprites has no centre and the box is open in the middle. Like TiledBar
// it can hold several sheets ("variations") and switch between them, and be resized and faded.
//
// The object comes from the template PrefabFactory::TILED_BOX; the caller calls Create at once,
// then parents and places it. A variation name v is the sheet at "GFX/" + v, whose sprites are in
// reading order: 0 top-left, 1 top, 2 top-right, 3 left, 4 centre, 5 right, 6 bottom-left,
// 7 bottom, 8 bottom-right (an eight-sprite sheet leaves out the centre, so its sprites 4 to 7 are
// the right edge and the bottom row). Every tile is scaled by the top-left corner's size. With
// every sprite's pivot on its lower-left corner the box covers 0 to the width by 0 to the height
// from its object's origin.
class TiledBox : public engine::Behaviour {
public:
    // Tiles of a full box, in reading order.
    static constexpr int TILE_COUNT = 9;
    // The tile index of the centre, which a box without centre does not have.
    static constexpr int CENTER_TILE = 4;

    // --- life cycle ---
    // Loads one sheet per variation name (through the shared sprite cache), makes the tiles
    // showing variation s, measures the top-left corner and lays the box out at w x h (local units).
    void Create(const std::vector<std::string>& variations, float w, float h, int s);

    // --- size ---
    // Lays the tiles out for a box of w x h local units; the corners shrink in a direction in which
    // the box is smaller than two corners.
    void SetSize(float w, float h);
    void SetWidth(float w) { SetSize(w, height); }
    void SetHeight(float h) { SetSize(width, h); }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

    // --- look ---
    // Shows variation s; an index outside the list changes nothing and logs one line.
    void SetVariation(int s);
    // The variation shown.
    int GetVariation() const { return selected; }
    // Every existing tile keeps its red, green and blue and gets opacity a (0..1).
    void SetOpacity(float a);

    // --- state ---
    // The tile objects in reading order; tile 4 is empty when the box has no centre.
    std::array<engine::ObjectHandle, TILE_COUNT> tiles;
    // One sprite list per variation, in the sheet's order.
    std::vector<std::vector<engine::SpritePtr>> tileSprites;
    // Each tile's local position and scale, as the last layout set them.
    std::array<engine::Vec3, TILE_COUNT> tilePosition{};
    std::array<engine::Vec3, TILE_COUNT> tileScale{};
    // Each tile's sprite renderer (empty for a missing centre).
    std::array<engine::Ref<engine::SpriteRenderer>, TILE_COUNT> tileRenderer;
    // Each tile's current tint; applied to that tile only.
    std::array<engine::Color, TILE_COUNT> tileColor;
    // The variation shown, 0..maxVariations-1.
    int selected = 0;
    // Number of variations loaded.
    int maxVariations = 0;
    // The top-left corner sprite's own size in pixels, measured when the box was made.
    float tileWidth = 0;
    float tileHeight = 0;
    // The current size in local units.
    float width = 0;
    float height = 0;
    // The first variation's sheet does not hold exactly nine sprites: no centre tile.
    bool emptyCenterElement = false;

private:
    // The sprite index of tile k in a sheet, or -1 for the missing centre.
    int SpriteIndex(int k) const;
    // Puts the sprites of the selected variation on the tiles.
    void ShowSelected();
};
