/*
 * Builds a horizontal bar from three tiles and lays it out again on each resize. Create loads the
 * sheets, makes the tiles and measures the left end; SetSize, which it calls last, turns that
 * measure into positions and scales. The tint is kept per tile, apart from the layout.
 */
#include "ui/TiledBar.h"

#include "engine/scene/SceneObject.h"
#include "ui/TiledSprites.h"

void TiledBar::Create(const std::vector<std::string>& variations, float w, float h, int s) {
    tileSprites = TiledSprites::LoadVariations(variations, TILE_COUNT, "Bar");
    maxVariations = static_cast<int>(tileSprites.size());
    selected = TiledSprites::IsVariation(s, maxVariations, "Bar") ? s : 0;
    for (int k = 0; k < TILE_COUNT; ++k)
        TiledSprites::MakeTile(Object(), tiles[k], tileRenderer[k], tileColor[k]);
    // The sprites go on first because the left end is measured through its renderer.
    ShowSelected();

    // Every tile is scaled by the left end's own size.
    const engine::Vec2 end = TiledSprites::SpriteSize(tileRenderer[0]);
    tileWidth = end.x;
    tileHeight = end.y;
    height = h;
    // SetSize reads this but leaves it alone: a 40 x 64 end in a bar made 32 high gives 0.5, so
    // full ends stay 20 wide at later heights too.
    tileWidthMultiplier = tileHeight > 0 ? h / tileHeight : 1;
    SetSize(w, h);
}

void TiledBar::SetSize(float w, float h) {
    float e = tileWidth * tileWidthMultiplier;
    // With ends of 20, a width of 100 leaves a middle of 60; a width of 30 gives -10, so each end
    // loses 5 and the middle gets no width.
    float m = w - 2 * e;
    if (m < 0) {
        e += m / 2;
        m = 0;
    }
    width = w;
    height = h;

    // A sheet without a measurable end leaves the tiles at scale 0 rather than dividing by 0.
    const auto along = [this](float length) { return tileWidth > 0 ? length / tileWidth : 0.0f; };
    const float sy = tileHeight > 0 ? h / tileHeight : 0.0f;
    tilePosition = {engine::Vec3{0, 0, 0}, engine::Vec3{e, 0, 0}, engine::Vec3{e + m, 0, 0}};
    tileScale = {engine::Vec3{along(e), sy, 1}, engine::Vec3{along(m), sy, 1}, engine::Vec3{along(e), sy, 1}};
    for (int k = 0; k < TILE_COUNT; ++k) TiledSprites::Place(tiles[k], tilePosition[k], tileScale[k]);
    ShowSelected();
}

void TiledBar::SetVariation(int s) {
    if (!TiledSprites::IsVariation(s, maxVariations, "Bar")) return;
    selected = s;
    ShowSelected();
}

void TiledBar::SetOpacity(float a) {
    for (int k = 0; k < TILE_COUNT; ++k) {
        tileColor[k].a = a;
        ApplyTint(k);
    }
}

void TiledBar::SetColor(engine::Color c) {
    for (int k = 0; k < TILE_COUNT; ++k) {
        tileColor[k] = c;
        ApplyTint(k);
    }
}

void TiledBar::ShowSelected() {
    // With no sheet loaded selected is still 0, and this check prevents indexing an empty list.
    if (selected < 0 || selected >= maxVariations) return;
    const std::vector<engine::SpritePtr>& sheet = tileSprites[selected];
    for (int k = 0; k < TILE_COUNT; ++k) TiledSprites::Show(tileRenderer[k], sheet, k);
}

void TiledBar::ApplyTint(int k) {
    if (engine::SpriteRenderer* renderer = tileRenderer[k].Get()) renderer->color = tileColor[k];
}
