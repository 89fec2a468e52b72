/*
 * Turns the state of one alien into what the player sees: a figure, tint, health bar, shadow,
 * target marker and impact effects. Create has to run first, because it copies the data, loads the
 * pictures for the kind and builds the base object that carries the figure. Update then advances
 * the copied data and derives the picture, colours, growth offset and position from it, in that
 * order. Timers are split: the data's own update runs before drawing, while frame choice also
 * counts down the attack animation and the blinking. Health bar, shadow and marker are built when
 * first needed and reused afterwards.
 */
#include "combat/units/Alien.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienImpactFX.h"
#include "combat/units/AlienManager.h"
#include "combat/units/MissionAccess.h"
#include "combat/units/ProjectileData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "ui/MenuSprites.h"

namespace {

using mission::Game;

using Kind = AlienData::AlienKind;
using FX = PlayfieldFX::FXType;
using Special = WeaponData::Special;
using Look = Alien::KindLook;

constexpr engine::Color kWhite{1, 1, 1, 1};
// The warm tint of raging units and pack leaders.
constexpr engine::Color kRageTint{1, 0.82f, 0.58f, 1};

// A kind drawn from one sheet prefix: walk, attack and knock-back sheets.
Look Sheets(const char* walk, const char* attack, const char* knockback, float hf, float vo, FX death) {
    Look l;
    l.walk = walk;
    l.attack = attack;
    l.knockback = knockback;
    l.heightFactor = hf;
    l.visualOffsetY = vo;
    l.deathAnimation = death;
    return l;
}

// A kind drawn as one image.
Look Single(const char* sprite, float hf, float vo, FX death = FX::NONE) {
    Look l;
    l.sprite = sprite;
    l.heightFactor = hf;
    l.visualOffsetY = vo;
    l.deathAnimation = death;
    return l;
}

// Turns one path prefix into the three sheet arguments of Sheets by joining string literals, so P
// must itself be a literal. The prefix "GFX/Aliens/Unit_alien_fish_02" yields the same path with
// _walk, _attack and _knockback added.
#define ALIEN_SHEETS(P) P "_walk", P "_attack", P "_knockback"

// Falls back to dt when there is no game manager or its frame time is not positive, so callers
// still get a usable step.
float RawFrameTime(float dt) {
    const GameManager* gm = Game();
    return gm && gm->GetFrameTime() > 0 ? gm->GetFrameTime() : dt;
}

// An empty path means the kind has no such sheet. The empty result is what later switches that
// animation off in Create.
std::vector<engine::SpritePtr> Sheet(const char* path) {
    if (!*path) return {};
    return MenuSprites::LoadSheet(path);
}

// Does nothing on an empty handle, which lets callers pass parts that this unit may never have
// had, such as the growth overlay or the leader star.
void SetColor(engine::ObjectHandle h, engine::Color c) {
    engine::SceneObject* o = h.Get();
    if (auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr) r->color = c;
}

// Position and scale are written after the parent is set, so they hold relative to that parent.
// Returns null when the template cannot be created, and callers must check for it.
engine::SceneObject* MakeChild(engine::SceneObject* parent, const char* name) {
    engine::SceneObject* s = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!s) return nullptr;
    s->name = name;
    s->SetParent(parent);
    s->transform.localPosition = {0, 0, 0};
    s->transform.localScale = {1, 1, 1};
    return s;
}

}  // namespace

// Starts from the default look and fills in what differs for the kind. Create is the place that
// loads the paths and copies the numbers.
Alien::KindLook Alien::GetKindLook(AlienData::AlienKind k) {
    Look l;
    // There is no default label, so a newly added kind needs its own case here, or it keeps the
    // default look.
    switch (k) {
        case Kind::FLESHY_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_meat_01"), 1, 24,
                       FX::DEATH_SPLASH_FLESH_TALL);
            // Extra fields must follow the Sheets call, because it returns a whole new look and
            // would wipe values set before it.
            l.walkSteps0102 = true;
            break;
        case Kind::FLESHY_2:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_meat_03"), 0.9f, 20, FX::DEATH_SPLASH_FLESH_TALL);
            l.run = "GFX/Aliens/Unit_alien_meat_03_run";
            l.walkSteps0102 = true;
            break;
        case Kind::FLESHY_RANGED_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_meat_02"), 0.95f, 16,
                       FX::DEATH_SPLASH_FLESH_TALL);
            l.blink = "GFX/Aliens/Unit_sprite_sheet_alien_meat_02_blink";
            l.walkSteps0102 = true;
            // The frame count is also the row stride in the attack sheet: with 3, row 1 starts at
            // frame 3 and row 2 at frame 6.
            l.attackFrames = 3;
            l.attackSteps012 = true;
            l.walkSpeed = 0.125f;
            break;
        case Kind::FISHY_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_fish_01"), 0.75f, 46,
                       FX::DEATH_SPLASH_FISH);
            l.special = "GFX/Aliens/Unit_sprite_sheet_alien_fish_01_breed";
            break;
        case Kind::FISHY_RANGED_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_fish_03"), 0.9f, 20, FX::DEATH_SPLASH_FISH_TALL);
            l.special = "GFX/Aliens/Unit_alien_fish_03_breed";
            l.blink = "GFX/Aliens/Unit_alien_fish_03_blink";
            l.walkSteps0102 = true;
            break;
        case Kind::FISHY_EXPLODE_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_fish_02"), 0.8f, 16, FX::NONE);
            break;
        case Kind::VEGGY_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_veggie_01"), 0.95f, 16,
                       FX::DEATH_SPLASH_VEGGY_TALL);
            l.grow = "GFX/Aliens/Unit_sprite_sheet_alien_veggie_01_growing";
            l.walkSteps0102 = true;
            break;
        case Kind::VEGGY_2:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_veggie_02"), 1, 20,
                       FX::DEATH_SPLASH_VEGGY_TALL);
            l.grow = "GFX/Aliens/Unit_sprite_sheet_alien_veggie_02_growing";
            l.special = "GFX/Aliens/Unit_sprite_sheet_alien_veggie_02_rage";
            l.walkSteps0102 = true;
            break;
        case Kind::VEGGY_3:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_sprite_sheet_alien_veggie_03"), 0.85f, 16,
                       FX::DEATH_SPLASH_VEGGY_TALL);
            l.grow = "GFX/Aliens/Unit_sprite_sheet_alien_veggie_03_growing";
            l.special = "GFX/Aliens/Unit_sprite_sheet_alien_veggie_03_shield";
            l.overlay = "GFX/Aliens/Unit_sprite_sheet_overlay_veggie_03_growing";
            l.underlay = "GFX/Aliens/Unit_sprite_sheet_underlay_veggie_03_growing";
            l.walkSteps0102 = true;
            // Create draws the overlay and underlay at the same 1.05. This is the one kind that
            // sets those two sheets.
            l.scaleMultiplier = 1.05f;
            break;
        case Kind::COMMANDER_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_commander_01"), 1.3f, 24,
                       FX::DEATH_SPLASH_COMMANDER_EXTRA_TALL);
            l.blink = "GFX/Aliens/Unit_alien_commander_01_blink";
            l.special = "GFX/Aliens/Unit_alien_commander_01_rage";
            l.walkSteps0102 = true;
            break;
        case Kind::SUB_COMMANDER_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_commander_02"), 0.9f, 16,
                       FX::DEATH_SPLASH_COMMANDER_TALL);
            l.blink = "GFX/Aliens/Unit_alien_commander_02_blink";
            l.walkSteps0102 = true;
            l.attackSteps010 = true;
            l.blinkMode = BlinkMode::DOUBLE;
            break;
        case Kind::SUB_COMMANDER_UFO_1:
            l = Sheets(ALIEN_SHEETS("GFX/Aliens/Unit_alien_subcommander_01"), 0.9f, 16,
                       FX::DEATH_SPLASH_COMMANDER_TALL);
            l.blink = "GFX/Aliens/Unit_alien_subcommander_01_blink";
            l.walkSteps0102 = true;
            l.attackSteps010 = true;
            l.blinkMode = BlinkMode::SCRATCH;
            break;
        case Kind::UFO_1:
            // The single sheet has no rows per direction. ChooseFrame therefore ignores the facing
            // for this kind and loops through six frames.
            l.walk = "GFX/Aliens/Unit_alien_ufo_01";
            l.heightFactor = 1.2f;
            l.visualOffsetY = 72;
            l.ufo = true;
            break;
        case Kind::EGG_1:
            // Eggs have a growth sheet and no walk sheet, so ChooseFrame is never run for them and
            // UpdateGrowth picks the picture.
            l.grow = "GFX/Aliens/Object_AlienEgg_01";
            l.heightFactor = 0.75f;
            l.deathAnimation = FX::EGGSPLOSION;
            break;
        case Kind::EGG_2:
            l.grow = "GFX/Aliens/Object_AlienEgg_02";
            l.heightFactor = 0.75f;
            l.deathAnimation = FX::EGGSPLOSION2;
            break;
        case Kind::DUMMY_SMALL:
            // Kinds made with Single have no sheets at all, so the image assigned in Create stays
            // on the figure.
            l = Single("GFX/Aliens/Object_TrainingsDummy_01", 1, 24, FX::DUMMY_BURST);
            break;
        case Kind::DUMMY_BIG:
            l = Single("GFX/Aliens/Object_TrainingsDummy_02", 1.15f, 27, FX::DUMMY_BURST);
            l.scaleMultiplier = 1.2f;
            break;
        case Kind::MISSION_RADIO_STATION:
            l = Single("GFX/MissionObjects/object_mission_destroy_radio1", 0.9f, 24);
            break;
        case Kind::MISSION_ALIEN_MONUMENT:
            l = Single("GFX/MissionObjects/object_mission_destroy_statue1", 1.8f, 24);
            break;
        case Kind::MISSION_FLIGHT_CONSOLE:
            l = Single("GFX/MissionObjects/object_mission_destroy_pc1", 1, 24);
            break;
        case Kind::MISSION_ENERGY_CELL:
            l = Single("GFX/MissionObjects/object_mission_destroy_energy1", 1.3f, 24);
            break;
        case Kind::MISSION_TOXIC_CONTAINER:
            l = Single("GFX/MissionObjects/object_mission_destroy_toxin1", 1, 24);
            break;
        case Kind::MISSION_HUMAN_SLAVERY_POD:
            l = Single("GFX/MissionObjects/object_mission_destroy_slave1", 1.6f, 24);
            break;
        case Kind::DESTRUCTABLE_BARREL_1:
            l = Single("GFX/Map/objects/object_barrel_01", 0.8f, 12, FX::BARREL_BURST);
            break;
        case Kind::DESTRUCTABLE_BARREL_2:
            l = Single("GFX/Map/objects/object_barrel_02", 0.8f, 12, FX::BARREL_BURST);
            break;
        case Kind::DESTRUCTABLE_BOX_1:
            l = Single("GFX/Map/objects/object_crate_01", 0.8f, 12, FX::CRATE_BIG_BURST);
            break;
        case Kind::DESTRUCTABLE_BOX_2:
            l = Single("GFX/Map/objects/object_crate_02", 0.8f, 12, FX::CRATE_SMALL_BURST);
            break;
        case Kind::DESTRUCTABLE_ALIEN_BOX_1:
            l = Single("GFX/Map/objects/mothership/object_ufo_barrel_01", 0.8f, 12, FX::ALIEN_BOX_BURST);
            break;
        case Kind::DESTRUCTABLE_ALIEN_BOX_2:
            l = Single("GFX/Map/objects/mothership/object_ufo_barrel_02", 0.8f, 12, FX::ALIEN_BOX_BURST);
            break;
        case Kind::DESTRUCTABLE_SCARECROW:
            l = Single("GFX/Map/objects/object_scarecrow", 1, 12);
            break;
        case Kind::DESTRUCTABLE_TRACTOR:
            l = Single("GFX/Map/objects/object_tractor_01", 1.2f, 16);
            break;
        case Kind::DESTRUCTABLE_ALIEN_TRASH:
            l = Single("GFX/Map/objects/swamp/object_alientrash_04", 0.8f, 12);
            break;
        case Kind::DESTRUCTABLE_MARKET_CART_1:
            l = Single("GFX/Map/objects/object_market_cart_01", 1, 12);
            break;
        case Kind::DESTRUCTABLE_MARKET_CART_2:
            l = Single("GFX/Map/objects/object_market_cart_02", 0.8f, 12);
            break;
        case Kind::DESTRUCTABLE_MINECAR:
            l = Single("GFX/Map/objects/object_minecar_01", 0.9f, 12);
            break;
        case Kind::DESTRUCTABLE_UMBRELLA:
            l = Single("GFX/Map/objects/object_sun_umbrella_01", 1.2f, 12);
            break;
        case Kind::DESTRUCTABLE_RADIO_STATION:
            l = Single("GFX/Map/objects/mothership/object_ufo_radiostation_01", 0.9f, 12);
            break;
        case Kind::DESTRUCTABLE_CART_1:
            l = Single("GFX/Map/objects/object_cart_01", 0.9f, 12);
            break;
        case Kind::DESTRUCTABLE_BOAT:
            l = Single("GFX/Map/objects/object_boat_01", 0.9f, 16);
            break;
        case Kind::DESTRUCTABLE_RAIL_WAGON:
            l = Single("GFX/Map/objects/object_railwagon_01", 0.9f, 16);
            break;
        case Kind::DESTRUCTABLE_GOODS_1:
            l = Single("GFX/Map/objects/object_goods_01", 0.9f, 24);
            break;
        case Kind::SPECIAL_MISSION_CONTAINER:
            l = Single("GFX/Aliens/object_alientrash_03", 1, 24);
            break;
        // These values set nothing and return the default look.
        case Kind::NONE:
        case Kind::UFO_START:
        case Kind::UFO_END:
        case Kind::EGG_START:
        case Kind::EGG_END:
        case Kind::DUMMY_START:
        case Kind::DUMMY_END:
        case Kind::MISSION_START:
        case Kind::MISSION_END:
        case Kind::DESTRUCTABLE_START:
        case Kind::DESTRUCTABLE_FULL_START:
        case Kind::DESTRUCTABLE_FULL_END:
        case Kind::DESTRUCTABLE_HALF_START:
        case Kind::DESTRUCTABLE_HALF_END:
        case Kind::DESTRUCTABLE_END:
            break;
    }
    return l;
}

#undef ALIEN_SHEETS

int Alien::ShieldFrame(float t, float full) {
    int a = t < 0.4f ? static_cast<int>(std::floor(std::max(t, 0.0f) / 0.1f)) : 3;
    // This test comes second, so it wins where the two 0.4 s windows overlap, which happens when
    // full is below 0.8. Negative times are raised to 0 before the division.
    if (t > full - 0.4f) a = 3 - static_cast<int>(std::floor(std::max(full - t, 0.0f) / 0.1f));
    return std::clamp(a, 0, 3);
}

// --- life cycle ---

void Alien::Create(const AlienData& ad, AlienManager* p) {
    // The unit works on its own copy from here on. The back reference is set after the copy, as
    // the assignment would overwrite it.
    alienData = ad;
    alienData.unit = engine::Ref<Alien>(this);
    parent = engine::Ref<AlienManager>(p);
    deathAnimation = FX::NONE;
    scaleMultiplier = 1;
    animationAttackFrames = 2;
    animationWalkSpeed = 0.15f;
    // The look has no attack speed, so this value stands for all kinds, while the other defaults
    // in this block are replaced from the look below.
    animationAttackSpeed = 0.15f;
    blinkMode = BlinkMode::SIMPLE;

    const Look look = GetKindLook(ad.kind);
    tilesAlienSpriteWalk = Sheet(look.walk);
    tilesAlienSpriteRun = Sheet(look.run);
    tilesAlienSpriteAttack = Sheet(look.attack);
    tilesAlienSpriteKnockback = Sheet(look.knockback);
    tilesAlienSpriteBlink = Sheet(look.blink);
    tilesAlienSpriteSpecial = Sheet(look.special);
    tilesAlienSpriteGrow = Sheet(look.grow);
    tilesAlienSpriteOverlay = Sheet(look.overlay);
    tilesAlienSpriteUnderlay = Sheet(look.underlay);
    if (*look.sprite) mySprite = MenuSprites::LoadCached(look.sprite);
    heightFactor = look.heightFactor;
    visualOffsetY = look.visualOffsetY;
    deathAnimation = look.deathAnimation;
    scaleMultiplier = look.scaleMultiplier;
    blinkMode = look.blinkMode;
    animationWalkSpeed = look.walkSpeed;
    animationAttackFrames = look.attackFrames;
    // The steps are columns within a row of the sheet. At 0.15 s a step, {0, 1, 0, 2} repeats
    // every 0.6 s and returns to the standing picture between the two strides.
    if (look.walkSteps0102) animationWalkSteps = {0, 1, 0, 2};
    if (look.attackSteps012) animationAttackSteps = {0, 1, 2};
    if (look.attackSteps010) animationAttackSteps = {0, 1, 0};
    if (look.ufo) {
        animationWalkSteps = {0, 1, 2, 3, 4, 5};
        animationWalkFrames = 6;
    }
    isUfo_ = look.ufo;

    // The flags come from the loaded sheets and not from the paths, so a sheet that loads empty
    // switches its animation off instead of being indexed.
    hasWalkAnimation = !tilesAlienSpriteWalk.empty();
    hasRunAnimation = !tilesAlienSpriteRun.empty();
    hasGrowAnimation = !tilesAlienSpriteGrow.empty();
    hasBlinkAnimation = !tilesAlienSpriteBlink.empty();
    // Starts above the blink window, so a freshly created unit stands for a moment before its
    // first blink.
    if (hasBlinkAnimation) blinkTimer = 1;

    // The base carries the parts that must grow and rise with the figure: sprite, health bar,
    // marker, star and impact effects. The overlays and the shadow hang on the unit's own object
    // and keep their size.
    engine::SceneObject* base = MenuSprites::MakeEmpty(&Object(), {0, -visualOffsetY, 0});
    if (base) {
        base->name = "AlienBase";
        alienBaseObject = base->Handle();
        // Update writes the same scale every frame. Setting it here gives the right size before
        // the first update.
        const float s = alienData.currentSize * scaleMultiplier;
        base->transform.localScale = {s, s, 1};
    }
    if (engine::SceneObject* sprite = MakeChild(base ? base : &Object(), "AlienSprite")) {
        alienSprite = sprite->Handle();
        alienSpriteRenderer = sprite->GetRef<engine::SpriteRenderer>();
    }
    // A walk sheet takes precedence over a growth sheet, and the single image is the last resort.
    if (hasWalkAnimation)
        SetFrame(tilesAlienSpriteWalk, 0);
    else if (hasGrowAnimation)
        SetFrame(tilesAlienSpriteGrow, 0);
    else if (auto* r = alienSpriteRenderer.Get())
        r->sprite = mySprite;

    // Both sheets must be present, which also makes the front() call below valid.
    if (!tilesAlienSpriteOverlay.empty() && !tilesAlienSpriteUnderlay.empty()) {
        hasGrowthOverlay = true;
        const auto make = [&](const std::vector<engine::SpritePtr>& sheet, float z, const char* name) {
            engine::SceneObject* o = MakeChild(&Object(), name);
            if (!o) return engine::ObjectHandle();
            // A smaller z lies in front, so -0.1 puts the overlay before the figure and 0.1 puts
            // the underlay behind it.
            o->transform.localPosition = {0, -visualOffsetY, z};
            o->transform.localScale = {1.05f, 1.05f, 1};
            if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->sprite = sheet.front();
            return o->Handle();
        };
        alienOverlay = make(tilesAlienSpriteOverlay, -0.1f, "AlienOverlay");
        alienUnderlay = make(tilesAlienSpriteUnderlay, 0.1f, "AlienUnderlay");
    }
    if (alienData.isPackLeader && base) {
        engine::SceneObject* star = MakeChild(base, "PackLeaderStar");
        if (star) {
            if (auto* r = star->GetComponent<engine::SpriteRenderer>())
                r->sprite = MenuSprites::LoadCached("GFX/CombatHUD/packleader_3");
            // Half a bar height above the bar's lower edge centres the star on the health bar, and
            // z -0.03 puts it in front of the inner bar at -0.02. The height comes from the data
            // because the bar's own multipliers are not set until CreateHealthBar runs.
            star->transform.localPosition = {0,
                                             ALIEN_HEIGHT * heightFactor + 48 +
                                                 DEFAULT_HEALTH_BAR_HEIGHT * alienData.healthBarHeight * 0.5f,
                                             -0.03f};
            alienPackLeaderStar = star->Handle();
        }
        // Update returns to this same colour when a leader stops raging, so the two must be
        // changed together.
        SetFigureColor({kRageTint.r, kRageTint.g, kRageTint.b, 1.15f});
    }
    alphaFade = 1;
}

void Alien::CreateHealthBar() {
    // UpdateHealthBar calls this on each frame that shows a bar, so the guard keeps it to one pair
    // of sprites. The flag is set before building, so a failed build is not tried again.
    if (hasHealthBar) return;
    hasHealthBar = true;
    healthBarWidthMultiplier = alienData.healthBarWidth;
    healthBarHeightMultiplier = alienData.healthBarHeight;
    engine::SceneObject* base = alienBaseObject.Get();
    const float w = DEFAULT_HEALTH_BAR_WIDTH * healthBarWidthMultiplier;
    const float hh = DEFAULT_HEALTH_BAR_HEIGHT * healthBarHeightMultiplier;
    // The bar is placed by its left end, hence the shift by half its width. Shrinking the inner
    // bar's x scale then empties it from the right.
    const float bx = -0.5f * w, by = ALIEN_HEIGHT * heightFactor + 48;
    const auto bar = [&](const char* name, engine::Vec3 p, float sw, float sh, engine::Color c) {
        engine::SceneObject* o = MakeChild(base ? base : &Object(), name);
        if (!o) return engine::ObjectHandle();
        if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
            r->sprite = MenuSprites::LoadCached("GFX/HUD/white32x32_bottom_left");
            r->color = c;
        }
        o->transform.localPosition = p;
        // The picture counts as 32 units wide and high, so a bar 64 wide gets an x scale of 2.
        o->transform.localScale = {sw / 32, sh / 32, 1};
        return o->Handle();
    };
    healthBarOuter = bar("HealthBarOuter", {bx, by, -0.01f}, w, hh, {0.25f, 0, 0, 0});
    // The spacer is taken off on both sides. The floor at 0 keeps a bar narrower than two spacers
    // from getting a negative scale, which would mirror it.
    healthBarInner = bar("HealthBarInner", {bx + HEALTH_BAR_SPACER, by + HEALTH_BAR_SPACER, -0.02f},
                         std::max(w - 2 * HEALTH_BAR_SPACER, 0.0f),
                         std::max(hh - 2 * HEALTH_BAR_SPACER, 0.0f), {1, 0, 0, 0});
    // The bar begins full and invisible, so the first damage is seen draining from the whole
    // length while the bar fades in.
    visualHealthBarStatus = 1;
    healthBarFadeStatus = 0;
}

void Alien::CreateShadow() {
    // Safe to call on every airborne frame: the shadow is created once, and a failed creation is
    // not repeated.
    if (hasShadow) return;
    hasShadow = true;
    engine::SceneObject* o = MakeChild(&Object(), "AlienShadow");
    if (!o) return;
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
        r->sprite = MenuSprites::LoadCached("GFX/Dummy/shadow");
        r->color = {1, 1, 1, 0};
    }
    // The shadow belongs to the unit's object, not to the lifted base, so it stays at the ground
    // point while the figure rises.
    o->transform.localPosition = {0, 0, 0.1f};
    o->transform.localScale = alienData.IsUfo() ? engine::Vec3{0.5f, 0.4f, 1} : engine::Vec3{0.25f, 0.2f, 1};
    // Stays off until Update finds the unit above the ground and switches it on.
    o->SetActive(false);
    shadowSprite = o->Handle();
}

void Alien::FlagAsTarget(bool t) {
    // The marker is built at the first flagging and merely switched on and off after that.
    if (t && !hasTargetFlag) {
        hasTargetFlag = true;
        if (engine::SceneObject* o =
                MakeChild(alienBaseObject.Get() ? alienBaseObject.Get() : &Object(), "Crosshair")) {
            if (auto* r = o->GetComponent<engine::SpriteRenderer>())
                r->sprite = MenuSprites::LoadCached("GFX/Dummy/crosshair");
            o->transform.localPosition = {0, ALIEN_HEIGHT * 1.25f * heightFactor, -0.1f};
            o->transform.localScale = {0.4f, 0.4f, 1};
            targetFlagSprite = o->Handle();
        }
    }
    // The timer restarts just on the change from off to on, so flagging an already marked target
    // again does not replay the pop-in. This must come before targetFlagActive is overwritten.
    if (t && !targetFlagActive) targetFlagTimer = 0;
    targetFlagActive = t;
    if (engine::SceneObject* o = targetFlagSprite.Get()) o->SetActive(t);
}

// --- impact effects ---

void Alien::CreateImpactFX(const ProjectileData& pd, WeaponData::Special ws, float dMultiplier) {
    // Stays 0 for a special other than the three below. Those start no lasting element effect in
    // the other overload.
    float duration = 0;
    if (ws == Special::LIGHTNING) duration = AlienData::MAX_LIGHTNING_EFFECT_DURATION;
    if (ws == Special::FIRE) duration = AlienData::MAX_FIRE_EFFECT_DURATION;
    if (ws == Special::ACID) duration = AlienData::MAX_ACID_EFFECT_DURATION;
    const HeroData::HeroID hero = pd.GetHeroDD();
    const GameManager* gm = Game();
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    Squad* sq = pf ? pf->squad.Get() : nullptr;
    // The firing hero may be unknown, or the game, playfield or squad absent. In each case the
    // base duration is used.
    const HeroData* firing = sq && hero != HeroData::HeroID::NONE ? sq->GetSquadDataByID(hero) : nullptr;
    const CraftingData* improvement = firing ? firing->weaponImprovementData : nullptr;
    // The primary value is a percentage on top: 50 gives (50 + 100) * 0.01, so the effect lasts
    // 1.5 times as long.
    if (improvement && improvement->craftingType == CraftingData::CraftingType::WEAPON_DOT_EXTENDER)
        duration *= (improvement->GetPrimaryValue() + 100) * 0.01f;
    CreateImpactFX(ws, duration, dMultiplier);
}

void Alien::CreateImpactFX(WeaponData::Special ws, float duration, float dMultiplier) {
    // Dead units take no new effects, neither elemental ones nor hits.
    if (alienData.isDead) return;
    engine::SceneObject* base = alienBaseObject.Get();
    const auto make = [&](Special s) -> AlienImpactFX* {
        engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::ALIEN_IMPACT_FX);
        AlienImpactFX* fx = o ? o->GetComponent<AlienImpactFX>() : nullptr;
        // An object without the effect component is of no use, so it is destroyed instead of being
        // left in the scene.
        if (!fx) {
            if (o) o->Destroy();
            return nullptr;
        }
        // Under the base the effect follows the unit's height and size.
        o->SetParent(base ? base : &Object());
        o->transform.localPosition = {0, 0, 0};
        o->transform.localScale = {1, 1, 1};
        fx->Create(this, s, duration, dMultiplier);
        return fx;
    };
    // Keeps one effect per element. A repeated hit resets the running effect's timer with the new
    // duration, and dMultiplier counts just when an effect is created. If the flag is set but the
    // object is gone, a new effect takes its place.
    const auto element = [&](engine::Ref<AlienImpactFX>& slot, bool& has) {
        if (AlienImpactFX* running = has ? slot.Get() : nullptr) {
            running->ResetAnimationTimer(duration);
            return;
        }
        if (AlienImpactFX* fx = make(ws)) {
            slot = engine::Ref<AlienImpactFX>(fx);
            has = true;
        }
    };
    if (ws == Special::LIGHTNING) element(lightningFX, hasLightningFX);
    if (ws == Special::ACID) element(acidFX, hasAcidFX);
    if (ws == Special::FIRE) element(fireFX, hasFireFX);
    // This relies on the numeric values of the kinds: 1 to 199 give a flesh hit, dummies give a
    // wood hit, and others give none. Hit effects are not stored in a slot, so every call adds
    // another.
    const int k = static_cast<int>(alienData.kind);
    if (alienData.IsDummy())
        make(Special::WOOD_HIT);
    else if (k >= 1 && k <= 199)
        make(Special::FLESH_HIT);
}

// --- per frame ---

void Alien::SetFrame(const std::vector<engine::SpritePtr>& sheet, int frame) {
    // An empty sheet leaves the current picture in place, and a frame number out of range shows
    // the first or last picture instead of reading outside the vector.
    if (sheet.empty()) return;
    if (auto* r = alienSpriteRenderer.Get())
        r->sprite = sheet[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(sheet.size()) - 1))];
}

void Alien::SetFigureColor(engine::Color c) {
    if (auto* r = alienSpriteRenderer.Get()) r->color = c;
}

// Picks the picture for this frame from the first state that applies: explosion, knock-back,
// breeding or growth rage, shield, commander rage, attack, then walking or standing. The order is
// the priority, so moving a branch changes which state shows when several hold.
void Alien::ChooseFrame(float dt) {
    AlienData& ad = alienData;
    // While an attack plays, the figure faces its target even if it is walking another way.
    const int f = ad.attackAnimationTime > 0 ? ad.attackDirection : ad.direction;
    // The sheets hold three rows for four directions. Direction 3 uses row 2 and is mirrored at
    // the end of this method.
    int row = std::min(f, 2);
    bool mirrored = f == 3;
    if (isUfo_) {
        row = 0;
        mirrored = false;
        // A shot-down saucer animates faster as it falls: normal speed at full height, 1 + 3 * 0.5
        // = 2.5 times at half height and 4 times on the ground.
        ufoAnimationTimer +=
            ad.hp > 0 ? dt
                      : dt * (1 + 3 * (AlienData::UFO_DEFAULT_HEIGHT - ad.h) / AlienData::UFO_DEFAULT_HEIGHT);
    }
    const int steps = static_cast<int>(animationWalkSteps.size());
    // Maps the timer to an index into the walk steps. With four steps of 0.15 s, a timer of 0.5
    // gives 3, and 0.7 wraps to 0.1 and gives 0. The clamp guards against rounding at the end of
    // the cycle.
    const auto walkStep = [&] {
        const float cycle = animationWalkSpeed * static_cast<float>(steps);
        return std::clamp(static_cast<int>(std::fmod(animationTimer, cycle) / animationWalkSpeed), 0,
                          steps - 1);
    };
    const bool special = !tilesAlienSpriteSpecial.empty();
    if (ad.explosionTriggered) {
        // Alternates frames 0 and 1 of the row every 0.1 s. The timer runs on plain time here, so
        // the flicker does not depend on movement.
        SetFrame(tilesAlienSpriteAttack.empty() ? tilesAlienSpriteWalk : tilesAlienSpriteAttack,
                 static_cast<int>(std::floor(animationTimer / 0.1f)) % 2 + row * animationAttackFrames);
        animationTimer += dt;
    } else if (ad.visualKnockback && !ad.isShielded && !ad.isCommanderRage) {
        // Saucers have no knock-back sheet, so they hold their current walk step.
        if (isUfo_)
            SetFrame(tilesAlienSpriteWalk, animationWalkSteps[static_cast<size_t>(walkStep())]);
        else
            SetFrame(tilesAlienSpriteKnockback.empty() ? tilesAlienSpriteWalk : tilesAlienSpriteKnockback,
                     row * animationKnockbackFrames);
    } else if (special && (ad.isBreeding || ad.isGrowthRaging)) {
        // Frames 0 and 1 alternate while the timer is above its threshold, and frame 2 shows from
        // there down. Breeding decides when both states are set.
        const bool early = ad.isBreeding ? ad.breedingTimer > 0.2f : ad.growthRagingTimer > 0.3f;
        if (early) {
            animationTimer += dt;
            SetFrame(tilesAlienSpriteSpecial, static_cast<int>(std::floor(animationTimer / 0.1f)) % 2);
        } else {
            SetFrame(tilesAlienSpriteSpecial, 2);
        }
    } else if (special && ad.isShielded) {
        SetFrame(tilesAlienSpriteSpecial, ShieldFrame(ad.shieldTimer, ad.shieldMaxTimer));
    } else if (special && ad.isCommanderRage) {
        const float t = ad.commanderRageTimer;
        // Frame 0 frames the rage for 0.15 s at either end. In between, frames 2 and 1 take turns:
        // t = 0.2 gives 2 and t = 0.35 gives 1.
        const bool edge = t < 0.15f || t > ad.commanderRageMaxTimer - 0.15f;
        SetFrame(tilesAlienSpriteSpecial, edge ? 0 : 1 + static_cast<int>(std::floor(t / 0.15f)) % 2);
    } else if (ad.attackAnimationTime > 0 && !isUfo_) {
        // The time runs down in this branch and not in the ones above, so a state with higher
        // priority holds the attack animation where it is.
        ad.attackAnimationTime = std::max(ad.attackAnimationTime - dt, 0.0f);
        // Counts steps back from the end, so the last frame lands on the end of the attack. With 2
        // frames of 0.15 s, 0.2 s left gives step 0 and 0.1 s left gives step 1; a longer
        // remaining time waits on step 0.
        const int step =
            std::max(0, animationAttackFrames - 1 -
                            static_cast<int>(std::floor(ad.attackAnimationTime / animationAttackSpeed)));
        // The limit keeps the index valid when the step list is shorter than the frame count.
        const int s = animationAttackSteps[static_cast<size_t>(
            std::min(step, static_cast<int>(animationAttackSteps.size()) - 1))];
        SetFrame(tilesAlienSpriteAttack.empty() ? tilesAlienSpriteWalk : tilesAlienSpriteAttack,
                 s + row * animationAttackFrames);
        // A unit that is hardly moving keeps facing where it struck instead of turning back when
        // the attack ends.
        if (ad.attackAnimationTime <= 0 && ad.movementSpeed < 300 * dt) ad.direction = ad.attackDirection;
        if (hasBlinkAnimation) blinkTimer = 1;
    } else {
        // The walk cycle follows the movement speed, so the legs match the pace: at 150 the timer
        // runs in real time, at 75 at half speed.
        animationTimer += ad.movementSpeed * dt / 150;
        bool blink = false;
        if (ad.movementSpeed < 300 * dt) {
            // Timer 0 selects the first walk step, which serves as the standing picture.
            animationTimer = 0;
            if (hasBlinkAnimation) {
                blinkTimer -= dt;
                // The blink fills the last part of the countdown. A simple blink with the timer at
                // 1 starts after 0.8 s and lasts 0.2 s; once the timer is negative, a new random
                // wait is drawn.
                const float w = blinkMode == BlinkMode::DOUBLE    ? 0.3f
                                : blinkMode == BlinkMode::SCRATCH ? 0.5f
                                                                  : 0.2f;
                blink = blinkTimer >= 0 && blinkTimer < w;
                if (blinkTimer < 0)
                    blinkTimer = blinkMode == BlinkMode::DOUBLE    ? RandomRange::Real(0.7f, 1.5f)
                                 : blinkMode == BlinkMode::SCRATCH ? RandomRange::Real(1, 2)
                                                                   : RandomRange::Real(0.5f, 1.5f);
            }
        } else {
            // Walking holds the timer at 1, so a unit has to stand for a while before it blinks.
            blinkTimer = 1;
        }
        if (blink) {
            // The timer counts down, so b does too. A double blink passes 2, 1, 0 and shows frames
            // 0, 1, 0; a scratch passes 4 to 0 and swaps frames 0 and 1. Both use two frames per
            // row, a simple blink one.
            const int b = static_cast<int>(std::floor(blinkTimer / 0.1f));
            int frame = row;
            if (blinkMode == BlinkMode::DOUBLE) frame = (b % 3 == 2 ? 0 : b % 3) + 2 * row;
            if (blinkMode == BlinkMode::SCRATCH) frame = b % 2 + 2 * row;
            SetFrame(tilesAlienSpriteBlink, frame);
        } else {
            bool run = hasRunAnimation && ad.squadAttracted;
            // This kind runs in bursts: the run sheet shows just in the last 0.5 s of a random
            // wait of 0.75 to 1.5 s, and the walk sheet before that.
            if (ad.kind == AlienData::AlienKind::FLESHY_2) {
                screamRunTimer -= dt;
                run = run && screamRunTimer < 0.5f;
                if (screamRunTimer < 0) screamRunTimer = RandomRange::Real(0.75f, 1.5f);
            }
            // Saucers play 12 frames a second from their own timer, whether they move or hover, so
            // six frames loop in half a second.
            const int step = isUfo_
                                 ? static_cast<int>(std::floor(12 * ufoAnimationTimer)) % animationWalkFrames
                                 : animationWalkSteps[static_cast<size_t>(walkStep())];
            SetFrame(run ? tilesAlienSpriteRun : tilesAlienSpriteWalk,
                     isUfo_ ? step : step + row * animationWalkFrames);
        }
    }
    // The flip is on the sprite and not on the base, whose scale Update rewrites every frame. It
    // is written just when the facing changes.
    if (mirrored != invertSpriteStatus) {
        if (engine::SceneObject* s = alienSprite.Get()) s->transform.localScale.x = mirrored ? -1.0f : 1.0f;
        invertSpriteStatus = mirrored;
    }
}

void Alien::UpdateHealthBar(float dt) {
    const AlienData& ad = alienData;
    if (ad.IsDestructable()) return;
    // The bar first appears with the first damage, or at once on mission objects. After that it
    // keeps being updated, even at full health.
    if (!hasHealthBar && !(ad.hp < ad.maxHp || ad.IsMissionObject())) return;
    CreateHealthBar();
    // The bar keeps its pace during a time freeze.
    const float t = RawFrameTime(dt);
    // A unit with no maximum health counts as empty, which avoids a division by zero.
    const float fraction = ad.maxHp > 0 ? std::max(ad.hp / ad.maxHp, 0.0f) : 0.0f;
    // The bar drains by 2 per second, so a hit from full to nothing takes half a second to show.
    if (visualHealthBarStatus > fraction)
        visualHealthBarStatus = std::max(visualHealthBarStatus - 2 * t, fraction);
    // A dead unit's bar fades in fully before it fades out. This way a unit killed by a single hit
    // still shows its bar: 0.2 s in, then a third of a second out.
    if (!ad.isDead || !healthBarMaxStatusReached) {
        healthBarFadeStatus = std::min(healthBarFadeStatus + 5 * t, 1.0f);
        if (healthBarFadeStatus >= 1) healthBarMaxStatusReached = true;
    } else {
        healthBarFadeStatus = std::max(healthBarFadeStatus - 3 * t, 0.0f);
    }
    const float w = DEFAULT_HEALTH_BAR_WIDTH * healthBarWidthMultiplier - 2 * HEALTH_BAR_SPACER;
    // Just the x scale changes; the left end stays where CreateHealthBar put it.
    if (engine::SceneObject* inner = healthBarInner.Get())
        inner->transform.localScale.x = std::max(visualHealthBarStatus * w, 0.0f) / 32;
    SetColor(healthBarOuter, {0.25f, 0, 0, 0.75f * healthBarFadeStatus});
    SetColor(healthBarInner, {1, 0, 0, 0.75f * healthBarFadeStatus});
}

// Picks the growth picture and returns how far Update lowers the base beyond the usual offset. A
// negative result raises the figure, and 0 applies when it is neither growing nor shrunk.
float Alien::UpdateGrowth(float dt) {
    AlienData& ad = alienData;
    float d = 0;
    const float size = ad.currentSize;
    if (ad.isGrowing) {
        if (ad.IsVeggy()) {
            growBlinkTimer -= dt;
            // Each growth stage has two pictures side by side. The odd one shows for the last 0.2
            // s of the countdown, so stage 2 swaps between frames 4 and 5.
            if (growBlinkTimer < 0.2f) {
                SetFrame(tilesAlienSpriteGrow, 2 * visualState + 1);
                if (growBlinkTimer < 0) growBlinkTimer = RandomRange::Real(0.5f, 1.5f);
            } else {
                SetFrame(tilesAlienSpriteGrow, 2 * visualState);
            }
            for (const engine::ObjectHandle h : {alienOverlay, alienUnderlay})
                if (engine::SceneObject* o = h.Get())
                    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
                        const auto& sheet =
                            h == alienOverlay ? tilesAlienSpriteOverlay : tilesAlienSpriteUnderlay;
                        if (!sheet.empty())
                            r->sprite = sheet[static_cast<size_t>(
                                std::min(visualState, static_cast<int>(sheet.size()) - 1))];
                    }
            // At size 0.5, VEGGY_3 gets 18 * 0.5 - 10 = -1 and the other vegetables 40 * 0.5 - 16
            // = 4.
            d = ad.kind == AlienData::AlienKind::VEGGY_3 ? 18 * size - 10 : 40 * size - 16;
            // At most one stage a frame: a vegetable past several sizes shows each stage in turn.
            if (visualState < 4 && size >= VEGGY_GROW_STATES[visualState]) visualState += 1;
        } else if (ad.IsEgg()) {
            SetFrame(tilesAlienSpriteGrow, visualState);
            // Reaches 0 at size 1, and a half-size egg gets -12, which places it 12 higher.
            d = 24 * size - 24;
            if (size >= 0.9f) visualState = 1;
        } else if (ad.kind == AlienData::AlienKind::FISHY_1) {
            d = 56 * size - 56;
        } else if (ad.kind == AlienData::AlienKind::FISHY_RANGED_1) {
            d = 20 * size - 20;
        }
        // From the next frame on, the unit counts as grown and ChooseFrame takes over if it has a
        // walk sheet. The layers are destroyed and their handles cleared, so the later death fade
        // skips them.
        if (size >= ad.maxSize) {
            ad.isGrowing = false;
            for (engine::ObjectHandle* h : {&alienOverlay, &alienUnderlay})
                if (engine::SceneObject* o = h->Get()) {
                    o->Destroy();
                    *h = {};
                }
            hasGrowthOverlay = false;
        }
    } else if (ad.isShrinked) {
        // Makes the offset follow the size, so the base sits at h - size * visualOffsetY. With
        // offset 24 and size 0.5 the result is -12, and the base is 12 below the unit's point
        // instead of 24.
        d = size * visualOffsetY - visualOffsetY;
    }
    return d;
}

void Alien::Update(float dt) {
    // The data moves first, so everything drawn below shows this frame's state.
    alienData.Update(dt);
    AlienData& ad = alienData;
    // These two kinds have no growth sheet and keep their normal animation while growing. Other
    // growing units get their picture from UpdateGrowth.
    const bool growingFish = ad.isGrowing && (ad.kind == AlienData::AlienKind::FISHY_1 ||
                                              ad.kind == AlienData::AlienKind::FISHY_RANGED_1);
    if (hasWalkAnimation && (!ad.isGrowing || growingFish)) ChooseFrame(dt);

    if (ad.isDead) {
        // The body takes a third of a second to vanish. The fade starts from plain white, which
        // drops any rage tint.
        alphaFade = std::max(alphaFade - 3 * dt, 0.0f);
        SetFigureColor({1, 1, 1, alphaFade});
        SetColor(alienOverlay, {1, 1, 1, alphaFade});
        SetColor(alienUnderlay, {1, 1, 1, alphaFade});
        SetColor(alienPackLeaderStar, {kRageTint.r, kRageTint.g, kRageTint.b, alphaFade});
        if (engine::SceneObject* o = targetFlagSprite.Get()) o->SetActive(false);
    } else if (ad.isRaging != visualRage) {
        visualRage = ad.isRaging;
        if (visualRage)
            SetFigureColor(kRageTint);
        else
            SetFigureColor(ad.isPackLeader ? engine::Color{kRageTint.r, kRageTint.g, kRageTint.b, 1.15f}
                                           : kWhite);
    }

    if (targetFlagActive)
        if (engine::SceneObject* o = targetFlagSprite.Get()) {
            targetFlagTimer += dt;
            // The marker grows and rises from the base to its place above the head within 0.2 s;
            // after 0.1 s it is at half size and half height.
            const float f = std::min(5 * targetFlagTimer, 1.0f);
            o->transform.localPosition = {0, f * ALIEN_HEIGHT * 1.25f * heightFactor, -0.1f};
            o->transform.localScale = {0.4f * f, 0.4f * f, 1};
        }

    UpdateHealthBar(dt);
    // Must run before the base is placed, because its result goes into the base's height.
    const float d = UpdateGrowth(dt);
    engine::SceneObject* base = alienBaseObject.Get();
    if (base) {
        const float s = ad.currentSize * scaleMultiplier;
        base->transform.localScale = {s, s, 1};
        // Height lifts the base alone. The unit's own object stays at the ground point, which also
        // sets its depth among other units.
        base->transform.localPosition = {0, ad.h - visualOffsetY - d, 0};
    }
    Object().transform.localPosition = {ad.x, ad.y, PlayfieldManager::GetObjectZOrder(ad)};

    if (ad.h > 0) {
        CreateShadow();
        if (engine::SceneObject* o = shadowSprite.Get()) {
            // The object is switched on just at the change from ground to air, while its opacity
            // is refreshed on each airborne frame.
            if (!showShadow) o->SetActive(true);
            showShadow = true;
            // Tied to the body's fade, so the shadow of a unit that dies in the air vanishes along
            // with it.
            alphaShadow = 0.33f * alphaFade;
            SetColor(shadowSprite, {1, 1, 1, alphaShadow});
        }
    } else if (showShadow) {
        if (engine::SceneObject* o = shadowSprite.Get()) o->SetActive(false);
        showShadow = false;
    }
}
