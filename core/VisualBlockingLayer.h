#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// Screen dimming: a full-screen black sprite whose opacity its owner sets, e.g. to darken the game
// behind a tutorial screen. It takes no input; touches pass through to whatever lies behind.
//
// The owner makes its object from PrefabFactory::VISUAL_BLOCKING_LAYER (which carries the sprite
// renderer), then calls Create.
class VisualBlockingLayer : public engine::Behaviour {
public:
    // Sprite that covers the screen: 32 x 32 pixels, pivot at its centre.
    static constexpr const char* LAYER_SPRITE = "GFX/HUD/white32x32_center";

    // --- life cycle ---
    // Covers the screen at depth zOrder + 1 (screen pixels), fully transparent.
    void Create(float zOrder);
    // Destroys its own object.
    void Dispose();

    // --- look ---
    // Opacity of the black, 0 (clear) to 1 (black).
    void SetAlpha(float a);

    // Black with the opacity last set.
    engine::Color layerColor{0, 0, 0, 0};
    // The sprite renderer of its object; empty when the template lacks one.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

private:
    void ApplyColor();
};
