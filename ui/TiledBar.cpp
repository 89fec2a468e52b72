#include "ui/TiledBar.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SpriteResourceManager.h"
#include "engine/platform/Log.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"

namespace {

// The sheet through the game's shared cache, so that many bars of one look load it once; the
// engine's loader when no game manager is up.
std::vector<engine::SpritePtr> LoadBarSheet(const std::string& path) {
    if (GameManager::instance)
        if (SpriteResourceManager* srm = GameManager::instance->GetSRM()) return srm->LoadAll(path);
    return engine::SpriteLoader::Get().LoadSheet(path);
}

}  // namespace

void TiledBar::Create(const std::vector<std::string>& variations, float w, float h, int s) {
    tileSprites.clear();
    for (const std::string& name : variations) {
        const std::string path = "GFX/" + name;
        tileSprites.push_back(LoadBarSheet(path));
        if (tileSprites.back().size() < TILE_COUNT)
            engine::Log::Error("Bar sheet with fewer than 3 sprites : " + path);
    }
    maxVariations = static_cast<int>(tileSprites.size());
    if (s < 0 || s >= maxVariations) {
        engine::Log::Error("Bar variation out of range : " + std::to_string(s));
        s = 0;
    }
    selected = s;

    for (int k = 0; k < TILE_COUNT; ++k) {
        engine::SceneObject* tile = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
        if (!tile) continue;
        tile->SetParent(&Object());
        tile->transform.localPosition = {0, 0, 0};
        tile->transform.localScale = {1, 1, 1};
        tiles[k] = tile->Handle();
        if (engine::SpriteRenderer* renderer = tile->GetComponent<engine::SpriteRenderer>()) {
            tileRenderer[k] = engine::Ref<engine::SpriteRenderer>(renderer);
            tileColor[k] = renderer->color;
        }
    }
    ShowSelected();

    // The left end as drawn now, before the caller parents and scales the bar.
    tileWidth = 0;
    tileHeight = 0;
    if (engine::SpriteRenderer* left = tileRenderer[0].Get(); left && left->sprite) {
        const engine::Vec3 lossy = left->Object().LossyScale();
        tileWidth = left->sprite->size.x * std::fabs(lossy.x);
        tileHeight = left->sprite->size.y * std::fabs(lossy.y);
    }
    height = h;
    tileWidthMultiplier = tileHeight > 0 ? h / tileHeight : 1;
    SetSize(w, h);
}

void TiledBar::SetSize(float w, float h) {
    float e = tileWidth * tileWidthMultiplier;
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
    for (int k = 0; k < TILE_COUNT; ++k) {
        if (engine::SceneObject* tile = tiles[k].Get()) {
            tile->transform.localPosition = tilePosition[k];
            tile->transform.localScale = tileScale[k];
        }
    }
    ShowSelected();
}

void TiledBar::SetVariation(int s) {
    if (s < 0 || s >= maxVariations) return;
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
    if (selected < 0 || selected >= maxVariations) return;
    const std::vector<engine::SpritePtr>& sheet = tileSprites[selected];
    for (int k = 0; k < TILE_COUNT; ++k)
        if (engine::SpriteRenderer* renderer = tileRenderer[k].Get())
            renderer->sprite = k < static_cast<int>(sheet.size()) ? sheet[k] : nullptr;
}

void TiledBar::ApplyTint(int k) {
    if (engine::SpriteRenderer* renderer = tileRenderer[k].Get()) renderer->color = tileColor[k];
}
