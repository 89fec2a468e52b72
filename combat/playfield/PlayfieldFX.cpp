/*
 * Plays one playfield effect from its set-up to the moment it may be removed. The effect type
 * selects a fixed look, which gives the play time, graphics and offsets, and a child sprite is
 * made that starts at size 0. An update then takes over the followed unit's position, places the
 * object, waits out any delay, and derives size, opacity and frame from the progress. These three
 * values are fields, so a step that sets none of them leaves the last ones showing.
 */
#include "combat/playfield/PlayfieldFX.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroData.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

using FXType = PlayfieldFX::FXType;
using Look = PlayfieldFX::Look;

// A view that exists and is not on its way out this frame.
template <class T>
T* Alive(const engine::Ref<T>& ref) {
    T* t = ref.Get();
    return t && !t->Object().IsDestroyPending() ? t : nullptr;
}

// The animation frame for a whole-number step of the curve, limited to the sheet's last frame.
int Frame(float f, int frames) {
    // The upper bound is held at 0 or more because std::clamp needs low <= high, which a type with
    // 0 frames would break. With 4 frames, an input of 4 at the very end gives frame 3, and a
    // negative input gives frame 0.
    return std::clamp(static_cast<int>(std::floor(f)), 0, std::max(frames - 1, 0));
}

// The growth curve of explosions, impacts and shock waves: twice as fast in the first half, and
// from 1 to 1.5 times the factor in the second; at exactly one half neither part acts.
void Grow(float q, float factor, float& scale) {
    // With factor 1.5 the size is 0.75 at q = 0.25, 1.875 at 0.75 and 2.25 at 1. Both parts tend
    // to the factor at one half, so they join without a step.
    if (q < 0.5f) scale = 2 * q * factor;
    if (q > 0.5f) scale = (q + 0.5f) * factor;
}

}  // namespace

// The values follow the order of Look's fields: play time, size factor, path, frames, sprite lift,
// depth shift. A frame count above 0 makes Create load the path as a sheet, 0 as a single sprite,
// so path and count must be changed together.
Look PlayfieldFX::GetLook(FXType ft) {
    switch (ft) {
        case FXType::EXPLOSION:
        case FXType::HELPER_EXPLOSION:
            return {0.8f, 1.5f, "GFX/FX/FX_grenade_impact_01", 4, 0, 0};
        case FXType::EXPLOSION_AS:
            return {0.8f, 1.5f, "GFX/FX/FX_grenade_impact_02", 4, 0, 0};
        case FXType::TOXIC_EXPLOSION:
            return {0.6f, 1, "GFX/FX/FX_spit_impact_01", 4, 0, 48};
        case FXType::TOXIC_SUICIDE:
            return {0.6f, 1, "GFX/FX/FX_kraky_impact_01", 4, 0, 48};
        case FXType::PLASMA_IMPACT:
            return {0.6f, 1, "GFX/FX/FX_laserorb_impact_01", 4, 0, 48};
        case FXType::TOXIC_CLOUD:
            return {0.6f, 1, "GFX/FX/FX_toxic_cloud_01", 0, 0, 0};
        case FXType::SHOCKWAVE_BASIC:
            return {0.5f, 5.5f, "GFX/FX/FX_shockwave_256", 0, 0, -512};
        case FXType::SHOCKWAVE_ELECTRIC:
            return {0.5f, 2.5f, "GFX/FX/FX_electro_nuke_01", 0, 0, -512};
        case FXType::SHOCKWAVE_DRAIN:
            return {0.5f, 2.75f, "GFX/FX/FX_lifedrain_01", 0, 0, -512};
        case FXType::SHOCKWAVE_MULTISHOT:
            return {0.5f, 3.25f, "GFX/FX/FX_multishot_01", 0, 0, -512};
        case FXType::SHOCKWAVE_FIRE:
            return {0.5f, 2.5f, "GFX/FX/FX_mass_panic_01", 0, 0, -512};
        case FXType::SHOCKWAVE_COMMANDER_AOE:
            return {0.4f, 2.25f, "GFX/FX/FX_commander_aoe_01", 0, 0, -512};
        case FXType::SHOCKWAVE_HEAL:
            return {0.5f, 2.5f, "GFX/FX/FX_healaura_01", 0, 0, -512};
        case FXType::EGGSPLOSION:
            return {0.5f, 1, "GFX/FX/FX_AlienEgg_01", 5, 0, 24};
        case FXType::EGGSPLOSION2:
            return {0.5f, 1, "GFX/FX/FX_AlienEgg_02", 5, 0, 24};
        case FXType::EGG_IMPACT:
            return {0.3f, 1, "GFX/FX/FX_AlienEgg_impact_02", 3, 0, 24};
        case FXType::BARREL_BURST:
            return {0.4f, 1, "GFX/FX/FX_barrel_burst_01", 4, 16, 24};
        case FXType::CRATE_BIG_BURST:
        case FXType::CRATE_SMALL_BURST:
            return {0.4f, 1, "GFX/FX/FX_crate_01_burst", 4, 16, 24};
        case FXType::ALIEN_BOX_BURST:
            return {0.4f, 1, "GFX/FX/FX_ufo_barrel_burst_01", 4, 16, 24};
        case FXType::DUMMY_BURST:
            return {0.4f, 1, "GFX/FX/FX_trainingsdummy_burst_01", 4, 0, 24};
        case FXType::DUMMY_BURST_LARGE:
            return {0.4f, 1.2f, "GFX/FX/FX_trainingsdummy_burst_01", 4, 0, 24};
        case FXType::LIFE_HEAL:
            return {2, 2, "GFX/FX/FX_particle_health", 0, 0, 0};
        case FXType::ENERGY_HEAL:
            return {2, 2, "GFX/FX/FX_particle_energy", 0, 0, 0};
        case FXType::DEATH_SPLASH_FLESH:
        case FXType::DEATH_SPLASH_FLESH_TALL:
            return {0.4f, 1, "GFX/FX/FX_alien_burst_02_meat", 4, 0, 24};
        case FXType::DEATH_SPLASH_FISH:
        case FXType::DEATH_SPLASH_FISH_TALL:
            return {0.4f, 1, "GFX/FX/FX_alien_burst_02_fish", 4, 0, 24};
        case FXType::DEATH_SPLASH_VEGGY:
        case FXType::DEATH_SPLASH_VEGGY_TALL:
            return {0.4f, 1, "GFX/FX/FX_alien_burst_02_veggie", 4, 0, 24};
        case FXType::DEATH_SPLASH_COMMANDER:
        case FXType::DEATH_SPLASH_COMMANDER_TALL:
        case FXType::DEATH_SPLASH_COMMANDER_EXTRA_TALL:
            return {0.4f, 1, "GFX/FX/FX_alien_burst_02_commander", 4, 0, 24};
        case FXType::NONE:
        case FXType::SHOCKWAVE_START:
        case FXType::SHOCKWAVE_END:
        case FXType::DEATH_SPLASH_START:
        case FXType::DEATH_SPLASH_END:
            break;
    }
    // The play time of 0 makes Play leave early and Update mark the effect for removal on its
    // first played frame.
    return {};
}

bool PlayfieldFX::IsShockwave(FXType ft) {
    const int v = static_cast<int>(ft);
    // The bounds repeat the numbers of the enumeration and leave out the markers 6 and 14, so
    // renumbering or adding a wave means changing them here too.
    return v >= 7 && v <= 13;
}

bool PlayfieldFX::IsDeathSplash(FXType ft) {
    const int v = static_cast<int>(ft);
    return v >= 27 && v <= 35;
}

// The object itself is not placed here; the first Update does that through Place. The follow
// fields and additionalOffsetY are left alone, so the overloads below can set them before calling
// this one.
void PlayfieldFX::Create(FXType ft, float px, float py, float ph) {
    x = px;
    y = py;
    h = ph;
    fxType = ft;
    drawOrderCorrectionY = 48;

    const Look look = GetLook(ft);
    maxTimer = look.playTime;
    scaleMultiplier = look.sizeFactor;
    visualOffsetY = look.visualOffsetY;
    drawOrderCorrectionY = look.drawOrderCorrectionY;
    hasAnimation = look.frames > 0;
    maxAnimationFrames = look.frames;
    if (look.path[0] != '\0') {
        if (hasAnimation)
            fxAnimation = MenuSprites::LoadSheet(look.path);
        else
            mySprite = MenuSprites::LoadCached(look.path);
    }
    timer = maxTimer;
    fxScale = 0;
    fxAlpha = 1;
    fxFrame = 0;

    engine::SceneObject* sprite = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    // Without a sprite the effect still counts down and gets removed, since the timer is already
    // set and Place and Show test their references.
    if (!sprite) return;
    sprite->name = "FXSprite";
    sprite->SetParent(&Object());
    sprite->transform.localPosition = {0, h - visualOffsetY, 0};
    sprite->transform.localScale = {0, 0, 1};
    fxSprite = sprite->Handle();
    fxSpriteRenderer = sprite->GetRef<engine::SpriteRenderer>();
    Show();
}

void PlayfieldFX::Create(FXType ft, const AlienData& ad, float oY) {
    alienData = ad.unit;
    additionalOffsetY = oY;
    updateWithAlienData = true;
    Create(ft, ad.x, ad.y, ad.h);
}

// The hero's position is kept apart from x, y and h because Update works out sway and rise afresh
// from it; adding them to x and h themselves would pile the movement up frame by frame.
void PlayfieldFX::Create(FXType ft, const HeroData& hd, float oY) {
    heroData = hd.unit;
    additionalOffsetY = oY;
    updateWithHeroData = true;
    heroX_ = hd.x;
    heroY_ = hd.y;
    heroH_ = hd.h;
    Create(ft, hd.x, hd.y, hd.h);
}

void PlayfieldFX::Update(float dt) {
    if (updateWithAlienData)
        if (const Alien* alien = Alive(alienData); alien && !alien->alienData.removeMe) {
            x = alien->alienData.x;
            y = alien->alienData.y;
            h = alien->alienData.h;
        }
    if (updateWithHeroData) {
        if (const Hero* hero = Alive(heroData); hero && hero->heroData) {
            heroX_ = hero->heroData->x;
            heroY_ = hero->heroData->y;
            heroH_ = hero->heroData->h;
        }
        // Seconds played so far, still 0 during a delay. A heal particle with play time 2 climbs
        // towards 150 units and sways up to 25 to either side.
        const float e = maxTimer - timer;
        x = heroX_ + 25 * std::sin(3 * e);
        y = heroY_;
        h = heroH_ + 75 * e;
    }
    // Placed before the delay is tested, so that a waiting effect already follows its unit.
    Place();
    if (delay > 0) {
        // The frame that uses up the delay does not play, and its surplus is dropped: a delay of
        // 0.01 with dt 0.016 ends at -0.006, and playing starts in the next frame.
        delay -= dt;
        return;
    }
    Play(dt);
    if (timer <= 0) removeMe = true;
}

// The depth shift is subtracted from y: at y = 500 an egg burst takes the depth for 476, and a
// shock wave with its shift of -512 the depth for 1012.
void PlayfieldFX::Place() {
    Object().transform.localPosition = {x, y + additionalOffsetY,
                                        PlayfieldManager::GetObjectZOrder(y - drawOrderCorrectionY)};
    if (engine::SceneObject* sprite = fxSprite.Get())
        sprite->transform.localPosition = {0, h - visualOffsetY, 0};
}

void PlayfieldFX::Play(float dt) {
    timer = std::max(timer - dt, 0.0f);
    // Guards the division below; a type without play time returns before Show and so stays at size
    // 0.
    if (maxTimer <= 0) return;
    const float p = (maxTimer - timer) / maxTimer;
    const float f = scaleMultiplier;
    switch (fxType) {
        case FXType::EXPLOSION:
        case FXType::EXPLOSION_AS:
        case FXType::HELPER_EXPLOSION:
            Grow(p, f, fxScale);
            fxFrame = Frame(4 * p, maxAnimationFrames);
            break;
        case FXType::TOXIC_EXPLOSION:
        case FXType::TOXIC_SUICIDE:
        case FXType::PLASMA_IMPACT:
            Grow(p, f, fxScale);
            // Opacity runs from 1 at one half to 0 at the end, with 0.5 at p = 0.75; earlier
            // frames keep the 1 set by Create.
            if (p > 0.5f) fxAlpha = 2 - 2 * p;
            fxFrame = Frame(4 * p, maxAnimationFrames);
            break;
        case FXType::TOXIC_CLOUD:
            Grow(p, f, fxScale);
            if (p > 0.5f) fxAlpha = 2 - 2 * p;
            break;
        case FXType::SHOCKWAVE_BASIC:
        case FXType::SHOCKWAVE_ELECTRIC:
        case FXType::SHOCKWAVE_DRAIN:
        case FXType::SHOCKWAVE_MULTISHOT:
        case FXType::SHOCKWAVE_FIRE:
        case FXType::SHOCKWAVE_COMMANDER_AOE:
        case FXType::SHOCKWAVE_HEAL: {
            // Drain and multishot run backwards: they shrink inwards.
            const bool inwards = fxType == FXType::SHOCKWAVE_DRAIN || fxType == FXType::SHOCKWAVE_MULTISHOT;
            // For the inward waves q falls from 1 to 0, so growth and fade play in reverse: drain,
            // with factor 2.75, starts near size 4.125 and opacity 0, fades in over the first half
            // and shrinks to 0.
            const float q = inwards ? 1 - p : p;
            Grow(q, f, fxScale);
            if (q > 0.5f) fxAlpha = 2 - 2 * q;
            break;
        }
        case FXType::EGGSPLOSION:
        case FXType::EGGSPLOSION2:
            fxScale = 1 + 0.4f * p;
            // Falls from 1 at one half to 0.2 at the end, so the burst is still faintly visible
            // when it is removed.
            if (p > 0.5f) fxAlpha = 1.8f - 1.6f * p;
            fxFrame = Frame(5 * p, maxAnimationFrames);
            break;
        case FXType::EGG_IMPACT:
            fxScale = (1 + 0.2f * p) * f;
            if (p > 0.5f) fxAlpha = 1.8f - 1.6f * p;
            fxFrame = Frame(3 * p, maxAnimationFrames);
            break;
        case FXType::BARREL_BURST:
        case FXType::CRATE_BIG_BURST:
        case FXType::CRATE_SMALL_BURST:
        case FXType::ALIEN_BOX_BURST:
        case FXType::DUMMY_BURST:
        case FXType::DUMMY_BURST_LARGE:
            fxScale = (1 + 0.2f * p) * f;
            if (p > 0.5f) fxAlpha = 1.8f - 1.6f * p;
            fxFrame = Frame(4 * p, maxAnimationFrames);
            break;
        case FXType::DEATH_SPLASH_FLESH:
        case FXType::DEATH_SPLASH_FISH:
        case FXType::DEATH_SPLASH_VEGGY:
        case FXType::DEATH_SPLASH_COMMANDER:
        case FXType::DEATH_SPLASH_FLESH_TALL:
        case FXType::DEATH_SPLASH_FISH_TALL:
        case FXType::DEATH_SPLASH_VEGGY_TALL:
        case FXType::DEATH_SPLASH_COMMANDER_TALL:
        case FXType::DEATH_SPLASH_COMMANDER_EXTRA_TALL:
            fxScale = (1 + 0.5f * p) * f;
            if (p < 0.5f) fxAlpha = std::min(5 * p, 1.0f);
            if (p > 0.5f) fxAlpha = 1.8f - 1.6f * p;
            // The shift by 1 holds frame 0 for the first two fifths: p = 0.1 gives -0.5, limited
            // to 0, p = 0.4 starts frame 1, and frame 3 stays from 0.8 to the end.
            fxFrame = Frame(5 * p - 1, maxAnimationFrames);
            break;
        case FXType::LIFE_HEAL:
        case FXType::ENERGY_HEAL:
            fxScale = (0.1f + 0.4f * p) * f;
            if (p < 0.25f) fxAlpha = std::min(5 * p, 1.0f);
            if (p > 0.75f) fxAlpha = 4 - 4 * p;
            break;
        case FXType::NONE:
        case FXType::SHOCKWAVE_START:
        case FXType::SHOCKWAVE_END:
        case FXType::DEATH_SPLASH_START:
        case FXType::DEATH_SPLASH_END:
            break;
    }
    Show();
}

void PlayfieldFX::Show() {
    if (engine::SceneObject* sprite = fxSprite.Get()) sprite->transform.localScale = {fxScale, fxScale, 1};
    engine::SpriteRenderer* r = fxSpriteRenderer.Get();
    if (!r) return;
    // A frame the loaded sheet lacks shows no image instead of reading past the end of the list.
    if (hasAnimation)
        r->sprite = fxFrame < static_cast<int>(fxAnimation.size()) ? fxAnimation[static_cast<size_t>(fxFrame)]
                                                                   : nullptr;
    else
        r->sprite = mySprite;
    r->color = {1, 1, 1, fxAlpha};
}
