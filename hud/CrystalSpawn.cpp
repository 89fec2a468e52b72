/*
 * Sends crystal sprites from a source to the HUD's crystal icon. Create holds the crystals back in
 * the HUD and sets the schedule; each Update first flies the existing particles, removes those
 * that arrived, then spawns the ones due. A particle releases its value from the hold-back on
 * arrival, not at its spawn. The stream ends when nothing is left to spawn or fly, or when the
 * world map state changes.
 */
#include "hud/CrystalSpawn.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "hud/HUDElements.h"
#include "hud/HUDManager.h"
#include "hud/HUDRules.h"
#include "ui/MenuSprites.h"

namespace {

constexpr const char* kIcon = "GFX/HUD/icon_crystal_96";
// Full size of a particle in default-scale units.
constexpr float kParticleSize = 0.75f;

HUDManager* Hud() { return GameManager::instance ? GameManager::instance->GetHUDManager() : nullptr; }

void Play(SoundManager::SFX sfx) {
    if (GameManager::instance)
        if (SoundManager* sm = GameManager::instance->soundManager.Get()) sm->PlaySFX(sfx);
}

}  // namespace

// --- particle ---

void CrystalSpawn::CrystalData::Create(engine::ObjectHandle sprite, float sx, float sy, float ex, float ey,
                                       float t, int v, float size, float offset, float spread) {
    // The binding and its last position are not set here; SpawnParticle adds them afterwards.
    crystalSprite = sprite;
    startX = sx;
    startY = sy;
    endX = ex;
    endY = ey;
    maxT = t;
    currentT = 0;
    value = v;
    maxSize = size;
    tOffset = offset;
    routeDifuser = spread;
    deleteMe = false;
}

void CrystalSpawn::CrystalData::Update(float dt) {
    if (deleteMe) return;
    // A flight time of 0 or less would divide by zero below, so the standard one stands in.
    const float T = maxT > 0 ? maxT : FLIGHT_TIME;
    currentT = std::min(currentT + dt, T);
    const float t = currentT;
    // The start moves with the panel the crystals come from; once that is gone, from where it was.
    if (const engine::SceneObject* b = binding.Get()) lastBindingPosition = b->WorldPosition();
    const float sx = startX + lastBindingPosition.x, sy = startY + lastBindingPosition.y;
    // A straight line from start to end: at 0.25 s of 0.75 s a third of the way is done.
    const float bx = (sx * (T - t) + endX * t) / T, by = (sy * (T - t) + endY * t) / T;
    const float half = T / 2;
    // Climbs from 0 to T / 2 at mid-flight, then falls more slowly to T / 8. The size thus goes
    // from half to full and ends at 0.625 of maxSize.
    const float bulge = t < half ? t : half - 0.75f * (t - half);
    const float triangle = half - std::fabs(half - t);
    // In radians: a flight of 0.75 s turns the wave by 7.5, a little over one round, and particles
    // made 0.05 s apart are 2.5 out of step.
    const float phi = 10 * (t + 5 * tOffset);
    // The wave scales the coordinates themselves, so the same spread swings wider far from the origin.
    const float x = bx * (1 + routeDifuser * bulge * std::sin(phi));
    const float y = by * (1 - routeDifuser * bulge * std::cos(phi));
    const float s = maxSize * (bulge / T + 0.5f);
    hudelements::Place(crystalSprite, {x, y, 0});
    hudelements::SetScale(crystalSprite, {s, s, 1});
    hudelements::SetSpriteColor(crystalSprite, {1, 1, 1, 2 * triangle / T + 0.5f});
    // The clamp above lets currentT reach T exactly. The value is released once, since deleteMe
    // stops further steps.
    if (t >= T) {
        deleteMe = true;
        if (HUDManager* hud = Hud()) hud->ReduceVisualCrystalsDelayed(value);
    }
}

// --- stream ---

void CrystalSpawn::Create(float x, float y, int a) {
    crystalData.clear();
    sourceX = x;
    sourceY = y;
    crystalsLeft = std::max(a, 0);
    // Resets the spread, so SetRouteDifuser has to be called after Create.
    rDif = 0.25f;
    spawnT = 0;
    spawnDelay = SPAWN_DELAY;
    singleParticleCrystalValue = hudrules::CrystalsPerParticle(a);
    if (HUDManager* hud = Hud())
        hud->SetVisualCrystalsDelayed(crystalsLeft, hudrules::CrystalHoldBackTime(a));
    initialWorldmapState = GameManager::instance && GameManager::instance->IsInWorldMap();
    // Until the icon is seen the particles fly to where they start.
    targetX = x;
    targetY = y;
    FollowTarget();
}

void CrystalSpawn::FollowTarget() {
    // Without a HUD or its icon the last target stays in use.
    const HUDManager* hud = Hud();
    if (!hud) return;
    if (const engine::SceneObject* icon = hud->crystalIcon.Get()) {
        const engine::Vec3 p = icon->WorldPosition();
        targetX = p.x;
        targetY = p.y;
    }
}

void CrystalSpawn::SpawnParticle() {
    engine::SceneObject* sprite = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (sprite) {
        sprite->SetParent(&Object());
        sprite->transform.localPosition = {sourceX, sourceY, 0};
        // Scale 0 hides the sprite until its first flight step, in the next Update, since its
        // position here leaves out the binding.
        sprite->transform.localScale = {0, 0, 1};
        if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = MenuSprites::LoadCached(kIcon);
    }
    FollowTarget();
    CrystalData particle;
    const float defaultScale = GameManager::instance ? GameManager::instance->GetDefaultScale() : 1.0f;
    // The last particle takes what is left: 25 crystals at 2 each make twelve particles of 2 and
    // one of 1. Without a sprite the particle still flies, unseen, so that its value gets
    // released.
    particle.Create(sprite ? sprite->Handle() : engine::ObjectHandle(), sourceX, sourceY, targetX, targetY,
                    FLIGHT_TIME, std::min(crystalsLeft, singleParticleCrystalValue),
                    kParticleSize * defaultScale, timer, rDif);
    particle.SetBinding(binding);
    // Recorded now in case the binding goes before the first flight step.
    if (const engine::SceneObject* b = binding.Get()) particle.lastBindingPosition = b->WorldPosition();
    crystalsLeft -= particle.value;
    crystalData.push_back(particle);
    // Particles come every 0.05 s, so the cool-down of 0.1 s leaves some of them silent.
    if (crystalSFXDelay < 0) {
        Play(SoundManager::SFX::CRYSTAL_GAIN);
        crystalSFXDelay = SFX_COOLDOWN;
    }
}

void CrystalSpawn::Update(float dt) {
    timer += dt;
    crystalSFXDelay -= dt;
    crystalCollectSFXDelay -= dt;
    for (auto it = crystalData.begin(); it != crystalData.end();) {
        it->Update(dt);
        if (!it->deleteMe) {
            ++it;
            continue;
        }
        // Done before the entry is erased, as the entry holds the handle to its sprite.
        hudelements::DestroyObject(it->crystalSprite);
        it = crystalData.erase(it);
        if (crystalCollectSFXDelay < 0) {
            Play(SoundManager::SFX::LOOT_DROP);
            crystalCollectSFXDelay = SFX_COOLDOWN;
        }
    }
    spawnT -= dt;
    // A first frame of 0.12 s spawns three particles at once; they share timer and so the same
    // wave.
    while (spawnT < 0 && crystalsLeft > 0) {
        SpawnParticle();
        spawnT += spawnDelay;
    }
    const bool inWorldMap = GameManager::instance && GameManager::instance->IsInWorldMap();
    const bool alive = (crystalsLeft > 0 || !crystalData.empty()) && inWorldMap == initialWorldmapState;
    // A stream created with 0 crystals ends here in its first Update.
    if (!alive && !Object().IsDestroyPending()) Object().Destroy();
}
