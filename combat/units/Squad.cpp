// The squad's life cycle, the order of its per-frame work, the player's input and the healing.

#include "combat/units/Squad.h"

#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Dog.h"
#include "combat/units/Drone.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroFeedback.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "state/CraftingData.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapManager.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kRadToDeg = 57.29578f;

const GameManager* Game() { return GameManager::instance; }

// Without a game manager the game counts as running.
bool Paused() {
    const GameManager* gm = Game();
    return gm && gm->IsPaused();
}

bool TutorialScreenUp() {
    const GameManager* gm = Game();
    return gm && gm->tutorialManager && gm->tutorialManager->tutorialScreen;
}

void SetActive(engine::ObjectHandle h, bool on) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(on);
}

// Moves an arrow sprite and turns it from bearing `from` to bearing `to`.
void PlaceArrow(engine::ObjectHandle h, float x, float y, float z, float from, float to) {
    engine::SceneObject* o = h.Get();
    if (!o) return;
    o->transform.localPosition = {x, y, z};
    // The turn is added to the current rotation, so the caller must store `to` and pass it as the
    // next `from`, or the sprite drifts. Bearings grow clockwise, hence the minus: going from pi/2
    // to 0 adds 90 degrees.
    o->transform.localRotation += -(to - from) * kRadToDeg;
}

}  // namespace

// --- life cycle ---

void Squad::CreateSquad(float targetX, float targetY, PlayfieldManager* pm) {
    parent = pm ? engine::Ref<PlayfieldManager>(pm) : engine::Ref<PlayfieldManager>();
    const GameManager* gm = Game();
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    // The family starts one screen above its landing point, on the drone.
    x = targetX;
    y = targetY + static_cast<float>(engine::Screen::Height());
    hasDog = pd && pd->currentLevelDogSelected;
    squadData[0].Create(HeroData::HeroID::DAUGHTER, x, y);
    squadData[1].Create(HeroData::HeroID::MOM, x + 30, y + 45);
    squadData[2].Create(HeroData::HeroID::DAD, x - 30, y + 45);
    dogData.reset();
    if (hasDog) {
        dogData = std::make_unique<DogData>();
        dogData->Create(x, y + 90);
        // hasDog is true only when pd exists, so pd needs no test of its own here.
        pd->ResetDogCooldown();
    }
    droneData.Create(x, y);
    droneTargetX = targetX;
    droneTargetY = targetY;
    // UpdateSquadPosition is called further down and chooses the drone's path by this flag, so it
    // has to be set before that call.
    droneTransportEnterMode = true;
    droneTargetH = 0;
    // An unturned arrow sprite counts as bearing pi/2, to the right. PlaceArrow turns by
    // differences, so these must match the fresh sprites.
    squadArrowAngle = squadEnemyArrowAngle = kHalfPi;
    maxActivityRange = 300;
    // Setting the index first makes the call below see no change of member, so it neither plays
    // the toggle sound nor solves the energy hint.
    selectedSquadMember = 0;
    SelectSquadMember(0);
    UpdateSquadPosition(gm ? gm->GetFrameTime() : 0);

    engine::SceneObject* holder = pm ? pm->mapHolder.Get() : nullptr;
    const HeroData& sel = Selected();
    if (engine::SceneObject* a = MenuSprites::MakeSprite(
            "GFX/Dummy/arrow", holder, {sel.x, sel.y, WorldMapManager::SURFACE_Z - 1}, {0.3f, 0.3f, 1})) {
        a->SetActive(false);
        squadArrowDirection = a->Handle();
    }
    if (engine::SceneObject* a =
            MenuSprites::MakeSprite("GFX/Dummy/arrow", holder, {sel.x, sel.y, WorldMapManager::OBJECT_Z - 50},
                                    {0.4f, 0.4f, 1}, {1, 0.7f, 0.4f, 1})) {
        a->SetActive(false);
        squadArrowEnemys = a->Handle();
    }
    if (engine::SceneObject* a = MenuSprites::MakeSprite("GFX/Dummy/alien_dummy3", holder,
                                                         {sel.x, sel.y, WorldMapManager::OBJECT_Z - 50},
                                                         {0.4f, 0.4f, 1}, {1, 0.8f, 0.6f, 0.6f})) {
        a->SetActive(false);
        squadArrowEnemysIcon = a->Handle();
    }

    for (size_t i = 0; i < squadData.size(); ++i) {
        HeroData& hd = squadData[i];
        engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::HERO);
        if (!object) continue;
        object->SetParent(holder);
        object->transform.localPosition = {hd.x, hd.y, PlayfieldManager::GetObjectZOrder(hd.y)};
        object->transform.localScale = {1, 1, 1};
        squadMember[i] = object->Handle();
        if (Hero* hero = object->GetComponent<Hero>()) {
            hero->Create(&hd, this);
            // SelectSquadMember(0) ran before this view was made, so the selection is handed over
            // here.
            hero->SetSelected(hd.isSelected);
        }
    }
    if (dogData) {
        if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DOG)) {
            object->SetParent(holder);
            object->transform.localPosition = {dogData->x, dogData->y,
                                               PlayfieldManager::GetObjectZOrder(dogData->y)};
            object->transform.localScale = {1, 1, 1};
            dog = object->Handle();
            if (Dog* view = object->GetComponent<Dog>()) {
                view->Create(dogData.get(), this);
                dogData->SetUnit(view);
            }
        }
    }
    if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::DRONE)) {
        object->SetParent(holder);
        object->transform.localPosition = {droneData.x, droneData.y,
                                           PlayfieldManager::GetObjectZOrder(droneData.y)};
        object->transform.localScale = {1, 1, 1};
        drone = object->Handle();
        if (Drone* view = object->GetComponent<Drone>()) {
            view->Create(&droneData, this);
            view->SetArms(DroneData::DroneArms::TRANSPORT);
            view->SetBody(DroneData::DroneBody::NORMAL);
            droneData.SetUnit(view);
        }
    }
}

// --- per frame ---

void Squad::Update(float dt) {
    UpdateDronePosition(dt);
    // A tutorial screen holds back only the squad's movement. A pause is handled separately: it
    // skips the hero updates, automatic attacks and rescue checks, while the dog, drone and arrows
    // are still placed.
    if (!TutorialScreenUp()) UpdateSquadPosition(dt);
    // Read once, so that the two paused blocks of a frame agree even if something between them
    // changes the pause state.
    const bool paused = Paused();
    if (!paused) {
        if (Selected().heroUnitID == HeroData::HeroID::DAD) UpdateRangedTarget(dt);
        for (HeroData& hd : squadData) {
            // The height h lifts the sprite, but the depth comes from the ground y alone, so a
            // raised hero keeps its place in the drawing order.
            if (Hero* hero = hd.unit.Get())
                hero->Object().transform.localPosition = {hd.x, hd.y + hd.h,
                                                          PlayfieldManager::GetObjectZOrder(hd.y)};
            hd.Update(dt);
        }
    }
    PlaceDogAndDrone(dt, paused);
    UpdateArrows();
    if (!paused) {
        UpdateAutomaticAttacks();
        UpdateRescueChecks(dt);
    }
    // Runs during a pause too and may sink far below 0; SetEnergyWarning treats a negative value
    // as ready.
    visualEnergyWarningCooldown -= dt;
}

void Squad::UpdateSquadPosition(float dt) {
    if (droneTransportEnterMode || droneTransportExitMode)
        UpdateSquadPositionDroneControl(dt);
    else
        UpdateSquadPositionRegular(dt);
}

void Squad::UpdateArrows() {
    const HeroData& sel = Selected();
    const bool carried = droneTransportEnterMode || droneTransportExitMode;
    if (!carried) {
        const float a = sel.angle;
        // The arrow circles the selected hero on a flattened ring, 64 wide and 54.4 high, raised
        // by 8. At angle 0 it stands 62.4 above the hero's position.
        PlaceArrow(squadArrowDirection, sel.x + 64 * std::sin(a), sel.y + 64 * 0.85f * std::cos(a) + 8,
                   WorldMapManager::SURFACE_Z - 1, squadArrowAngle, a);
        squadArrowAngle = a;
    }

    const GameManager* gm = Game();
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return;
    const Alien* closest = am->closestAlien.Get();
    // Testing closest as part of show means the code past the early return can use it without
    // another null test.
    const bool show = !(gm->IsTutorialRunning() || !am->closestAlienDisplayed || droneBlast) && closest;
    squadArrowEnemysActive = show;
    SetActive(squadArrowEnemys, show);
    SetActive(squadArrowEnemysIcon, show);
    // While the squad is carried the arrows may be switched on or off but are not turned, so the
    // stored bearing must stay as it is to match the sprite's rotation.
    if (!show || carried) return;
    // The bearing is taken from the squad's centre, although the arrow is then placed around the
    // selected hero.
    const float b = Bearing(x, y, closest->alienData.x, closest->alienData.y);
    PlaceArrow(squadArrowEnemys, sel.x + 200 * std::sin(b), sel.y + 200 * std::cos(b) + 8,
               WorldMapManager::OBJECT_Z - 50, squadEnemyArrowAngle, b);
    // Equal angles add no rotation, so the icon stays upright while it moves around the hero
    // inside the arrow's ring.
    PlaceArrow(squadArrowEnemysIcon, sel.x + 164 * std::sin(b), sel.y + 164 * std::cos(b) + 8,
               WorldMapManager::OBJECT_Z - 50.1f, 0, 0);
    squadEnemyArrowAngle = b;
}

void Squad::Move(float dx, float dy, float sqrDist) {
    // A dead zone of 5 units, compared squared: shorter moves leave direction, angle and stored
    // movement untouched.
    if (sqrDist <= 25) return;
    selectedSquadMemberMoveX = dx;
    selectedSquadMemberMoveY = dy;
    // With both components near 0 the direction is meaningless, so the last valid one is kept and
    // the hero does not snap round.
    if (std::abs(dx) >= 0.01f || std::abs(dy) >= 0.01f)
        targetAngle = lastValidAngle = -std::atan2(dy, dx);
    else
        targetAngle = lastValidAngle;
    // Adding pi/2 to the negated angle gives the same bearing that Bearing returns: a move
    // straight up (0, 1) gives -pi/2 and then 0, a move to the right gives pi/2.
    Selected().angle = targetAngle + kHalfPi;
}

// --- input ---

int Squad::SelectSquadMember(float clickX, float clickY) {
    int winner = -1;
    // The start value doubles as the click limit. As dx counts twice, a hero is reached within 100
    // units vertically but only about 70 sideways.
    float best = 10000;
    for (size_t i = 0; i < squadData.size(); ++i) {
        const float dx = squadData[i].x - clickX, dy = squadData[i].y + UNIT_HEIGHT / 2 - clickY;
        // Measured to a point half a unit height above the hero's position. A hero 60 to the side
        // scores 7200 and loses to one 80 above or below, who scores 6400. On a tie the earlier
        // member wins.
        const float v = 2 * dx * dx + dy * dy;
        if (v < best) {
            best = v;
            winner = static_cast<int>(i);
        }
    }
    // A click that misses each hero but lands within 100 units of the squad's centre reports the
    // current member without selecting anew; farther out the result is -1.
    if (winner < 0) {
        const float dx = x - clickX, dy = y - clickY;
        return dx * dx + dy * dy < 10000 ? selectedSquadMember : -1;
    }
    SelectSquadMember(winner);
    if (PlayfieldManager* pf = parent.Get()) pf->UpdateVSquadSelect();
    return winner;
}

void Squad::SelectSquadMember(int m) {
    // An invalid index leaves the present selection as it is.
    if (m < 0 || m >= static_cast<int>(squadData.size())) return;
    const GameManager* gm = Game();
    if (m != selectedSquadMember) {
        if (gm && gm->hintManager) gm->hintManager->SolveHint(HintManager::GeneralHint::ENERGY_LOW);
        if (gm && gm->soundManager) gm->soundManager->PlaySFX(SoundManager::SFX::TOGGLE_PLAYER);
    }
    selectedSquadMember = m;
    for (size_t i = 0; i < squadData.size(); ++i) {
        const bool on = static_cast<int>(i) == m;
        squadData[i].SetSelected(on);
        if (Hero* hero = squadData[i].unit.Get()) hero->SetSelected(on);
    }
    // Reset first, so that the boots bonus of the member selected before does not carry over.
    // Boots with a primary value of 20 give 1.2 times the normal maximum.
    currentMaxSpeed = MAX_SQUAD_SPEED;
    const CraftingData* armour = Selected().armorImprovementData;
    if (armour && armour->craftingType == CraftingData::CraftingType::ARMOR_BOOTS)
        currentMaxSpeed = (armour->GetPrimaryValue() + 100) / 100 * MAX_SQUAD_SPEED;
}

bool Squad::AttackWithSelected() {
    HeroData& hd = Selected();
    // A reload time of exactly 0 still counts as loading. Once it is negative the result is true
    // even if only the energy warning was raised, so true does not mean that an attack took place.
    if (hd.reloadTime >= 0) return false;
    if (hd.weapon && hd.energy >= hd.weapon->GetAttackEnergyCost())
        Attack(hd);
    else
        SetEnergyWarning();
    return true;
}

bool Squad::AttackSpecialWithSelected() {
    HeroData& hd = Selected();
    if (hd.specialReloadTime >= 0) return false;
    if (hd.weapon && hd.energy >= hd.weapon->GetSpecialAttackEnergyCost())
        SpecialAttack(hd);
    else
        SetEnergyWarning();
    return true;
}

bool Squad::AttackUltiWithSelected() {
    HeroData& hd = Selected();
    // No energy is checked here; the charge alone decides, and a charge equal to the maximum is
    // enough.
    if (!hd.hasUlti || hd.ultiStatus < hd.ultiMaxStatus) return false;
    hd.AttackWithUlti();
    return true;
}

bool Squad::UseHelper(int i) {
    if (i < 0 || i >= static_cast<int>(squadData.size())) return false;
    HeroData& hd = squadData[static_cast<size_t>(i)];
    // The helper belongs to the member at index i, who need not be the selected one. It needs both
    // a full charge and at least one piece left.
    if (!hd.hasHelper || hd.helperStatus < hd.helperMaxStatus || hd.helperCount <= 0) return false;
    hd.UseHelper();
    return true;
}

void Squad::SetEnergyWarning() {
    HeroData& hd = Selected();
    hd.energyWarning = 0.2f;
    // The timer above is renewed on each call, but the notice waits until Update has run the
    // cooldown below 0. The counter therefore counts notices, not key presses, and the fifth one
    // sets the loading hint.
    if (visualEnergyWarningCooldown >= 0) return;
    HeroFeedback::OutOfEnergyNotice(hd);
    visualEnergyWarningCooldown = 1;
    energyWarningCounter += 1;
    const GameManager* gm = Game();
    if (energyWarningCounter > 4 && gm && gm->hintManager) gm->hintManager->loadingHintOutOfEnergy = true;
}

void Squad::SlowDownSquad(float slowed) {
    // Scales the remembered speed and not the maximum, so repeated calls compound: 0.5 twice
    // leaves a quarter.
    lastSpeedX *= slowed;
    lastSpeedY *= slowed;
}

// --- healing and charge ---

void Squad::HealPlayer(HeroData::HeroID id, float amount, bool isPercentageOfMaxLife) {
    // The heal is queued on the hero and life is not changed here; 25 percent of a maximum of 200
    // queues 50. An id that no member has does nothing.
    if (HeroData* hd = GetSquadDataByID(id))
        hd->tmpHealValue += isPercentageOfMaxLife ? hd->maxLife * amount / 100 : amount;
}

void Squad::HealAllPlayers(float amount, bool isPercentageOfMaxLife, int ticks, bool damageBonus) {
    // Keeps the division below away from 0 and gives the whole amount in one tick.
    if (ticks < 1) ticks = 1;
    for (HeroData& hd : squadData) {
        const float perTick = amount / static_cast<float>(ticks);
        const float p = isPercentageOfMaxLife ? perTick * hd.maxLife / 100 : perTick;
        // The first tick is queued at once, so only ticks - 1 remain: 30 over 3 ticks queues 10
        // now and leaves two ticks of 10.
        hd.tmpHealValue += p;
        // Overlapping heals do not add up. The larger tick value and the longer remaining count
        // win separately: 10 with 2 ticks left, met by 25 over 5, becomes 10 with 4 left. Timer
        // and damage bonus come from the latest call.
        hd.healOverTimeValue = std::max(hd.healOverTimeValue, p);
        hd.healOverTimeTicks = std::max(hd.healOverTimeTicks, ticks - 1);
        hd.healOverTimeTimer = 1;
        hd.healOverTimeDamageBonus = damageBonus;
    }
}

void Squad::EnergizeAllPlayers(float amount, bool isPercentaceOfMaxEnergy) {
    for (HeroData& hd : squadData)
        hd.tmpEnergizeValue += isPercentaceOfMaxEnergy ? hd.maxEnergy * amount / 100 : amount;
}

void Squad::OnDamageMade(HeroData::HeroID id) {
    for (HeroData& hd : squadData) {
        if (hd.heroUnitID != id || !hd.hasUlti || !hd.weapon) continue;
        // The sum is not capped here; AttackUltiWithSelected accepts any charge at or above the
        // maximum.
        hd.ultiStatus += hd.GetUltiChargeFactor() * hd.weapon->ultiDamageGain;
    }
}

// --- queries and rules ---

HeroData* Squad::GetSquadDataByID(HeroData::HeroID id) {
    for (HeroData& hd : squadData)
        if (hd.heroUnitID == id) return &hd;
    return nullptr;
}

float Squad::Bearing(float ax, float ay, float bx, float by) {
    // Bearing 0 points up and pi/2 to the right, which is why the arrows pair sin with x and cos
    // with y. The result runs from -pi/2 to 3/2 pi and is not normalised.
    return kHalfPi - std::atan2(by - ay, bx - ax);
}
