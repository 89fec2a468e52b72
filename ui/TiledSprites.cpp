/*
 * Static helpers for widgets that are drawn as several sprite tiles. LoadVariations fetches one
 * sheet for each look, MakeTile makes the child objects that draw, and Place and Show then move
 * those tiles and choose their sprites. The class keeps no state: sheets, handles and renderers
 * stay with the caller, who passes them back in on later calls. A tile that is gone is skipped,
 * and a sprite index outside its sheet leaves the tile without a picture.
 */
#include "ui/TiledSprites.h"

#include "core/PrefabFactory.h"
#include "engine/platform/Log.h"
#include "ui/MenuSprites.h"

std::vector<std::vector<engine::SpritePtr>> TiledSprites::LoadVariations(
    const std::vector<std::string>& names, size_t minSprites, const char* kind) {
    std::vector<std::vector<engine::SpritePtr>> sheets;
    for (const std::string& name : names) {
        const std::string path = "GFX/" + name;
        // A sheet that is too short is logged but kept, so that sheets[i] goes on matching
        // names[i].
        sheets.push_back(MenuSprites::LoadSheet(path));
        if (sheets.back().size() < minSprites)
            engine::Log::Error(std::string(kind) + " sheet with fewer than " + std::to_string(minSprites) +
                               " sprites : " + path);
    }
    return sheets;
}

bool TiledSprites::IsVariation(int s, int count, const char* kind) {
    if (s >= 0 && s < count) return true;
    engine::Log::Error(std::string(kind) + " variation out of range : " + std::to_string(s));
    return false;
}

void TiledSprites::MakeTile(engine::SceneObject& parent, engine::ObjectHandle& tile,
                            engine::Ref<engine::SpriteRenderer>& renderer, engine::Color& color) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!object) return;
    object->SetParent(&parent);
    object->transform.localPosition = {0, 0, 0};
    object->transform.localScale = {1, 1, 1};
    tile = object->Handle();
    // Without a renderer the tile still gets its handle, while renderer and color stay as the
    // caller set them.
    if (engine::SpriteRenderer* r = object->GetComponent<engine::SpriteRenderer>()) {
        renderer = engine::Ref<engine::SpriteRenderer>(r);
        color = r->color;
    }
}

void TiledSprites::Place(engine::ObjectHandle tile, engine::Vec3 position, engine::Vec3 scale) {
    if (engine::SceneObject* object = tile.Get()) {
        object->transform.localPosition = position;
        object->transform.localScale = scale;
    }
}

void TiledSprites::Show(const engine::Ref<engine::SpriteRenderer>& renderer,
                        const std::vector<engine::SpritePtr>& sheet, int i) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->sprite = i >= 0 && i < static_cast<int>(sheet.size()) ? sheet[i] : nullptr;
}

engine::Vec2 TiledSprites::SpriteSize(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.Get();
    return r && r->sprite ? r->sprite->size : engine::Vec2{};
}
