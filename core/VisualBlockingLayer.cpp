/*
 * Stretches one sprite over the whole screen and tints it. Create finds the renderer, then sets
 * sprite, place and size; Create and SetAlpha both change the stored colour and pass it on through
 * ApplyColor.
 */
#include "core/VisualBlockingLayer.h"

#include "engine/app/Screen.h"
#include "engine/platform/Log.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"

void VisualBlockingLayer::Create(float zOrder) {
    layerColor = {0, 0, 0, 0};
    engine::SpriteRenderer* renderer = Object().GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Log::Error("Screen dimming without a sprite renderer : " + Object().name);
        return;
    }
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
    renderer->sprite = engine::SpriteLoader::Get().LoadSprite(LAYER_SPRITE);

    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Whole-number halving, so an odd screen size puts the centre on a pixel edge.
    Object().transform.localPosition = {static_cast<float>(w / 2), static_cast<float>(h / 2), zOrder + 1};
    // The sprite is 32 pixels a side, so a 1920 x 1080 screen gives a scale of 60 x 33.75.
    Object().transform.localScale = {static_cast<float>(w) / 32, static_cast<float>(h) / 32, 1};
    ApplyColor();
}

void VisualBlockingLayer::Dispose() { Object().Destroy(); }

void VisualBlockingLayer::SetAlpha(float a) {
    layerColor.a = a;
    ApplyColor();
}

void VisualBlockingLayer::ApplyColor() {
    // Without a renderer the colour is stored but shown nowhere.
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->color = layerColor;
}
