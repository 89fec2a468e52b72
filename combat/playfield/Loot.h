#pragma once

#include "combat/playfield/LootData.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class LootManager;

// The view of one loot item: its picture above a ground shadow while it bounces, shrinking into
// its collector when taken, blinking in its last seconds on the ground. It holds the item's model.
//
// The loot manager drives Update; the engine skips it (enabled is off).
class Loot : public engine::Behaviour {
public:
    Loot() { enabled = false; }

    // Takes the model (pointing its unit at this view) and the owner, and builds the picture and
    // the shadow; both show nothing until the item's delay has run out.
    void Create(const LootData& ld, LootManager* p);
    // Runs the model one step and draws it. dt in seconds.
    void Update(float dt) override;

    // The resource path of a type's picture; empty for types without one.
    static const char* GetSpritePath(LootData::LootType lt);

    // The picture and the ground shadow (the shadow goes once the bounce has ended).
    engine::ObjectHandle lootSprite;
    engine::ObjectHandle shadowSprite;
    engine::SpritePtr mySprite;
    // The model.
    LootData lootData;
    // The owning manager.
    engine::Ref<LootManager> parent;
    // The blink colour is applied.
    bool visualBlinkState = false;
    bool hasShadow = false;
    // The picture sits this far below the model position: 24, or 12 for tech and crafting items.
    float visualOffsetY = 24;
    // 1; 0.9 for alien tech, 0.8 for crafting material.
    float scaleMultiplier = 1;
};
