/*
 * Draws a hero as two sprite layers, figure and weapon, and runs the effects around them: hit
 * flash, warning icon, attack indicator, selection marker and level-up show. Create has to come
 * first, as it loads the sheets, makes the child objects and links the hero data back to this
 * view. SetMovementVector and OnAttack leave their state for Update, which turns it into a frame,
 * choosing carried before attack before walk, and then calls the effect helpers. UpdateLevelUp
 * does more than draw: it refills life and energy in the shared hero data.
 */
#include "combat/units/Hero.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/HeroData.h"
#include "combat/units/HeroFeedback.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/resources/SpriteLoader.h"
#include "engine/scene/SceneObject.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "ui/MenuSprites.h"
#include "ui/ToggleSpritePrefab.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

const GameManager* Game() { return GameManager::instance; }

void Play(SoundManager::SFX sfx) {
    if (const GameManager* gm = Game(); gm && gm->soundManager) gm->soundManager->PlaySFX(sfx);
}

engine::SpriteRenderer* RendererOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

ToggleSpritePrefab* ToggleOf(engine::ObjectHandle h) {
    engine::SceneObject* o = h.Get();
    return o ? o->GetComponent<ToggleSpritePrefab>() : nullptr;
}

// A toggle sprite with the variations, under parent at p and scale 0.
engine::ObjectHandle MakeToggle(const std::vector<std::string>& paths, engine::SceneObject* parent,
                                engine::Vec3 p) {
    engine::SceneObject* o = PrefabFactory::Create(PrefabFactory::TOGGLE_SPRITE_PREFAB);
    if (!o) return {};
    ToggleSpritePrefab* t = o->GetComponent<ToggleSpritePrefab>();
    // The first path goes in through Create and the rest follow in order, so callers pick a
    // picture by its place in the list.
    if (t && !paths.empty()) {
        t->Create(paths[0]);
        for (size_t i = 1; i < paths.size(); ++i) t->AddVariation(paths[i]);
    }
    o->SetParent(parent);
    o->transform.localPosition = p;
    o->transform.localScale = {0, 0, 1};
    return o->Handle();
}

// A sheet by its path below "GFX/"; empty for no path.
std::vector<engine::SpritePtr> Sheet(const std::string& path) {
    if (path.empty()) return {};
    return engine::SpriteLoader::Get().LoadSheet("GFX/" + path);
}

}  // namespace

// --- life cycle ---

void Hero::Create(HeroData* hd, Squad* p) {
    heroData = hd;
    parent = p ? engine::Ref<Squad>(p) : engine::Ref<Squad>();
    visualOffsetY = 48;
    const GameManager* gm = Game();
    // Null when the game manager, player data or hero data is missing; the level-up sequence then
    // does not start.
    heroUpgradeData =
        gm && gm->playerData && hd ? gm->playerData->GetHeroUpgradeData(hd->heroUnitID) : nullptr;

    if (hd) {
        tilesHeroSpriteWalk = Sheet(hd->heroUnitSpriteSheetWalk);
        tilesHeroSpriteAttack = Sheet(hd->heroUnitSpriteSheetAttack);
        tilesHeroWeaponWalk = Sheet(hd->heroWeaponSpriteSheetWalk);
        tilesHeroWeaponAttack = Sheet(hd->heroWeaponSpriteSheetAttack);
        tilesHeroSpriteTransport = Sheet(hd->heroUnitSpriteSheetTransport);
    }
    engine::SceneObject* figure = MenuSprites::MakeSprite("", &Object(), {0, -visualOffsetY, 0}, {1, 1, 1});
    engine::SceneObject* weaponLayer =
        MenuSprites::MakeSprite("", &Object(), {0, -visualOffsetY, -0.1f}, {1, 1, 1});
    if (figure) {
        figure->name = "HeroSprite";
        heroSprite = figure->Handle();
        heroSpriteRenderer =
            engine::Ref<engine::SpriteRenderer>(figure->GetComponent<engine::SpriteRenderer>());
    }
    if (weaponLayer) {
        weaponLayer->name = "HeroWeapon";
        heroWeapon = weaponLayer->Handle();
        heroWeaponRenderer =
            engine::Ref<engine::SpriteRenderer>(weaponLayer->GetComponent<engine::SpriteRenderer>());
    }
    Show(tilesHeroSpriteWalk, 0, heroSpriteRenderer.Get());
    Show(tilesHeroWeaponWalk, 0, heroWeaponRenderer.Get());

    if (engine::SceneObject* marker = MenuSprites::MakeSprite(
            "GFX/FX/fx_marker1_128", &Object(), {0, SELECT_OFFSET_Y, 0.1f}, {0.75f, 0.6f, 1}, {1, 1, 1, 0})) {
        marker->name = "HeroMarker";
        selectedSprite = marker->Handle();
    }
    // Matches the marker object, which starts switched on but fully transparent; the first
    // UpdateMarker for an unselected hero switches it off.
    visualSelectedActive = true;
    visualSelectedState = 0;

    // The order fixes the meaning: variation n - 1 belongs to code n of WantedWarning, from 1 for
    // critical health to 6 for low health. The icon hangs under the figure, so the figure has to
    // be made first.
    warningSprite = MakeToggle({"GFX/CombatHUD/icon_warning_health", "GFX/CombatHUD/icon_warning_energy",
                                "GFX/CombatHUD/icon_warning_energy_empty",
                                "GFX/" + (hd ? hd->heroUnitSpriteIconWarningWarm : std::string()),
                                "GFX/" + (hd ? hd->heroUnitSpriteIconWarningHot : std::string()),
                                "GFX/CombatHUD/icon_warning_health2"},
                               heroSprite.Get(), {0, 178, WARNING_Z_OFFSET});

    hasAttackIndicator =
        hd && (hd->heroUnitID == HeroData::HeroID::DAUGHTER || hd->heroUnitID == HeroData::HeroID::MOM);
    if (hasAttackIndicator) {
        const bool daughter = hd->heroUnitID == HeroData::HeroID::DAUGHTER;
        attackIndicatorSprite = MakeToggle(
            daughter ? std::vector<std::string>{"GFX/FX/fx_axe_range45_1b", "GFX/FX/fx_axe_range135_1c"}
                     : std::vector<std::string>{"GFX/FX/fx_pin_3b", "GFX/FX/fx_pin_1ab"},
            &Object(), {0, 0, ATTACK_INDICATOR_Z_OFFSET});
        // Growth per second, not the final size: a range of 85 gives 4, so the picture reaches
        // about 1.2 at the end of its 0.3 s.
        attackIndicatorMaxScale = (hd->weapon ? hd->weapon->GetRange() : 0) / 21.25f;
        attackIndicatorMaxTime = 0.3f;
    }

    for (engine::ObjectHandle* flash : {&levelUpSpriteA, &levelUpSpriteB}) {
        if (engine::SceneObject* o =
                MenuSprites::MakeSprite("GFX/Dummy/FX_flash", &Object(), {0, 0, 0.1f}, {1, 1, 1})) {
            o->SetActive(false);
            *flash = o->Handle();
        }
    }
    if (hd) hd->unit = engine::Ref<Hero>(this);
}

// --- per frame ---

void Hero::OnAttack(float t, int st) {
    // Update measures progress as maxAttackTime minus this time, so t equal to maxAttackTime
    // starts at the first step and a smaller t starts further in. attackDirection is not set here;
    // the figure faces whatever that field holds.
    attackAnimationTime = t;
    attackAnimationStyle = st;
    if (!hasAttackIndicator) return;
    attackIndicatorTime = 0;
    if (ToggleSpritePrefab* indicator = ToggleOf(attackIndicatorSprite)) {
        indicator->SetVariation(st);
        indicator->SetOpacity(1);
        engine::Transform& tr = indicator->Object().transform;
        tr.localScale = {0, 0, 1};
        // The transform turns counter-clockwise; bearings run clockwise from up.
        const float a = heroData ? heroData->attackAngle : 0;
        tr.localRotation += -(a - attackIndicatorAngle) * kRadToDeg;
        // Stored together with the rotation, because the next attack turns the transform only by
        // the difference: going from 0 to 1.57 turns it by -90 degrees, and a following attack at
        // 3.14 by another -90.
        attackIndicatorAngle = a;
    }
    showAttackIndicator = true;
}

void Hero::SetMovementVector(float difX, float difY, float dt) {
    movementVector = {difX, difY};
    movementSpeed = dt > 0 ? (std::abs(difX) + std::abs(difY)) / dt : 0;
    // At 10 or below the old facing stays, so a hero who stops does not turn. On a tie the
    // vertical wins. A move of (3, -4) in 0.02 s has speed 350 and gives facing 0, down.
    if (movementSpeed > 10) {
        if (std::abs(difX) > std::abs(difY))
            direction = difX > 0 ? 3 : 2;
        else
            direction = difY > 0 ? 1 : 0;
    }
}

int Hero::WalkFrame(int facing, int step) {
    // Facing 3, right, shares row 2 with left; Update mirrors the sprite for it.
    const int row = std::clamp(facing, 0, 2);
    return row * animationWalkFrames + animationWalkSteps[static_cast<size_t>(std::clamp(step, 0, 3))];
}

int Hero::AttackFrame(int facing, int beat) {
    return std::clamp(facing, 0, 2) * animationShootFrames + (beat & 1);
}

bool Hero::Carried() const {
    const Squad* sq = parent.Get();
    // Leaving the drone counts as carried only while the exit phase is above 0; before that the
    // hero gets the normal frames.
    return sq &&
           (sq->droneTransportEnterMode || (sq->droneTransportExitMode && sq->droneTransportExitPhase > 0));
}

void Hero::Show(const std::vector<engine::SpritePtr>& sheet, int frame, engine::SpriteRenderer* r) {
    if (!r) return;
    r->sprite =
        frame >= 0 && frame < static_cast<int>(sheet.size()) ? sheet[static_cast<size_t>(frame)] : nullptr;
}

void Hero::Update(float dt) {
    const GameManager* gm = Game();
    // Chosen before the attack time is reduced, so the last attack frame still uses the attack
    // direction.
    int facing = attackAnimationTime > 0 ? attackDirection : direction;
    int row = std::min(facing, 2);
    bool mirrored = facing == 3;
    if (gm && gm->IsTutorialRunning()) movementSpeed = 0;

    engine::SpriteRenderer* figure = heroSpriteRenderer.Get();
    engine::SpriteRenderer* weaponLayer = heroWeaponRenderer.Get();
    if (Carried()) {
        // Frame 1 is for a hero out of life. Both layers show the same picture, so no weapon frame
        // is left over. A running attack time stands still while the hero is carried.
        const int frame = heroData && heroData->outOfLife ? 1 : 0;
        Show(tilesHeroSpriteTransport, frame, figure);
        Show(tilesHeroSpriteTransport, frame, weaponLayer);
    } else if (attackAnimationTime > 0) {
        attackAnimationTime = std::max(attackAnimationTime - dt, 0.0f);
        const float m = heroData ? heroData->maxAttackTime : 0;
        // With maxAttackTime 0.6 a beat lasts 0.1 s; when 0.35 s are left, 0.25 s have passed and
        // the step is 2. Even steps give beat 0 and odd steps beat 1. A remaining time above
        // maxAttackTime clamps to step 0.
        const float beatTime = m > 0.5f ? 0.1f : animationAttackSpeed;
        const int step = std::clamp(static_cast<int>(std::floor((m - attackAnimationTime) / beatTime)), 0,
                                    ATTACK_STEPS - 1);
        int beat = step & 1;
        const HeroData::HeroID id = heroData ? heroData->heroUnitID : HeroData::HeroID::NONE;
        // The mother's and the daughter's specials strike on the third step; the father's
        // special and burst keep the plain beat.
        const bool strikes = id == HeroData::HeroID::MOM || id == HeroData::HeroID::DAUGHTER;
        // Step 2 would be beat 0 by parity; forcing 1 holds the strike picture from step 1 through
        // step 2.
        if (attackAnimationStyle == 1 && step == 2 && strikes) {
            beat = 1;
            // The daughter's spin: a quarter turn on from her facing.
            if (id == HeroData::HeroID::DAUGHTER) {
                static constexpr std::array<int, 4> spinRow{2, 2, 1, 0};
                // Indexed by facing: down shows left, up shows right, left shows up and right
                // shows down. Left and right share row 2, so only the up case needs the mirror.
                row = spinRow[static_cast<size_t>(std::clamp(attackDirection, 0, 3))];
                mirrored = attackDirection == 1;
            }
        }
        Show(tilesHeroSpriteAttack, AttackFrame(row, beat), figure);
        Show(tilesHeroWeaponAttack, AttackFrame(row, beat), weaponLayer);
        // A standing hero keeps looking where it struck; a moving one goes back to its walking
        // direction.
        if (attackAnimationTime <= 0 && movementSpeed < 10) direction = attackDirection;
    } else {
        // The step rate follows the speed: at 208 the timer runs in real time, at 104 at half
        // pace. Standing resets it, so the next walk starts from step 0.
        if (movementSpeed < 10)
            animationTimer = 0;
        else
            animationTimer += movementSpeed * dt / 208;
        const int step = static_cast<int>(
            std::floor(std::fmod(animationTimer, animationWalkSpeed * 4) / animationWalkSpeed));
        Show(tilesHeroSpriteWalk, WalkFrame(row, step), figure);
        Show(tilesHeroWeaponWalk, WalkFrame(row, step), weaponLayer);
    }

    UpdateIndicator(dt);

    // Written only on a change. It has to come before UpdateWarning, which uses the new mirror
    // state to turn the icon back.
    if (mirrored != invertSpriteStatus) {
        for (engine::ObjectHandle h : {heroSprite, heroWeapon})
            if (engine::SceneObject* o = h.Get()) o->transform.localScale.x = mirrored ? -1.0f : 1.0f;
        invertSpriteStatus = mirrored;
    }
    // A larger z lies further back, so facing up puts the weapon behind the figure.
    if (engine::SceneObject* w = heroWeapon.Get())
        w->transform.localPosition = {0, -visualOffsetY, facing == 1 ? 0.1f : -0.1f};

    UpdateWarning(dt, invertSpriteStatus);

    float tint = 1;
    if (isHitAnimation > 0) {
        isHitAnimation = std::max(isHitAnimation - HIT_ANIMATION_SPEED * dt, 0.0f);
        // Falls from 1 to 0 at the midpoint and climbs back to 1; a timer of 0.75 gives 0.5. It
        // scales only green and blue, so the figure flashes red.
        tint = 2 * std::abs(isHitAnimation - 0.5f);
    }
    UpdateMarker(dt);
    const float bright = UpdateLevelUp(dt);
    if (figure) figure->color = {bright, tint * bright, tint * bright, 1};
}

void Hero::UpdateIndicator(float dt) {
    if (!showAttackIndicator) return;
    ToggleSpritePrefab* indicator = ToggleOf(attackIndicatorSprite);
    attackIndicatorTime += dt;
    if (attackIndicatorTime < attackIndicatorMaxTime) {
        const float s = attackIndicatorTime * attackIndicatorMaxScale;
        if (indicator) {
            indicator->Object().transform.localScale = {s, s, 1};
            // Fades over the last 0.1 s: with a limit of 0.3 the opacity at 0.25 is 0.5.
            if (attackIndicatorTime > attackIndicatorMaxTime - 0.1f)
                indicator->SetOpacity(1 - 10 * (attackIndicatorTime - (attackIndicatorMaxTime - 0.1f)));
        }
    } else {
        if (indicator) indicator->Object().transform.localScale = {0, 0, 1};
        showAttackIndicator = false;
    }
}

int Hero::WantedWarning(const HeroData& hd) {
    // The first match wins, so the stricter limit of a kind has to be tested first: 3 before 2, 5
    // before 4, 1 before 6. The comparisons are strict, so a hero with maxEnergy 0 and energy 0
    // gets no energy warning.
    if (hd.life < hd.maxLife * Squad::CRITICAL_HEALTH_BORDER) return 1;
    if (hd.energy < hd.maxEnergy * HeroData::LOW_ENERGY_LAST_WARNING) return 3;
    if (hd.energy < hd.maxEnergy * HeroData::LOW_ENERGY_WARNING) return 2;
    if (hd.specialAttackHeatValue > HeroData::HEAT_BORDER_HIGH) return 5;
    if (hd.specialAttackHeatValue > (HeroData::HEAT_BORDER_LOW + HeroData::HEAT_BORDER_HIGH) / 2) return 4;
    if (hd.life < hd.maxLife * HeroData::LOW_HEALTH_WARNING) return 6;
    return 0;
}

bool Hero::IsImmediateWarningChange(int current, int wanted) {
    // Steps within health (1 and 6) or within energy (2 and 3) show at once. Other changes, also
    // back to none, wait until the current state has lasted more than 2 s, so the icon does not
    // flicker.
    return (wanted == 1 && current == 6) || (wanted == 6 && current == 1) || (wanted == 3 && current == 2) ||
           (wanted == 2 && current == 3);
}

void Hero::UpdateWarning(float dt, bool mirrored) {
    warningChangeTimer += dt;
    warningAnimationTimer += dt;
    if (heroData) {
        const int wanted = WantedWarning(*heroData);
        if (wanted != warningState &&
            (warningChangeTimer > 2 || IsImmediateWarningChange(warningState, wanted))) {
            warningState = wanted;
            // On 0 the variation is left alone, so the icon shrinks away with its last picture and
            // without a sound.
            if (wanted != 0) {
                visualWarningState = wanted;
                if (ToggleSpritePrefab* icon = ToggleOf(warningSprite)) icon->SetVariation(wanted - 1);
                Play(wanted == 4 || wanted == 5 ? SoundManager::SFX::WEAPON_OVERHEAT
                                                : SoundManager::SFX::WARNING);
            }
            warningChangeTimer = 0;
        }
    }

    if (warningState == 0)
        warningScaleTimer = std::max(warningScaleTimer - 4 * dt, 0.0f);
    else
        warningScaleTimer = std::min(warningScaleTimer + 4 * dt, 0.6f);
    float c = 1;
    // A higher warning value enlarges the icon: 0.2 gives a factor of 1.5. States 4 to 6 keep 1.
    if (heroData && (warningState == 2 || warningState == 3) && heroData->energyWarning > 0)
        c = 1 + 2.5f * heroData->energyWarning;
    else if (heroData && warningState == 1 && heroData->healthWarning > 0)
        c = 1 + 2.5f * heroData->healthWarning;
    engine::SceneObject* icon = warningSprite.Get();
    if (!icon) return;
    const float s = warningScaleTimer;
    // The sine terms would keep the scale off 0, so a hidden icon takes the other branch and gets
    // exactly 0.
    if (s > 0) {
        // The icon hangs under the figure, which a mirror flips: undo it so the icon reads.
        const float sx = c * s + 0.04f * std::sin(4.5f * warningChangeTimer);
        icon->transform.localScale = {mirrored ? -sx : sx, c * s + 0.04f * std::sin(3 * warningChangeTimer),
                                      1};
    } else {
        icon->transform.localScale = {0, 0, 1};
    }
    icon->transform.localPosition = {0, 176 + 6 * std::sin(3.5f * warningAnimationTimer), WARNING_Z_OFFSET};
}

void Hero::UpdateMarker(float dt) {
    engine::SceneObject* marker = selectedSprite.Get();
    // The object is switched on before the fade in and off only after the fade out, so both fades
    // can be seen; a full fade takes a sixth of a second.
    if (isSelected && !Carried()) {
        if (!visualSelectedActive) {
            visualSelectedActive = true;
            if (marker) marker->SetActive(true);
        }
        visualSelectedState = std::min(visualSelectedState + 6 * dt, 1.0f);
    } else {
        visualSelectedState = std::max(visualSelectedState - 6 * dt, 0.0f);
        if (visualSelectedState <= 0 && visualSelectedActive) {
            visualSelectedActive = false;
            if (marker) marker->SetActive(false);
        }
    }
    if (engine::SpriteRenderer* r = RendererOf(selectedSprite)) r->color = {1, 1, 1, visualSelectedState};
}

float Hero::UpdateLevelUp(float dt) {
    // The flag is consumed here, so one level-up starts one sequence. A new flag during a running
    // sequence restarts it, and the bonus can then be given again.
    if (heroUpgradeData && heroUpgradeData->tmpLevelupFlag) {
        heroUpgradeData->tmpLevelupFlag = false;
        levelUpAnimation = true;
        levelBonusTriggered = false;
        levelUpAnimationTimer = 0;
        for (engine::ObjectHandle h : {levelUpSpriteA, levelUpSpriteB})
            if (engine::SceneObject* o = h.Get()) o->SetActive(true);
        if (engine::SceneObject* a = levelUpSpriteA.Get()) {
            a->transform.localPosition = {0, LEVEL_UP_START_HEIGHT, 0.1f};
            a->transform.localScale = {1, 1, 1};
        }
        if (engine::SpriteRenderer* r = RendererOf(levelUpSpriteA)) r->color = {1, 1, 1, 1};
        if (engine::SceneObject* b = levelUpSpriteB.Get()) {
            b->transform.localPosition = {0, 0, 0.1f};
            b->transform.localScale = {0, 0, 1};
        }
    }
    if (!levelUpAnimation) return 1;

    // The sequence runs on the engine's own frame time, so the mission's clamp does not slow it;
    // where no game manager runs the frame, the model's time is all there is.
    const GameManager* gm = Game();
    levelUpAnimationTimer += gm && gm->GetFrameTime() > 0 ? gm->GetFrameTime() : dt;
    const float u = levelUpAnimationTimer / LEVEL_UP_ANIMATION_TIME;
    // The first flash falls from y 800 towards 0 over the first half, stretching to a height
    // factor of 13.5 at u = 0.25 and back towards 1.
    if (u < 0.5f) {
        if (engine::SceneObject* a = levelUpSpriteA.Get()) {
            a->transform.localPosition = {0, 400 * 4 * (0.5f - u), 0.1f};
            a->transform.localScale = {1, u < 0.25f ? 1 + 50 * u : 1 + 12.5f * 4 * (0.5f - u), 1};
        }
    }
    if (u >= 0.4f && u < 1) {
        if (engine::SceneObject* b = levelUpSpriteB.Get()) {
            const float s = 1 + 25 * (u - 0.4f);
            b->transform.localScale = {s, s, 1};
        }
        if (engine::SpriteRenderer* r = RendererOf(levelUpSpriteB)) r->color = {1, 1, 1, 2 - 2 * u};
    }
    // There is no upper limit on u: a long frame that jumps from below 0.4 past 1 still gives the
    // bonus before the sequence ends. levelBonusTriggered keeps it to once per run.
    if (u >= 0.4f && !levelBonusTriggered) {
        levelBonusTriggered = true;
        if (heroData) {
            HeroFeedback::LevelUpNotice(*heroData);
            heroData->life = heroData->maxLife;
            heroData->energy = heroData->maxEnergy;
            // Energy is full again, so a low-energy hint no longer applies to the selected hero.
            if (gm && gm->hintManager &&
                gm->hintManager->currentHint == HintManager::GeneralHint::ENERGY_LOW && heroData->isSelected)
                gm->hintManager->ResetHint();
        }
    }
    if (u >= 1) {
        levelUpAnimation = false;
        for (engine::ObjectHandle h : {levelUpSpriteA, levelUpSpriteB})
            if (engine::SceneObject* o = h.Get()) o->SetActive(false);
        return 1;
    }
    // Brightness climbs from 1 to 1.5 between u = 0.4 and 0.5, then falls back to 1 by u = 0.75.
    if (u >= 0.4f && u < 0.5f) return 1 + 5 * (u - 0.4f);
    if (u >= 0.5f) return std::max(1.5f - 2 * (u - 0.5f), 1.0f);
    return 1;
}
