/*
 * Keeps a list of sprites and shows one of them through the object's sprite renderer. Create and
 * CreateFromStrip replace the list and look the renderer up again, so one of them has to run
 * before the look is changed. SetVariation swaps the sprite only, leaving colour and scale as they
 * are.
 */
#include "ui/ToggleSpritePrefab.h"

#include "engine/platform/Log.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

void ToggleSpritePrefab::Create(const std::string& filename) {
    sprites = {MenuSprites::LoadCached(filename)};
    // SetVariation writes through spriteRenderer, so the renderer has to be fetched first.
    TakeRenderer();
    SetVariation(0);
    // The sprite's own size, so that SetSize does not depend on where the picture is placed.
    scW = sprites[0] ? sprites[0]->size.x : 0;
    scH = sprites[0] ? sprites[0]->size.y : 0;
}

void ToggleSpritePrefab::CreateFromStrip(const std::string& filename) {
    sprites = engine::SpriteLoader::Get().LoadSheet(filename);
    TakeRenderer();
    if (!sprites.empty()) SetVariation(0);
}

void ToggleSpritePrefab::AddVariation(const std::string& filename) {
    sprites.push_back(MenuSprites::Load(filename));
}

void ToggleSpritePrefab::SetVariation(int i) {
    if (i < 0 || i >= static_cast<int>(sprites.size())) {
        engine::Log::Error("Sprite variation out of range : " + std::to_string(i));
        return;
    }
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->sprite = sprites[i];
}

void ToggleSpritePrefab::SetOpacity(float a) { SetColor({1, 1, 1, a}); }

void ToggleSpritePrefab::SetColor(engine::Color c) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->color = c;
}

void ToggleSpritePrefab::SetSize(float w, float h) {
    if (scW <= 0 || scH <= 0) return;
    // A first variation of 96 x 48 asked to be 48 x 48 gets the scale 0.5, 1. Variations of
    // another size are drawn with that same scale.
    Object().transform.localScale = {w / scW, h / scH, 1};
}

engine::Rect ToggleSpritePrefab::GetBounds() const {
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    const engine::Affine world = Object().WorldMatrix();
    if (!renderer || !renderer->sprite) return {world.tx, world.ty, 0, 0};
    const engine::Vec2 size = renderer->sprite->size, pivot = renderer->sprite->pivot;
    // The sprite's rectangle around its pivot: 100 x 40 with pivot 0.5, 0.5 starts at -50, -20.
    return world.ApplyBounds({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
}

void ToggleSpritePrefab::TakeRenderer() {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(Object().GetComponent<engine::SpriteRenderer>());
}
