#pragma once

#include <vector>

#include "combat/units/ProjectileData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class ProjectileManager;

// The scene object of one projectile: it runs its record once per game frame and draws a flying
// one, with its sprite or three-frame animation lifted on its arc, its ground shadow and its
// launch sound. Invisible types (blows, shock waves, explosions) draw nothing.
//
// The projectile manager drives it; the engine skips its Update (enabled is off).
class Projectile : public engine::Behaviour {
public:
    Projectile() { enabled = false; }

    // --- life cycle ---
    // Takes the record and the owner and builds the look of the type.
    void Create(const ProjectileData& pd, ProjectileManager* p);
    void Dispose() {}

    // --- per frame ---
    // The record's flight and hit, then the sprite's place, arc height, shadow and frame.
    void Update(float dt) override;

    // --- rules ---
    // Progress of a flight of maxTime with `time` left, 0 to 1; 1 for a flight without time.
    static float Progress(float maxTime, float time);
    // The height drawn at progress p: from the start height to the end height plus a sine arc.
    static float ArcHeight(float startHeight, float endHeight, float maxHeight, float p);
    // The shadow's opacity at progress p: it fades in over the first and out over the last tenth.
    static float ShadowAlpha(float p);

    // The child sprite of a visible type and its renderer; the ground shadow.
    engine::ObjectHandle projectileSprite;
    engine::Ref<engine::SpriteRenderer> projectileSpriteRenderer;
    engine::ObjectHandle shadowSprite;
    // The single sprite of a non-animated type, or the frames of an animated one.
    engine::SpritePtr mySprite;
    std::vector<engine::SpritePtr> projectileAnimation;
    // The record, owned here.
    ProjectileData projectileData;
    engine::Ref<ProjectileManager> parent;
    bool hasShadow = false;
    float shadowSize = 1;
    bool hasAnimation = false;
    int maxAnimationFrames = 0;
    float animationFrameDuration = 0;
    // Seconds since creation, for the animation.
    float animationTimer = 0;
    // The start delay is over.
    bool isActive = false;
};
