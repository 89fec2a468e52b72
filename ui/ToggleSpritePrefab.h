#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"

// A picture that shows one of several sprites, its variations (a checkbox's on and off look, a
// card's normal and highlighted background), with its own opacity, tint and drawn size.
//
// The object comes from the template PrefabFactory::TOGGLE_SPRITE_PREFAB, which also carries the
// sprite renderer; the caller calls Create at once, adds further variations, then parents and
// places it. An object whose Create was never called shows nothing and ignores SetSize.
class ToggleSpritePrefab : public engine::Behaviour {
public:
    // --- life cycle ---
    // Starts a new variation list with the sprite at the resource path ("GFX/HUD/x"), taken from
    // the shared sprite cache, shows it and measures its own size into scW, scH.
    void Create(const std::string& filename);
    // Starts a new variation list with every sprite of the sheet at the path, loaded directly, and
    // shows the first. Measures nothing: SetSize is for pictures made with Create.
    void CreateFromStrip(const std::string& filename);
    // Appends the sprite at the path (loaded directly) as the next variation.
    void AddVariation(const std::string& filename);

    // --- look ---
    // Shows variation i (in the order added); an index outside the list changes nothing and logs
    // one line.
    void SetVariation(int i);
    // White at opacity a (0..1): replaces any tint set before.
    void SetOpacity(float a);
    // Tint and opacity c.
    void SetColor(engine::Color c);
    // Scales the object so that the first variation is drawn w x h local units of its parent.
    void SetSize(float w, float h);
    // The drawn sprite's bounding box in screen pixels; empty at the object's position when
    // nothing is shown.
    engine::Rect GetBounds() const;

    // --- state ---
    // The variations, in the order they were added.
    std::vector<engine::SpritePtr> sprites;
    // The renderer on this object; empty when the template has none.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // The first variation's own size in pixels, measured by Create; 0 otherwise.
    float scW = 0;
    float scH = 0;

private:
    void TakeRenderer();
};
