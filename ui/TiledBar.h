#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A horizontal bar of any width drawn from a three-tile sheet: a left end, a middle stretched to
// the width and a right end, so that the ends keep their shape. It can hold several sheets
// ("variations", e.g. an active and an inactive look) and switch between them, and it can be
// resized, faded and tinted at any time.
//
// The object comes from the template PrefabFactory::TILED_BAR; the caller calls Create at once,
// then parents and places it. A variation name v is the sheet at "GFX/" + v, whose sprites are
// 0 left end, 1 middle, 2 right end, all as wide as the left end (every tile is scaled by the left
// end's measured size). With every sprite's pivot on its lower-left corner the bar covers x from 0
// to the width and y from 0 to the height from its object's origin.
class TiledBar : public engine::Behaviour {
public:
    // Number of tiles: left end, middle, right end.
    static constexpr int TILE_COUNT = 3;

    // --- life cycle ---
    // Loads one sheet per variation name (through the shared sprite cache), makes the three tiles
    // showing variation s, measures the left end and lays the bar out at w x h (local units).
    void Create(const std::vector<std::string>& variations, float w, float h, int s);

    // --- size ---
    // Lays the tiles out for a bar of w x h local units; the ends shrink when w is below two ends.
    void SetSize(float w, float h);
    void SetWidth(float w) { SetSize(w, height); }
    void SetHeight(float h) { SetSize(width, h); }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

    // --- look ---
    // Shows variation s; an index outside the list changes nothing and logs one line.
    void SetVariation(int s);
    // Every tile keeps its red, green and blue and gets opacity a (0..1).
    void SetOpacity(float a);
    // Every tile's tint becomes c, all four channels.
    void SetColor(engine::Color c);

    // --- state (declaration order as the layout uses it) ---
    // The tile objects: 0 left end, 1 middle, 2 right end.
    std::array<engine::ObjectHandle, TILE_COUNT> tiles;
    // One sprite list per variation, in the sheet's order.
    std::vector<std::vector<engine::SpritePtr>> tileSprites;
    // Each tile's local position and scale, as the last layout set them.
    std::array<engine::Vec3, TILE_COUNT> tilePosition{};
    std::array<engine::Vec3, TILE_COUNT> tileScale{};
    // Each tile's sprite renderer.
    std::array<engine::Ref<engine::SpriteRenderer>, TILE_COUNT> tileRenderer;
    // Each tile's current tint; applied to that tile only.
    std::array<engine::Color, TILE_COUNT> tileColor;
    // The variation shown, 0..maxVariations-1.
    int selected = 0;
    // Number of variations loaded.
    int maxVariations = 0;
    // The left end sprite's own size in pixels, measured when the bar was made.
    float tileWidth = 0;
    float tileHeight = 0;
    // The current size in local units.
    float width = 0;
    float height = 0;
    // Creation height / tileHeight: scales the ends' width so they keep their shape at that height.
    float tileWidthMultiplier = 1;

private:
    // Puts the sprites of the selected variation on the tiles.
    void ShowSelected();
    void ApplyTint(int k);
};
