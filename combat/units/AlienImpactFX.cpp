/*
 * Shows a hit or a lasting effect as an animated sprite attached to a unit, and removes it when
 * its time is up. Create picks the style, sheet, position and lifetime from the weapon special,
 * and has to run before Update, which relies on them. Update then advances the timers, derives
 * scale, alpha and frame, and finally frees the unit's effect slot and destroys its own object.
 * ResetAnimationTimer can prolong a running effect in between.
 */
#include "combat/units/AlienImpactFX.h"

#include <algorithm>
#include <cmath>

#include "combat/units/Alien.h"
#include "combat/units/RandomRange.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

using Special = WeaponData::Special;

}  // namespace

void AlienImpactFX::Create(Alien* p, WeaponData::Special s, float dt, float dMultiplier) {
    parent = engine::Ref<Alien>(p);
    special = s;
    h = 0;
    scaleMultiplier = 1;
    // The given lifetime holds for the repeating effects; the two single hits replace it with 0.1
    // per frame, so their frames play through once.
    maxTimer = dt;
    const float hf = p ? p->heightFactor : 1;
    const float unitH = p ? p->alienData.h : 0;
    const char* path = "";
    if (s == Special::FLESH_HIT) {
        impactStyle = ImpactFXStyle::SINGLE;
        path = "GFX/FX/FX_alien_hit_01";
        maxTimer = 0.3f;
        maxAnimationFrames = 3;
        offsetY = unitH;
        x = RandomRange::Real(-16, 16);
        y = offsetY + hf * (64 + RandomRange::Real(-16, 16));
        if (dMultiplier > 1.25f) scaleMultiplier = 1.33f;
    } else if (s == Special::WOOD_HIT) {
        impactStyle = ImpactFXStyle::SINGLE;
        path = "GFX/FX/FX_wood_impact_01";
        maxTimer = 0.4f;
        maxAnimationFrames = 4;
        offsetY = unitH;
        x = RandomRange::Real(-8, 8);
        y = offsetY + hf * (64 + RandomRange::Real(-8, 8));
    } else if (s == Special::LIGHTNING || s == Special::FIRE || s == Special::ACID) {
        impactStyle = ImpactFXStyle::REPEAT;
        maxAnimationFrames = 3;
        offsetY = 40;
        x = 0;
        y = hf * (48 + RandomRange::Real(-8, 8)) + 40;
        path = s == Special::LIGHTNING ? "GFX/FX/FX_effect_electro_01"
               : s == Special::FIRE    ? "GFX/FX/FX_effect_fire_01"
                                       : "GFX/FX/FX_effect_acid_01";
    }
    timer = 0;
    animationTimer = 0;
    if (*path) fxAnimation = MenuSprites::LoadSheet(path);
    if (engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        o->name = "ImpactSprite";
        o->SetParent(&Object());
        o->transform.localPosition = {x, y, -0.01f};
        // Starts at zero scale, so nothing is visible until the first Update sets the real size.
        o->transform.localScale = {0, 0, 1};
        fxSprite = o->Handle();
        fxSpriteRenderer = o->GetRef<engine::SpriteRenderer>();
        if (auto* r = fxSpriteRenderer.Get()) r->sprite = fxAnimation.empty() ? nullptr : fxAnimation.front();
    }
}

// Makes the effect last at least t from now and never shortens it: at timer 3 of 4, a t of 2 moves
// the end to 5.
void AlienImpactFX::ResetAnimationTimer(float t) { maxTimer = std::max(maxTimer, timer + t); }

void AlienImpactFX::Update(float dt) {
    animationTimer += dt;
    timer = std::min(timer + dt, maxTimer);
    const Alien* p = parent.Get();
    // The unit has died: the effect pops out.
    if (!p || p->alienData.isDead) timer = std::max(timer, maxTimer - 0.25f);

    float scale = scaleMultiplier;
    float alpha = 1;
    int frame = 0;
    const int frames = std::max(maxAnimationFrames, 1);
    if (impactStyle == ImpactFXStyle::REPEAT) {
        // Grows to full size in the first quarter second. In the last quarter it swells and fades
        // instead: 0.1 before the end, scale is 1.6 and alpha 0.4.
        if (timer < 0.5f) scale = std::min(4 * timer, 1.0f) * scaleMultiplier;
        if (timer > maxTimer - 0.25f) {
            scale = std::max(1 + 4 * (timer - (maxTimer - 0.25f)), 1.0f) * scaleMultiplier;
            alpha = std::max(4 * (maxTimer - timer), 0.0f);
        } else if (special == Special::ACID && timer >= 0.5f) {
            // The sine starts from 0 at 0.5, so the acid's pulsing begins without a jump in size.
            scale = (1 + 0.2f * std::sin(4 * (timer - 0.5f))) * scaleMultiplier;
        }
        // Uses its own timer, which isn't clamped or moved ahead when the unit dies, so the loop
        // runs on evenly: 0.75 gives 7 % 3 = frame 1.
        frame = static_cast<int>(std::floor(animationTimer / 0.1f)) % frames;
    } else {
        frame = static_cast<int>(std::floor(timer / 0.1f)) % frames;
    }
    if (engine::SceneObject* o = fxSprite.Get()) o->transform.localScale = {scale, scale, 1};
    if (auto* r = fxSpriteRenderer.Get()) {
        // The second modulo keeps the index valid when the sheet has fewer frames than expected.
        if (!fxAnimation.empty()) r->sprite = fxAnimation[static_cast<size_t>(frame) % fxAnimation.size()];
        r->color = {1, 1, 1, alpha};
    }

    if (timer < maxTimer) return;
    if (Alien* unit = parent.Get()) {
        // Clears the slot only if it still refers to this effect, so a newer one that has taken
        // its place is kept.
        if (special == Special::LIGHTNING && unit->lightningFX.Raw() == this) {
            unit->lightningFX = {};
            unit->hasLightningFX = false;
        }
        if (special == Special::FIRE && unit->fireFX.Raw() == this) {
            unit->fireFX = {};
            unit->hasFireFX = false;
        }
        if (special == Special::ACID && unit->acidFX.Raw() == this) {
            unit->acidFX = {};
            unit->hasAcidFX = false;
        }
    }
    Object().Destroy();
}
