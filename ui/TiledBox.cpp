/*
 * Builds a resizable box from a three by three grid of tiles, with or without a centre. Create
 * settles from the first sheet whether there is a centre, and SpriteIndex uses that answer both
 * when tiles are made and when sprites are put on them. SetSize derives the whole grid from the
 * corner size measured in Create.
 */
#include "ui/TiledBox.h"

#include "engine/scene/SceneObject.h"
#include "ui/TiledSprites.h"

namespace {

// Sprites a box sheet needs at least: every piece but the centre.
constexpr size_t kMinSprites = 8;

}  // namespace

void TiledBox::Create(const std::vector<std::string>& variations, float w, float h, int s) {
    tileSprites = TiledSprites::LoadVariations(variations, kMinSprites, "Box");
    maxVariations = static_cast<int>(tileSprites.size());
    // Must be set before the loop below, which asks SpriteIndex. The first sheet decides for every
    // variation, so all of them need the same sprite layout.
    emptyCenterElement = tileSprites.empty() || tileSprites[0].size() != TILE_COUNT;
    selected = TiledSprites::IsVariation(s, maxVariations, "Box") ? s : 0;
    for (int k = 0; k < TILE_COUNT; ++k)
        if (SpriteIndex(k) >= 0) TiledSprites::MakeTile(Object(), tiles[k], tileRenderer[k], tileColor[k]);
    ShowSelected();

    // Every tile is scaled by the top-left corner's own size.
    const engine::Vec2 corner = TiledSprites::SpriteSize(tileRenderer[0]);
    tileWidth = corner.x;
    tileHeight = corner.y;
    SetSize(w, h);
}

void TiledBox::SetSize(float w, float h) {
    float cw = tileWidth, ch = tileHeight;
    // With 16 x 16 corners a 100 x 60 box leaves a 68 x 28 centre. Each axis is handled alone: at
    // a width of 20, mw is -12, so the corners become 10 wide but keep their height.
    float mw = w - 2 * cw, mh = h - 2 * ch;
    if (mw < 0) {
        cw = w / 2;
        mw = 0;
    }
    if (mh < 0) {
        ch = h / 2;
        mh = 0;
    }
    width = w;
    height = h;

    const float columnX[3] = {0, cw, cw + mw}, columnW[3] = {cw, mw, cw};
    // Rows in reading order, the top row first; y grows upwards.
    const float rowY[3] = {ch + mh, ch, 0}, rowH[3] = {ch, mh, ch};
    // A sheet without a measurable corner leaves the tiles at scale 0 rather than dividing by 0.
    const float sx = tileWidth > 0 ? 1 / tileWidth : 0.0f, sy = tileHeight > 0 ? 1 / tileHeight : 0.0f;
    for (int k = 0; k < TILE_COUNT; ++k) {
        // In that 100 x 60 box tile 5 has column 2 and row 1: it sits at (84, 16), 16 wide and 28
        // high, scaled by (1, 1.75).
        const int column = k % 3, row = k / 3;
        tilePosition[k] = {columnX[column], rowY[row], 0};
        tileScale[k] = {columnW[column] * sx, rowH[row] * sy, 1};
        TiledSprites::Place(tiles[k], tilePosition[k], tileScale[k]);
    }
    ShowSelected();
}

void TiledBox::SetVariation(int s) {
    if (!TiledSprites::IsVariation(s, maxVariations, "Box")) return;
    selected = s;
    ShowSelected();
}

void TiledBox::SetOpacity(float a) {
    for (int k = 0; k < TILE_COUNT; ++k) {
        tileColor[k].a = a;
        // A missing centre has no renderer and is skipped, though its stored tint still changes.
        if (engine::SpriteRenderer* renderer = tileRenderer[k].Get()) renderer->color = tileColor[k];
    }
}

int TiledBox::SpriteIndex(int k) const {
    if (!emptyCenterElement) return k;
    if (k == CENTER_TILE) return -1;
    // Without a centre, tiles 0 to 3 keep their index and later ones move down by one: tile 5
    // takes sprite 4, tile 8 sprite 7.
    return k < CENTER_TILE ? k : k - 1;
}

void TiledBox::ShowSelected() {
    // Holds off the lookup when no sheet was loaded, as selected is then 0 with an empty list.
    if (selected < 0 || selected >= maxVariations) return;
    const std::vector<engine::SpritePtr>& sheet = tileSprites[selected];
    for (int k = 0; k < TILE_COUNT; ++k) TiledSprites::Show(tileRenderer[k], sheet, SpriteIndex(k));
}
