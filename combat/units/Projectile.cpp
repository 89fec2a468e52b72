/*
 * Gives a projectile record a body in the scene. Create copies the record, looks up the look of
 * its type and builds child sprites for the flyer and its shadow. Update first advances the copied
 * record, which moves it and deals the hit, and then redraws from the new position and time. The
 * parent object stays at ground level while the sprite child is lifted by the arc height, which
 * keeps the shadow on the ground.
 */
#include "combat/units/Projectile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/ProjectileManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

using PT = ProjectileTypes::ProjectileType;
using SFX = SoundManager::SFX;

constexpr float kPi = 3.14159265f;
constexpr int kAnimationFrames = 3;
constexpr float kAnimationFrameDuration = 0.1f;

// The defaults are what a type without a picture of its own gets: a still dummy sprite, no shadow
// and no launch sound.
struct Look {
    const char* path = "GFX/Dummy/FX_shine";
    bool animated = false;
    bool shadow = false;
    std::optional<SFX> launch = std::nullopt;
};

// The types are spelled out and there is no default label, so a compiler's switch warning can
// point out an enumerator that has no case.
Look LookOf(PT pt) {
    switch (pt) {
        case PT::BULLET:
        case PT::BULLET_SHRINK:
        case PT::BULLET_PANIC:
        case PT::HELPER_BULLET:
            return {.path = "GFX/FX/bullet_64d"};
        case PT::BULLET_EXPLOSIVE:
        case PT::BULLET_SMALL_EXPLOSIVE:
            return {.path = "GFX/FX/bullet_64c"};
        case PT::AXE_GRENADE:
            return {"GFX/FX/FX_grenade_projectile_02", true, true, SFX::THROW};
        case PT::ALIEN_RANGED_SPIT:
            return {"GFX/FX/FX_spit_projectile_01", true, true, SFX::SPIT_ATTACK};
        case PT::ALIEN_RANGED_PLASMA:
            return {"GFX/FX/FX_laserorb_projectile_01", true, true, SFX::PLASMA_ATTACK};
        case PT::ALIEN_UFO_RANGED_GRENADE:
            return {"GFX/FX/FX_grenade_projectile_01", true, true, SFX::THROW};
        case PT::ALIEN_RANGED_EGG:
            return {"GFX/FX/FX_egg_projectile_01", false, true, SFX::THROW};
        case PT::PROJECTILE_DAD_START:
        case PT::PROJECTILE_DAD_END:
        case PT::PROJECTILE_DAUGHTER_START:
        case PT::AXE:
        case PT::AXE_POWER:
        case PT::AXE_LEECH_POWER:
        case PT::AXE_BIG:
        case PT::AXE_BIG_POWER:
        case PT::AXE_LEECH_AOE:
        case PT::PROJECTILE_DAUGHTER_END:
        case PT::PROJECTILE_MOM_START:
        case PT::ROLLING_PIN:
        case PT::ROLLING_PIN_POWER:
        case PT::ROLLING_PIN_DOUBLE:
        case PT::ROLLING_PIN_DOUBLE_POWER:
        case PT::ROLLING_PIN_LEECH_POWER:
        case PT::PROJECTILE_MOM_END:
        case PT::ALIEN_START:
        case PT::ALIEN_MELEE_CLAW:
        case PT::ALIEN_FISH_EXPLOSION:
        case PT::ALIEN_FISH_PRE_EXPLOSION:
        case PT::ALIEN_COMMANDER_RAGE_AOE:
        case PT::ALIEN_END:
        case PT::ULTI_DAMAGE_START:
        case PT::ROLLING_PIN_MASS_PANIC:
        case PT::BULLET_NUKE:
        case PT::RING_OF_FIRE:
        case PT::DRONE_NUKE:
        case PT::HELPER_EXPLOSION:
        case PT::HELPER_STROKE:
        case PT::ULTI_DAMAGE_END:
        case PT::SWAMP_GAS:
        case PT::NONE:
            break;
    }
    return {};
}

// The local position is zeroed after the parent is set, which puts the sprite exactly on the
// parent. Returns null when the factory yields no object, and callers test for that.
engine::SceneObject* MakeSprite(engine::SceneObject& parent, const char* name) {
    engine::SceneObject* s = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!s) return nullptr;
    s->name = name;
    s->SetParent(&parent);
    s->transform.localPosition = {0, 0, 0};
    return s;
}

void Play(SFX sfx) {
    const GameManager* gm = GameManager::instance;
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr) sm->PlaySFX(sfx);
}

}  // namespace

float Projectile::Progress(float maxTime, float time) {
    if (!(maxTime > 0)) return 1;
    return std::clamp((maxTime - std::max(time, 0.0f)) / maxTime, 0.0f, 1.0f);
}

// The sine is 0 at both ends and 1 halfway, so the arc does not shift the start or end height.
// From 25 to 0 with an arc of 200, p = 0.5 gives 12.5 + 200 = 212.5.
float Projectile::ArcHeight(float startHeight, float endHeight, float maxHeight, float p) {
    return startHeight * (1 - p) + p * endHeight + maxHeight * std::sin(p * kPi);
}

// The factor 10 makes the ramps meet full opacity at 0.1 and 0.9: p = 0.05 and p = 0.95 both give
// 0.5.
float Projectile::ShadowAlpha(float p) {
    if (p > 0.9f) return (1 - p) * 10;
    if (p < 0.1f) return p * 10;
    return 1;
}

// From here on the copy in projectileData counts, and changes to the caller's record have no
// effect on this projectile.
void Projectile::Create(const ProjectileData& pd, ProjectileManager* p) {
    projectileData = pd;
    parent = engine::Ref<ProjectileManager>(p);
    ProjectileData& d = projectileData;
    if (!d.isInvisible) {
        const Look look = LookOf(d.pType);
        if (engine::SceneObject* s = MakeSprite(Object(), "ProjectileSprite")) {
            projectileSprite = s->Handle();
            projectileSpriteRenderer = s->GetRef<engine::SpriteRenderer>();
            if (look.animated) {
                hasAnimation = true;
                projectileAnimation = MenuSprites::LoadSheet(look.path);
                maxAnimationFrames = kAnimationFrames;
                animationFrameDuration = kAnimationFrameDuration;
                // Starts on the second frame if the sheet has one, otherwise on the first, and
                // sets no sprite for an empty sheet. Update picks the frames after that.
                if (auto* r = projectileSpriteRenderer.Get())
                    r->sprite = projectileAnimation.size() > 1 ? projectileAnimation[1]
                                : projectileAnimation.empty()  ? nullptr
                                                               : projectileAnimation[0];
            } else {
                mySprite = MenuSprites::LoadCached(look.path);
                if (auto* r = projectileSpriteRenderer.Get()) r->sprite = mySprite;
                // Height is drawn as a shift in y, so the end height is added to the end y. The
                // angle is turned by -90 degrees: a target straight above gives 90 - 90 = 0, one
                // straight to the right gives -90. It is set once and Update leaves it alone.
                const float a = std::atan2(d.endY + d.endHeight - d.startY, d.endX - d.startX);
                s->transform.localRotation = a * 180 / kPi - 90;
            }
            s->transform.localScale = {d.visualScale, d.visualScale, 1};
        }
        if (look.shadow) {
            hasShadow = true;
            shadowSize = 1;
            if (engine::SceneObject* s = MakeSprite(Object(), "ProjectileShadow")) {
                shadowSprite = s->Handle();
                if (auto* r = s->GetComponent<engine::SpriteRenderer>())
                    r->sprite = MenuSprites::LoadCached("GFX/Dummy/alien_shot_shadow");
                s->transform.localScale = {shadowSize * d.visualScale, shadowSize * d.visualScale, 1};
            }
        }
        // Plays at creation, whether or not a start delay is still to run.
        if (look.launch) Play(*look.launch);
    }
    // Links the record back to its scene component. It is set on the copy, since the caller's
    // record does not belong to this object.
    d.unit = engine::Ref<Projectile>(this);
    if (d.startDelay <= 0)
        isActive = true;
    else if (engine::SceneObject* s = projectileSprite.Get())
        s->SetActive(false);
}

// The record has to advance first: its position, time and delay are read by the drawing below.
void Projectile::Update(float dt) {
    ProjectileData& d = projectileData;
    d.Update(dt);
    // The record spends a frame on either the delay or the flight, so in this frame the time is
    // still full and the sprite appears at its start point.
    if (d.startDelay <= 0 && !isActive) {
        if (engine::SceneObject* s = projectileSprite.Get()) s->SetActive(true);
        isActive = true;
    }
    // Invisible types leave here, after the record's update has already dealt with their hit.
    if (d.isInvisible || !isActive) return;
    const float p = Progress(d.maxTime, d.time);
    // endH is the height of an alien target, which the record refreshes as it moves, so the arc
    // ends on an alien above the ground as well.
    d.h = ArcHeight(d.startHeight, d.endHeight + d.endH, d.maxHeight, p);
    Object().transform.localPosition = {d.x, d.y, PlayfieldManager::GetObjectZOrder(d.y)};
    if (engine::SceneObject* s = projectileSprite.Get()) s->transform.localPosition = {0, d.h, 0};
    if (hasShadow)
        if (engine::SceneObject* s = shadowSprite.Get())
            if (auto* r = s->GetComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, ShadowAlpha(p)};
    // At 0.1 seconds a frame, a timer of 0.25 shows frame 2, and 0.35 gives 3, which wraps to 0.
    // The second modulo below keeps the index inside a sheet with fewer than three frames.
    if (hasAnimation && maxAnimationFrames > 0 && !projectileAnimation.empty()) {
        animationTimer += dt;
        const int frame =
            static_cast<int>(std::floor(animationTimer / animationFrameDuration)) % maxAnimationFrames;
        if (auto* r = projectileSpriteRenderer.Get())
            r->sprite = projectileAnimation[static_cast<size_t>(frame) % projectileAnimation.size()];
    }
}
