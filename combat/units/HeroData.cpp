/*
 * Runs the combat state of one hero: life and energy, weapon heat, the charging of the ultimate
 * power and the helper gadget, and bursts of shots. Create fills that state from the player's
 * progression record and chosen equipment; Update then moves timers, regeneration, charges and
 * bursts forward by dt seconds. The attack methods and TakeDamage change values at once and leave
 * timers for later Update calls to run down. StartBurst merely records a burst, whose steps Update
 * passes one by one to FireBurstStep, where the projectiles are created. The scene object in unit
 * is told of attacks, facing and hits, and is advanced at the end of Update.
 */
#include "combat/units/HeroData.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroFeedback.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/ProjectileData.h"
#include "combat/units/ProjectileManager.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "combat/units/WeaponManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/CraftingManager.h"
#include "state/HeroUpgradeData.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using SFX = SoundManager::SFX;
using Hint = HintManager::GeneralHint;
using Attributes = HeroUpgradeData::Attributes;
using CraftingType = CraftingData::CraftingType;
using PT = ProjectileTypes::ProjectileType;

// Turns the angle of atan2, measured from the x axis, into a bearing measured from the y axis.
constexpr float kHalfPi = 1.5707964f;

// May be null, as may the managers it holds, so the small helpers below check each step and do
// nothing, or return null or false, when something is absent.
GameManager* Game() { return GameManager::instance; }

void Play(SFX sfx) {
    if (const GameManager* gm = Game(); gm && gm->soundManager) gm->soundManager->PlaySFX(sfx);
}

HintManager* Hints() {
    const GameManager* gm = Game();
    return gm ? gm->hintManager.get() : nullptr;
}

// Create reads this once per hint and keeps the answer in a flag, so Update need not ask again
// each frame.
bool HintAvailable(Hint h) {
    const HintManager* hm = Hints();
    return hm && hm->IsHintAvailable(h);
}

void Trigger(Hint h) {
    if (HintManager* hm = Hints()) hm->TriggerHint(h);
}

void Solve(Hint h) {
    if (HintManager* hm = Hints()) hm->SolveHint(h);
}

PlayfieldManager* Playfield() {
    const GameManager* gm = Game();
    return gm ? gm->playfieldManager.Get() : nullptr;
}

void Shake(float t, float i) {
    if (PlayfieldManager* pf = Playfield()) pf->ScreenShake(t, i);
}

ProjectileManager* Projectiles() {
    const GameManager* gm = Game();
    return gm ? gm->projectileManager.Get() : nullptr;
}

// While this holds, Update stops charging the ultimate power and the helper; the other timers go
// on.
bool TutorialScreenUp() {
    const GameManager* gm = Game();
    return gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen;
}

// The weapon every hero starts with.
int StarterWeaponID(HeroData::HeroID id) {
    // Create falls back on this ID when the recorded weapon cannot be used. NONE has no starter
    // and gets 0.
    switch (id) {
        case HeroData::HeroID::DAUGHTER:
            return 1;
        case HeroData::HeroID::DAD:
            return 2;
        case HeroData::HeroID::MOM:
            return 3;
        case HeroData::HeroID::NONE:
            break;
    }
    return 0;
}

// Whether armour reduces an alien projectile of this type.
bool Protects(CraftingType armour, PT pt) {
    // Each armour covers its own set of projectiles and no type appears in two sets. Whatever is
    // not listed, or any other crafting type, gives false, and the hit lands at full strength.
    if (armour == CraftingType::ARMOR_TOXIC)
        return pt == PT::ALIEN_RANGED_SPIT || pt == PT::ALIEN_FISH_EXPLOSION || pt == PT::SWAMP_GAS;
    if (armour == CraftingType::ARMOR_PLASMA)
        return pt == PT::ALIEN_RANGED_PLASMA || pt == PT::ALIEN_UFO_RANGED_GRENADE;
    if (armour == CraftingType::ARMOR_PHYSICAL)
        return pt == PT::ALIEN_MELEE_CLAW || pt == PT::ALIEN_RANGED_EGG || pt == PT::ALIEN_FISH_PRE_EXPLOSION;
    return false;
}

// The helper gadgets that stand on the field (the medipack heals at once).
bool IsPlacedHelper(CraftingType ct) {
    // UseHelper builds a HeroHelperData for these types only, so a new gadget that stands on the
    // field has to be added here or using it will spend a charge without placing anything.
    return ct == CraftingType::HELPER_TIME_BOMB || ct == CraftingType::HELPER_AUTO_TURRET ||
           ct == CraftingType::HELPER_BOSS_ISOLATOR || ct == CraftingType::HELPER_DECOY;
}

}  // namespace

Squad* HeroData::CurrentSquad() {
    PlayfieldManager* pf = Playfield();
    return pf ? pf->squad.Get() : nullptr;
}

// --- life cycle ---

void HeroData::Create(HeroID id, float px, float py) {
    // The previous position starts equal to the current one, so the hero has no apparent movement
    // at the start.
    x = px;
    y = py;
    prevX = px;
    prevY = py;
    h = 0;
    angle = 0;
    reloadTime = 0;
    heroUnitID = id;
    GameManager* gm = Game();
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    heroUpgradeData = pd ? pd->GetHeroUpgradeData(static_cast<int>(id)) : nullptr;

    // Without a progression record both maxima become 0, and life and energy, which are copied
    // from them further down, start at 0 as well.
    maxLife = heroUpgradeData ? static_cast<float>(heroUpgradeData->GetAttribute(Attributes::LIFE)) : 0;
    maxEnergy =
        heroUpgradeData ? static_cast<float>(heroUpgradeData->GetAttribute(Attributes::ENDURANCE)) : 0;

    WeaponManager* wm = gm ? gm->weaponManager.get() : nullptr;
    weapon = nullptr;
    if (wm && heroUpgradeData) {
        weapon = wm->GetWeaponByID(heroUpgradeData->weaponSelectedID);
        // A save may name a weapon that does not exist or belongs to another hero.
        if (!weapon || weapon->user != id) {
            const int starter = StarterWeaponID(id);
            engine::Log::Info("Hero " + std::to_string(static_cast<int>(id)) + " carries weapon " +
                              std::to_string(starter) + " in place of weapon " +
                              std::to_string(heroUpgradeData->weaponSelectedID));
            // The replacement is written back into the progression record, so record and carried
            // weapon agree from here on. The lookup after it can still yield null, which is why
            // later code tests weapon before use.
            heroUpgradeData->weaponSelectedID = starter;
            weapon = wm->GetWeaponByID(starter);
        }
    }
    // The three equipment slots are independent, and each stays null when nothing is found for its
    // ID. Armour is read in TakeDamage, the weapon improvement in GetUltiChargeFactor and the
    // helper in UseHelper.
    CraftingManager* cm = gm ? gm->craftingManager.get() : nullptr;
    weaponImprovementData =
        cm && heroUpgradeData ? cm->GetCraftingByID(heroUpgradeData->weaponImprovementSelectedID) : nullptr;
    armorImprovementData =
        cm && heroUpgradeData ? cm->GetCraftingByID(heroUpgradeData->armorImprovementSelectedID) : nullptr;
    heroHelperData =
        cm && heroUpgradeData ? cm->GetCraftingByID(heroUpgradeData->heroHelperSelectedID) : nullptr;

    // The name part shared by the walk and transport sheets. It stays null for NONE, which leaves
    // those paths unset.
    const char* who = nullptr;
    switch (id) {
        case HeroID::DAUGHTER:
            who = "kid";
            heroUnitSpriteSheetAttack = "Heroes/unit_sprite_sheet_kid_attack1";
            heroUnitSpriteIconWarningWarm = "CombatHUD/icon_warning_axe_heat";
            heroUnitSpriteIconWarningHot = "CombatHUD/icon_warning_axe_hot";
            break;
        case HeroID::MOM:
            who = "mom";
            heroUnitSpriteSheetAttack = "Heroes/unit_sprite_sheet_mom_attack1";
            heroUnitSpriteIconWarningWarm = "CombatHUD/icon_warning_pin_heat";
            heroUnitSpriteIconWarningHot = "CombatHUD/icon_warning_pin_hot";
            break;
        case HeroID::DAD:
            who = "dad";
            heroUnitSpriteSheetAttack = "Heroes/unit_sprite_sheet_dad_attack";
            heroUnitSpriteIconWarningWarm = "CombatHUD/icon_warning_gun_heat";
            heroUnitSpriteIconWarningHot = "CombatHUD/icon_warning_gun_hot";
            break;
        case HeroID::NONE:
            break;
    }
    if (who) {
        heroUnitSpriteSheetWalk = std::string("Heroes/unit_sprite_sheet_") + who + "_walk";
        heroUnitSpriteSheetTransport = std::string("Heroes/unit_sprite_sheet_") + who + "_transport";
    }
    if (weapon) {
        // The weapon layer has its own sheets, named after the weapon's graphics entry, because
        // the view stacks it over the figure frame for frame.
        heroWeaponSpriteSheetWalk = "Heroes/" + weapon->gfxFileLevel;
        heroWeaponSpriteSheetAttack = "Heroes/" + weapon->gfxFileLevel + "_attack";
    }

    // This has to come after the maxima are known; the hero enters combat with full life and
    // energy.
    life = maxLife;
    energy = maxEnergy;
    // Charging starts from 0, so an ultimate power is not ready at the beginning. A weapon without
    // one leaves hasUlti alone, and GetUltiPerc returns 0 while that flag is off.
    if (weapon && weapon->ulti != WeaponData::Ulti::NONE) {
        hasUlti = true;
        ultiStatus = 0;
        ultiMaxStatus = ULTI_MAX_STATUS;
        ultiHintAvailable = HintAvailable(Hint::ULTI_READY);
    }
    if (heroHelperData) {
        hasHelper = true;
        helperStatus = 0;
        // The cooldown is the charge in seconds that one use needs, and the count is the number of
        // uses. Keeping the starting count lets Update recognise that no use has been spent yet.
        helperMaxStatus = heroHelperData->GetMaxCooldown();
        helperMaxCount = helperCount = heroHelperData->GetMaxUsageCount();
        helperHintAvailable = HintAvailable(Hint::HELPER_READY);
    }
    heatHintAvailable = HintAvailable(Hint::SPECIAL_OVERHEAT);
    specialAttackHeatValue = 0;
    specialAttackNoUseTimer = 0;
    collisionAvoidTimer = 0;
    collisionAvoidMode = CollisionAvoidMode::NONE;
}

// --- attacks ---

void HeroData::SetAttackDirection(float xDirection, float yDirection) {
    // The larger component picks the facing: (5, 2) gives 3 for right, (-5, 2) gives 2 for left,
    // (1, 4) gives 1 for up. A tie counts as vertical, and a zero vector ends as 0, down.
    int d = 0;
    if (std::abs(xDirection) > std::abs(yDirection))
        d = xDirection > 0 ? 3 : 2;
    else if (yDirection > 0)
        d = 1;
    if (Hero* view = unit.Get()) view->SetAttackDirection(d);
    // A bearing that is 0 along positive y and grows towards positive x: direction (0, 1) gives 0
    // and (1, 0) gives half pi. With it, sine yields the x part and cosine the y part.
    attackAngle = kHalfPi - std::atan2(yDirection, xDirection);
}

void HeroData::CheckLowEnergyHint() {
    if (!heroUpgradeData) return;
    // Progress through the current level from 0 to 1; a maximum of 0 counts as no progress instead
    // of dividing by zero.
    const float progress =
        heroUpgradeData->levelXpMax > 0
            ? static_cast<float>(heroUpgradeData->levelXp) / static_cast<float>(heroUpgradeData->levelXpMax)
            : 0.0f;
    // The hint is held back when the next level is close, and the limit rises with the level:
    // level 1 gives 0.85, while level 2 would give 1.0 and is capped at 0.95.
    const float limit = std::min(0.7f + 0.15f * static_cast<float>(heroUpgradeData->level), 0.95f);
    if (progress < limit && energy < maxEnergy * LOW_ENERGY_WARNING) {
        // The two general gameplay hints are solved first, before the energy hint is triggered.
        Solve(Hint::GAMEPLAY);
        Solve(Hint::GAMEPLAY_3STAR);
        Trigger(Hint::ENERGY_LOW);
    }
}

void HeroData::Attack() {
    // Neither reload time nor energy is tested here, so the caller decides when an attack is due.
    // Without a weapon nothing is spent and the view is not told.
    if (!weapon) return;
    attackTime = maxAttackTime = weapon->baseAttackTime;
    if (isSelected) {
        // The penalty is read before this attack's cost is taken. The attack that empties the
        // energy therefore still reloads at normal speed, and those made during the following
        // recovery time take twice as long.
        reloadTime = weapon->baseReloadTime * (energyRecoveryTime > 0 ? 2.0f : 1.0f);
        CheckLowEnergyHint();
    } else {
        // A hero the player does not control attacks at a slower pace, with 2.5 times the reload
        // time, and gets no energy hint.
        reloadTime = weapon->baseReloadTime * 2.5f;
    }
    energy -= weapon->GetAttackEnergyCost();
    // With 2 energy left and a cost of 5 the attack still happens, energy stops at 0 and a
    // controlled hero enters 3 seconds of recovery. A recovery already running is not extended.
    if (energy < 0) {
        energy = 0;
        if (energyRecoveryTime <= 0 && isSelected) energyRecoveryTime = 3;
    }
    Hero* view = unit.Get();
    if (view) view->OnAttack(weapon->baseAttackTime, 0);
    // The sounds below are for the selected hero's normal attacks; special attacks play theirs for
    // every hero.
    if (!view || !view->isSelected) return;
    switch (heroUnitID) {
        case HeroID::DAUGHTER:
            Play(SFX::AXE_ATTACK);
            break;
        case HeroID::MOM:
            Play(SFX::PIN_ATTACK);
            break;
        case HeroID::DAD:
            // Adds a random offset to the first gun sound, so the variants must stay consecutive
            // in the SFX enumeration.
            Play(static_cast<SFX>(static_cast<int>(SFX::GUN_ATTACK_V1) + RandomRange::Below(0, 3)));
            break;
        case HeroID::NONE:
            break;
    }
}

void HeroData::AttackWithSpecial() {
    if (!weapon) return;
    // The heat from before this attack sets the price; the heat this attack adds counts from the
    // next one on.
    const float heat = specialAttackHeatValue;
    // Energy cost multiplier: 1 below the low border, 2 from there to the high border, then 3 plus
    // a quarter for each further unit of heat. Two units above the high border make it 3.5.
    const float k = heat >= HEAT_BORDER_HIGH  ? (heat - HEAT_BORDER_HIGH) * 0.25f + 3
                    : heat >= HEAT_BORDER_LOW ? 2.0f
                                              : 1.0f;
    attackTime = maxAttackTime = weapon->baseSpecialAttackTime;
    energy -= k * weapon->GetSpecialAttackEnergyCost();
    specialReloadTime = weapon->baseSpecialReloadTime * (isSelected ? 1.0f : 2.0f);
    if (Hero* view = unit.Get()) view->OnAttack(weapon->baseSpecialAttackTime, 1);
    // Unlike in Attack, the check runs after the cost is taken, so it sees the energy that
    // remains.
    if (isSelected) CheckLowEnergyHint();

    // Resetting the idle clock also slows cooling, because Update cools in proportion to the time
    // since the last special attack.
    specialAttackNoUseTimer = 0;
    // The gun heats up fastest and the rolling pin slowest; the sum is capped at the maximum
    // border.
    const float gain = heroUnitID == HeroID::DAD ? 1.0f : heroUnitID == HeroID::DAUGHTER ? 0.85f : 0.7f;
    specialAttackHeatValue = std::min(specialAttackHeatValue + gain, HEAT_BORDER_MAX);
    // Halfway between the two borders the controlled hero's player is told about overheating, and
    // the loading screen hint is marked whether or not the combat hint is still available.
    if (specialAttackHeatValue >= (HEAT_BORDER_LOW + HEAT_BORDER_HIGH) / 2 && isSelected) {
        if (HintManager* hm = Hints()) hm->loadingHintWeaponOverheat = true;
        if (heatHintAvailable) Trigger(Hint::SPECIAL_OVERHEAT);
    }
    switch (heroUnitID) {
        case HeroID::DAUGHTER:
            Play(SFX::AXE_ATTACK_SPECIAL);
            break;
        case HeroID::DAD:
            Play(SFX::GUN_ATTACK_SPECIAL);
            break;
        case HeroID::MOM:
            Play(SFX::PIN_ATTACK_SPECIAL);
            break;
        case HeroID::NONE:
            break;
    }
}

void HeroData::AttackWithUlti() {
    // The charge is spent and the hint closed before the weapon check, so calling this always
    // empties the charge. Clearing the flag keeps Update from triggering the hint again at the
    // next full charge.
    ultiStatus = 0;
    ultiHintAvailable = false;
    Solve(Hint::ULTI_READY);
    if (!weapon) return;
    ProjectileManager* pm = Projectiles();
    // An ultimate power that is a projectile starts and ends at the hero.
    const auto atHero = [&](PT pt) {
        if (pm) pm->Create(pt, *this, x, y);
    };
    switch (weapon->ulti) {
        case WeaponData::Ulti::NONE:
            break;
        case WeaponData::Ulti::ENERGY_LEECH:
            atHero(PT::AXE_LEECH_AOE);
            Play(SFX::ULTI_ACTIVATE);
            Shake(1, 10);
            break;
        case WeaponData::Ulti::TIME_FREEZE:
            // Sets the playfield's freeze time outright, so a second use restarts the duration
            // instead of adding to it.
            if (PlayfieldManager* pf = Playfield()) pf->timeFreeze = TIME_FREEZE_DURATION;
            Play(SFX::ULTI_ACTIVATE);
            if (const GameManager* gm = Game(); gm && gm->soundManager)
                gm->soundManager->StartMusic(SoundManager::Music::TIMEFREEZE);
            break;
        case WeaponData::Ulti::NUKE:
            atHero(PT::BULLET_NUKE);
            Play(SFX::ULTI_SHOCK_WAVE);
            Shake(0.75f, 15);
            break;
        case WeaponData::Ulti::SUPER_BURST:
            // Only sets up the burst; FireBurstStep fires it from later Update calls, one step
            // every 0.1 seconds. The hero's own position is passed as a target, but the ULTI mode
            // picks its targets at each step.
            StartBurst(BurstMode::ULTI, PT::BULLET_SMALL_EXPLOSIVE, HERO_DAD_ULTI_BURST_COUNT, 0.1f, x, y);
            Play(SFX::ULTI_ACTIVATE);
            // A 2 second attack time replaces the weapon's own, matching the length given to the
            // view's animation below.
            attackTime = maxAttackTime = 2;
            // Restarts the rotation through the alien list that FireBurstStep uses to spread its
            // shots.
            burstModeTmpTargetID = 0;
            if (Hero* view = unit.Get()) view->OnAttack(2, 1);
            HeroFeedback::ShockwaveMultishot(*this);
            Shake(0.3f, 15);
            break;
        case WeaponData::Ulti::MASS_PANIC:
            atHero(PT::ROLLING_PIN_MASS_PANIC);
            Play(SFX::ULTI_FIRE_WAVE);
            Shake(0.75f, 15);
            break;
        case WeaponData::Ulti::HEAL:
            if (Squad* sq = CurrentSquad()) sq->HealAllPlayers(WeaponData::ULTI_HEAL_AMOUNT, true, 10, true);
            HeroFeedback::ShockwaveHeal(*this);
            Play(SFX::ULTI_ACTIVATE);
            break;
        case WeaponData::Ulti::RING_OF_FIRE:
            atHero(PT::RING_OF_FIRE);
            Play(SFX::ULTI_FIRE_WAVE);
            Shake(0.75f, 12.5f);
            break;
    }
}

void HeroData::UseHelper() {
    // With no uses left or no helper equipped nothing changes, not even the charge. Whether the
    // charge is full is not tested here.
    if (helperCount <= 0 || !heroHelperData) return;
    helperStatus = 0;
    helperHintAvailable = false;
    // Once this drops below the starting count, Update's doubled charging for the first use ends.
    helperCount -= 1;
    const CraftingType type = heroHelperData->craftingType;
    if (type == CraftingType::HELPER_MEDIPACK) {
        // The medipack works on the whole squad, not just on the hero who carries it.
        if (Squad* sq = CurrentSquad()) sq->HealAllPlayers(heroHelperData->GetPrimaryValue(), true, 5, false);
        HeroFeedback::ShockwaveHeal(*this);
    } else if (IsPlacedHelper(type)) {
        // Placed 75 units ahead along the squad's heading arrow.
        const Squad* sq = CurrentSquad();
        // Without a squad the hero's own angle serves instead. An angle of 0 places the gadget at
        // y + 75, and half pi at x + 75.
        const float a = sq ? sq->squadArrowAngle : angle;
        auto hhd = std::make_unique<HeroHelperData>();
        hhd->Create(*heroHelperData, x + 75 * std::sin(a), y + 75 * std::cos(a));
        // Ownership moves to the playfield. If there is none, the gadget is destroyed when this
        // block ends, though the use has been spent.
        if (PlayfieldManager* pf = Playfield()) pf->CreateHeroHelper(std::move(hhd));
    }
    Solve(Hint::HELPER_READY);
}

// Applies one projectile's hit: armour first, then the loss of life, then the feedback. The damage
// number shows the amount after armour.
void HeroData::TakeDamage(const ProjectileData& pd, float d) {
    // The armour's value is a percentage taken off: 30 turns a hit of 50 into 35.
    if (armorImprovementData && Protects(armorImprovementData->craftingType, pd.pType))
        d = (100 - armorImprovementData->GetPrimaryValue()) * 0.01f * d;
    // A hero above 5 % life survives a hit that overshoots by at most 10 % of its life.
    const float floor = life < 0.05f * maxLife || life - d < -0.1f * maxLife ? 0.0f : RandomRange::Real(1, 5);
    // The random floor keeps some hits from killing. With 100 maximum life and 20 left, a hit of
    // 25 would end at -5, within the 10 allowed, and leaves 1 to 5; a hit of 35 would end at -15
    // and leaves 0.
    life = std::max(life - d, floor);
    const Squad* sq = CurrentSquad();
    // A hero at 0 life is out only once the squad's drone request is completed. Until then Update
    // keeps treating the hero as active, with regeneration and healing.
    if (life <= 0 && sq && sq->requestDroneCompleted) outOfLife = true;
    // A hero that ran out of life makes the loading screen remind the player of switching heroes.
    if (life <= 0)
        if (HintManager* hm = Hints()) hm->loadingHintKilledByAliens = true;
    if (Hero* view = unit.Get()) view->isHitAnimation = 1;
    // Restarts the two seconds without a hit that Update demands before it boosts regeneration.
    lastDamageTakenDT = 0;
    // The delay keeps rapid hits from stacking cries of pain, and none is played while the drone
    // carries the squad out.
    if (healthWarningSFXDelay <= 0 && !(sq && sq->droneTransportExitMode)) {
        switch (heroUnitID) {
            case HeroID::DAUGHTER:
                Play(SFX::KID_HIT);
                break;
            case HeroID::MOM:
                Play(SFX::MOM_HIT);
                break;
            case HeroID::DAD:
                Play(SFX::DAD_HIT);
                break;
            case HeroID::NONE:
                break;
        }
        healthWarningSFXDelay = MIN_HEALTH_WARNING_SFX_DELAY;
    }
    healthWarning = 0.15f;
    HeroFeedback::DamageNumber(*this, d, pd.critMultiplier, false);
}

// Records a burst at a scene object and replaces any burst still running. The delay starts at the
// full interval, so the first shot comes s seconds after this call, not at once.
void HeroData::StartBurst(BurstMode b, ProjectileType p, int c, float s, engine::ObjectHandle t) {
    burstModeProjectile = p;
    burstMode = b;
    burstModeCount = c;
    burstModeDelay = burstModeSpeed = s;
    burstModeTarget = t;
}

void HeroData::StartBurst(BurstMode b, ProjectileType p, int c, float s, float tx, float ty) {
    // Passing an empty handle makes FireBurstStep choose the point stored below over an object.
    StartBurst(b, p, c, s, engine::ObjectHandle());
    burstModeTargetX = tx;
    burstModeTargetY = ty;
}

// --- per frame ---

void HeroData::Update(float dt) {
    const Squad* sq = CurrentSquad();
    // Once the hero is out of life, attack timers, regeneration and healing stand still. Bursts,
    // charges, weapon cooling and the view further down carry on.
    if (!outOfLife) {
        // These three run on below 0, so a value of 0 or less means the wait is over.
        attackTime -= dt;
        reloadTime -= dt;
        specialReloadTime -= dt;
        const float energyRegen = heroUpgradeData
                                      ? heroUpgradeData->GetRegeneration(Attributes::ENDURANCE) +
                                            heroUpgradeData->GetRegeneration(Attributes::REGENERATION)
                                      : 0.0f;
        // Regeneration is per second and limited by the maximum; energy is refilled even while the
        // recovery time runs.
        energy = std::min(energy + energyRegen * dt, maxEnergy);
        for (float* t : {&energyRecoveryTime, &energyWarning, &healthWarning, &healthWarningSFXDelay})
            if (*t > 0) *t -= dt;

        // Each tick adds its value to the pending heal and, if another follows, sets one second of
        // waiting. With 3 ticks and a timer at 0, healing comes in this frame and again about 1
        // and 2 seconds later.
        if (healOverTimeTicks > 0) {
            healOverTimeTimer -= dt;
            if (healOverTimeTimer <= 0) {
                const bool more = healOverTimeTicks >= 2;
                healOverTimeTicks -= 1;
                tmpHealValue += healOverTimeValue;
                if (more) healOverTimeTimer = 1;
                if (heroUnitID == HeroID::MOM) HeroFeedback::ShockwaveHeal(*this);
            }
        }
        // Healing is collected until it exceeds 1, so small amounts make one number, one particle
        // burst and one sound together. An amount of 1 or less waits here for more.
        if (tmpHealValue > 1) {
            life = std::min(life + tmpHealValue, maxLife);
            // The sign is reversed because the same routine shows damage as positive numbers.
            HeroFeedback::DamageNumber(*this, -tmpHealValue, 1, false);
            HeroFeedback::HealParticles(*this, HeroFeedback::HealParticleCount(tmpHealValue, maxLife), false);
            Play(SFX::HEAL_LIFE);
            tmpHealValue = 0;
        }
        if (tmpEnergizeValue > 1) {
            energy = std::min(energy + tmpEnergizeValue, maxEnergy);
            HeroFeedback::DamageNumber(*this, -tmpEnergizeValue, 1, true);
            // The particle count follows the hero's life, not its energy.
            HeroFeedback::HealParticles(*this, HeroFeedback::HealParticleCount(tmpEnergizeValue, maxLife),
                                        true);
            Play(SFX::HEAL_ENERGY);
            tmpEnergizeValue = 0;
        }
        // Passive regeneration goes straight into life, without the number, particles or sound of
        // a heal.
        if (life < maxLife) {
            float regen = heroUpgradeData ? heroUpgradeData->GetRegeneration(Attributes::LIFE) +
                                                heroUpgradeData->GetRegeneration(Attributes::REGENERATION)
                                          : 0.0f;
            // The rescue drone helps a badly hurt hero who has not been hit for two seconds.
            if (life < maxLife * Squad::CRITICAL_HEALTH_BORDER && sq && sq->requestDroneCompleted &&
                lastDamageTakenDT > 2)
                regen *= 2.5f;
            life += regen * dt;
        }
    }

    if (burstModeCount > 0) {
        burstModeDelay -= dt;
        // At most one step is fired per frame, however long the frame was. Adding the interval
        // instead of setting it keeps the rhythm: a delay of -0.02 with an interval of 0.1 becomes
        // 0.08.
        if (burstModeDelay < 0) {
            FireBurstStep();
            // Lowered after the shot, so the count FireBurstStep sees includes the current step: a
            // burst of 3 runs through 3, 2, 1.
            burstModeCount -= 1;
            burstModeDelay += burstModeSpeed;
        }
    }

    if (!TutorialScreenUp()) {
        // Readiness is noted before charging and compared afterwards, so the sound plays once, in
        // the frame where the charge fills up.
        const bool helperWasReady = IsHelperReady();
        const bool ultiWasReady = IsUltiReady();
        ultiStatus += GetUltiChargeFactor() * dt;
        if (hasHelper) {
            helperStatus += dt;
            // The first charge of a mission takes half the time.
            if (helperMaxCount == helperCount) helperStatus += dt;
        }
        lastDamageTakenDT += dt;
        if (IsUltiReady() && !ultiWasReady) Play(SFX::ULTI_READY);
        if (IsHelperReady() && !helperWasReady) Play(SFX::ULTI_READY);
    }

    // Runs on every frame in which the power is ready, until AttackWithUlti clears the flag; the
    // helper's flag is cleared by UseHelper in the same way.
    if (ultiHintAvailable && IsUltiReady()) Trigger(Hint::ULTI_READY);
    if (helperHintAvailable && IsHelperReady()) Trigger(Hint::HELPER_READY);

    // Cooling speeds up the longer the special attack rests. The rate is a third of the idle
    // seconds, so three seconds of rest remove about 1.5 units in total, and heat never falls
    // below 0.
    if (specialAttackHeatValue > 0)
        specialAttackHeatValue =
            std::max(specialAttackHeatValue - specialAttackNoUseTimer * dt * 0.33f, 0.0f);
    // The overheat hint is solved once the player has let the weapon cool down while it shows.
    if (const HintManager* hm = Hints(); heatHintAvailable && hm &&
                                         hm->currentHint == Hint::SPECIAL_OVERHEAT &&
                                         specialAttackHeatValue < HEAT_BORDER_LOW) {
        Solve(Hint::SPECIAL_OVERHEAT);
        heatHintAvailable = false;
    }

    specialAttackNoUseTimer += dt;
    // The engine skips the view's own update, so this call drives it. Coming last, it shows the
    // values settled in this frame.
    if (Hero* view = unit.Get()) view->Update(dt);
}

void HeroData::FireBurstStep() {
    ProjectileManager* pm = Projectiles();
    switch (burstMode) {
        case BurstMode::NONE:
            break;
        case BurstMode::SPECIAL:
            if (!pm) break;
            // A burst started with a point carries an empty handle and takes the second branch.
            // Only the aimed call passes on the number of steps left.
            if (burstModeTarget.IsValid())
                pm->Create(burstModeProjectile, *this, burstModeTarget, burstModeCount);
            else
                pm->Create(burstModeProjectile, *this, burstModeTargetX, burstModeTargetY);
            break;
        case BurstMode::ULTI: {
            const float range = weapon ? weapon->GetRange() : 0;
            const GameManager* gm = Game();
            const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
            const Alien* target = nullptr;
            int inRange = 0;
            if (am && !am->alienList.empty()) {
                const int n = static_cast<int>(am->alienList.size());
                int first = 0;
                // Walks the list in a circle, beginning after the last target: with 5 aliens and
                // last index 3 the order is 4, 0, 1, 2, 3. The previous target comes last, so
                // successive shots move from alien to alien.
                for (int i = 1; i <= n; ++i) {
                    const Alien* a = am->alienList[static_cast<size_t>((burstModeTmpTargetID + i) % n)].Get();
                    if (!a) continue;
                    const float dx = a->alienData.x - x, dy = a->alienData.y - y;
                    // Compares squares to avoid a square root; an alien exactly at the range does
                    // not count.
                    if (dx * dx + dy * dy >= range * range) continue;
                    // The first match becomes the target, but the loop goes on because the total
                    // decides below how likely an aimed shot is.
                    if (++inRange == 1) {
                        target = a;
                        first = i;
                    }
                }
                // Stores a list index, not an identity. The modulo on each use keeps it within the
                // list even after the list has shrunk.
                if (target) burstModeTmpTargetID = (burstModeTmpTargetID + first) % n;
            }
            // The more aliens are within range, the more often the step is aimed; with few of them
            // some steps go to random points even though a target exists.
            if (target && RandomRange::Below(0, 4) < inRange) {
                SetAttackDirection(target->alienData.x - x, target->alienData.y - y);
                if (pm) pm->Create(burstModeProjectile, *this, target->Object().Handle());
            } else {
                // Two shots at random points: one within the range, one a little farther out.
                for (int shot = 0; shot < 2; ++shot) {
                    const float a = RandomRange::Real(0, 360);
                    const float r =
                        shot == 0 ? RandomRange::Real(range / 2, range) : RandomRange::Real(250, 400);
                    const float ex = x + r * std::sin(a), ey = y - r * std::cos(a);
                    // Called for each shot, so the view is left facing the second one.
                    SetAttackDirection(ex - x, ey - y);
                    if (pm) pm->Create(burstModeProjectile, *this, ex, ey);
                }
            }
            Shake(0.25f, 10);
            break;
        }
    }
}

// --- queries ---

float HeroData::GetUltiPerc() const {
    // Written as a negated comparison, so a maximum of 0 yields 0 before the division. The charge
    // itself keeps growing past the maximum, hence the cap at 1.
    if (!hasUlti || !(ultiMaxStatus > 0)) return 0;
    return std::min(ultiStatus / ultiMaxStatus, 1.0f);
}

float HeroData::GetHelperPerc() const {
    // With no uses left the display is empty, even though Update goes on adding to the charge.
    if (!hasHelper || helperCount < 1) return 0;
    // A helper without a cooldown counts as fully charged, the opposite of the choice in
    // GetUltiPerc.
    if (!(helperMaxStatus > 0)) return 1;
    return std::min(helperStatus / helperMaxStatus, 1.0f);
}

float HeroData::GetUltiChargeFactor() const {
    // The improvement's value is a percentage on top of normal speed: 25 gives a factor of 1.25,
    // so 10 seconds add 12.5 to the charge.
    if (weaponImprovementData && weaponImprovementData->craftingType == CraftingType::WEAPON_FAST_CHARGER)
        return (weaponImprovementData->GetPrimaryValue() + 100) * 0.01f;
    return 1;
}

std::string HeroData::GetCombatHUDIcon() const {
    switch (heroUnitID) {
        case HeroID::DAUGHTER:
            return "GFX/CombatHUD/UI_portrait_kid";
        case HeroID::DAD:
            return "GFX/CombatHUD/UI_portrait_dad";
        case HeroID::MOM:
            return "GFX/CombatHUD/UI_portrait_mom";
        case HeroID::NONE:
            break;
    }
    return "";
}
