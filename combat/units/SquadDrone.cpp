// The drone's flight and the family's seat on it, the rescue and mission-end checks, the drone's
// blasts and pick-up, and the dog's movement.

#include <algorithm>
#include <cmath>

#include "combat/playfield/FXManager.h"
#include "combat/playfield/LevelDataManager.h"
#include "combat/playfield/Loot.h"
#include "combat/playfield/LootManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Dog.h"
#include "combat/units/Drone.h"
#include "combat/units/Hero.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "state/PlayerData.h"
#include "tutorial/HintManager.h"

namespace {

using Arms = DroneData::DroneArms;
using Body = DroneData::DroneBody;
using GeneralHint = HintManager::GeneralHint;

// The drone counts as arrived within 25 of its target, and blasts only within 75 of the squad.
constexpr float kArrived2 = 625;
// Squared distance, 75 * 75, to be compared without taking a root.
constexpr float kBlastReach2 = 5625;
// Its horizontal speed slows down inside this distance; the speed factor.
constexpr float kSlowDownRange = 125, kFlightFactor = 5;
// Radius of the final blast; pick-up radius after a win and otherwise.
constexpr float kBlastDistance = 850;
constexpr float kPickUpWon = 950, kPickUpLost = 350;
// A hero below this share of life calls the drone (two points under the critical border).
constexpr float kCriticalMargin = 0.02f;
// The drone is called this many seconds before the end; it leaves a rescue only with more left.
constexpr float kCallAtTimeLeft = 4, kDismissAboveTimeLeft = 6.5f;
// The final blast follows the damage blast after this delay.
constexpr float kDamageBlastDelay = 2;
// Blast picture, seconds.
constexpr float kBlastPicture = 0.5f;
// The dog keeps this gap to the selected hero (50 while the family waits for pick-up), collects
// within 40, and dashes at most 150 - 10 units ahead per step of its pull.
constexpr float kDogGap = 150, kDogGapWaiting = 50, kDogCollect2 = 1600, kDogReach = 150;
// A dog let off the drone sinks this fast and runs to (squad x, squad y + 90).
constexpr float kDogSinkSpeed = 150, kDogSeatOffsetY = 90;

GameManager* Game() { return GameManager::instance; }

PlayerData* Player() {
    GameManager* gm = Game();
    return gm ? gm->playerData.get() : nullptr;
}

// Does nothing without a game or sound manager, so callers need no checks of their own.
void Play(SoundManager::SFX sfx) {
    if (GameManager* gm = Game(); gm && gm->soundManager) gm->soundManager->PlaySFX(sfx);
}

HintManager* Hints() {
    GameManager* gm = Game();
    return gm ? gm->hintManager.get() : nullptr;
}

float ScreenH() { return static_cast<float>(engine::Screen::Height()); }

}  // namespace

Drone* Squad::DroneView() const { return droneData.unit.Get(); }

// Height is left out on purpose of the measure: a drone still high above the squad counts as near
// and may fire its blasts.
float Squad::DroneDistance2() const {
    const float dx = droneData.x - x, dy = droneData.y - y;
    return dx * dx + dy * dy;
}

// Example: 130 seconds left give floor(2.17) + 1 = 3, 59 seconds give 1.
float Squad::TimeBonusStep(float timer) { return std::floor(timer / 60) + 1; }

// --- flight ---

void Squad::UpdateDronePosition(float dt) {
    // Without one of these modes the drone stays where it is. The order of the branches below
    // matters: carrying in and calls come first, then leaving, then fetching the family.
    if (!(droneTransportEnterMode || droneTransportExitMode || requestDrone || dismissDrone)) return;
    const float dx0 = droneTargetX - droneData.x, dy0 = droneTargetY - droneData.y;
    const float d2 = dx0 * dx0 + dy0 * dy0;
    // While called or coming to fetch the family, the drone chases the squad centre. The distance
    // above was taken before this, so arrival is judged by the previous target and the step below
    // heads for the new one.
    if (requestDrone || (droneTransportExitMode && droneTransportExitPhase == 0)) {
        droneTargetX = x;
        droneTargetY = y;
    }
    if (d2 > kArrived2) {
        // The drone climbs to its target height before it moves sideways; no horizontal step
        // happens in a climbing frame.
        if (droneData.h < droneTargetH) {
            droneData.h = std::min(droneData.h + DroneData::DRONE_SPEED_H * dt, droneTargetH);
        } else {
            const float d = std::sqrt(d2);
            // The speed is five times the distance, capped at 125 * 5 = 625 units per second, so
            // the drone brakes as it gets near. Example: 250 away with dt 0.02 gives a step of
            // 0.05, a move of 12.5 units. The division is sound because d is above 25 here.
            const float step = std::min(d, kSlowDownRange) * kFlightFactor * dt / d;
            droneData.x += (droneTargetX - droneData.x) * step;
            droneData.y += (droneTargetY - droneData.y) * step;
        }
        return;
    }
    if (droneTransportEnterMode || requestDrone) {
        // Over its target the drone first sinks. The landing or the completed call follows in a
        // later frame, once the height has been reached.
        if (droneData.h > droneTargetH) {
            droneData.h = std::max(droneData.h - DroneData::DRONE_SPEED_H * dt, droneTargetH);
        } else {
            if (droneTransportEnterMode) LandFamily();
            if (requestDrone) requestDroneCompleted = true;
        }
        return;
    }
    if (dismissDrone) {
        dismissDrone = false;
        // The leaving drone has reached its point beyond the squad; hiding it makes the next
        // RequestDrone bring it in from above again.
        ToggleDroneVisibility(false);
        return;
    }
    if (droneTransportExitMode && droneTransportExitPhase == 0) {
        const PlayerData* pd = Player();
        const Drone* view = DroneView();
        // After a win the drone waits until UpdateRescueChecks has turned the remaining seconds
        // into score, and in either case until the blast picture is over. Taking off earlier would
        // cut both short.
        const bool scoring = droneBlastPositiveResult && pd && pd->currentLevelTimer > 0;
        const bool blastShowing = view && view->blastTimer > 0;
        if (scoring || blastShowing) return;
        if (droneData.h > droneTargetH) {
            droneData.h = std::max(droneData.h - DroneData::DRONE_SPEED_H * dt, droneTargetH);
            return;
        }
        // From here the target is fixed and no longer follows the squad, because that happens only
        // in phase 0. More than a screen height above takes the drone out of view.
        droneTargetX = droneData.x;
        droneTargetY = droneData.y + 1.1f * ScreenH();
        // Phase 1 makes UpdateSquadPositionDroneControl seat the family, so it must not be set
        // before the drone is down.
        droneTransportExitPhase = 1;
        droneTargetH = DroneData::DRONE_FLIGHT_HEIGHT;
        Play(SoundManager::SFX::DRONE_LEAVE);
        CollectNearestLoot(droneBlastPositiveResult ? kPickUpWon : kPickUpLost);
        if (Drone* v = DroneView()) v->SetArms(Arms::TRANSPORT);
    }
}

// Turns the carrying flight into a departure. Setting dismissDrone lets UpdateDronePosition fly
// the drone off and hide it, and clearing the enter mode stops the heroes from being tied to its
// position.
void Squad::LandFamily() {
    droneTransportEnterMode = false;
    dismissDrone = true;
    droneTargetX = droneData.x;
    droneTargetY = droneData.y + 1.1f * ScreenH();
    droneTargetH = DroneData::DRONE_FLIGHT_HEIGHT;
    if (dogData) dogData->y -= 28;
    if (Drone* v = DroneView()) {
        v->SetArms(Arms::NORMAL);
        v->SetBody(Body::HAPPY);
    }
    if (engine::SceneObject* arrow = squadArrowDirection.Get()) arrow->SetActive(true);
    // During a tutorial the controls are left as they are.
    GameManager* gm = Game();
    if (PlayfieldManager* pf = parent.Get(); pf && !(gm && gm->IsTutorialRunning()))
        pf->SetControlElementsVisibility(true);
    if (gm && gm->soundManager) gm->soundManager->StartMusic(SoundManager::Music::DIALOG);
    Play(SoundManager::SFX::DRONE_ENTER);
}

void Squad::UpdateSquadPositionDroneControl(float dt) {
    // The centre is taken before the heroes are seated below, so while they are carried it trails
    // the drone by one frame.
    x = (squadData[0].x + squadData[1].x + squadData[2].x) / 3;
    y = (squadData[0].y + squadData[1].y + squadData[2].y) / 3;
    if (droneTransportEnterMode || (droneTransportExitMode && droneTransportExitPhase == 1)) {
        const float dx = droneData.x, dy = droneData.y, dh = droneData.h;
        const float seat[3][2] = {{0, 0}, {50, 15}, {-50, 15}};
        for (size_t i = 0; i < squadData.size(); ++i) {
            HeroData& hd = squadData[i];
            // The previous position is set together with the current one, so the flight leaves no
            // displacement between the two.
            hd.x = hd.prevX = dx + seat[i][0];
            hd.y = hd.prevY = dy + seat[i][1];
            hd.h = dh;
        }
        if (dogData) {
            dogData->x = dx;
            dogData->y = dy;
            dogData->h = dh;
        }
        return;
    }
    // Phase 0: the drone is still on its way down. The heroes stand still and only the dog walks,
    // closing up to the selected hero.
    if (droneTransportExitMode) {
        for (HeroData& hd : squadData)
            if (Hero* view = hd.unit.Get()) {
                view->SetDirection(0);
                view->SetMovementSpeed(0);
            }
        UpdateDogPosition(dt);
    }
}

// --- calls, blasts, pick-up ---

void Squad::RequestDrone() {
    // This guard lets UpdateRescueChecks ask in every frame: the request stays set after arrival,
    // so one visit plays one sound and counts once for the commander mission.
    if (requestDrone || droneTransportExitMode) return;
    const float half = ScreenH() / 2;
    // A hidden or far drone is put half a screen above the squad; one that is still near turns
    // round where it is. The start height equals the target height, so it flies in at once without
    // climbing.
    if (droneData.y - y > half || hideDrone) {
        droneData.x = x;
        droneData.y = y + half;
        droneData.h = DroneData::DRONE_FLIGHT_HEIGHT / 2;
    }
    droneTargetX = x;
    droneTargetY = y;
    requestDrone = true;
    requestDroneCompleted = false;
    dismissDrone = false;
    droneTargetH = DroneData::DRONE_FLIGHT_HEIGHT / 2;
    ToggleDroneVisibility(true);
    PlayerData* pd = Player();
    if (pd && pd->currentLevelData &&
        pd->currentLevelData->commanderMissionType == LevelDataManager::LevelData::CommanderMissionType::CALL_DRONY)
        pd->currentCommanderMissionProgress += 1;
    Play(SoundManager::SFX::DRONE_ENTER);
}

void Squad::DismissDrone() {
    // The target height is the full flight height, so a drone hovering at half of it climbs first
    // and then leaves upwards.
    if (dismissDrone || droneTransportExitMode) return;
    droneTargetX = x;
    droneTargetY = y + ScreenH();
    droneTargetH = DroneData::DRONE_FLIGHT_HEIGHT;
    dismissDrone = true;
    // Clearing the request is what allows a later call, since RequestDrone returns while it is
    // set.
    requestDrone = requestDroneCompleted = false;
    if (Drone* v = DroneView()) {
        v->SetBody(Body::HAPPY);
        v->SetArms(Arms::NORMAL);
    }
    Play(SoundManager::SFX::DRONE_LEAVE);
}

void Squad::ToggleDroneVisibility(bool t) {
    hideDrone = !t;
    if (Drone* v = DroneView()) v->SetVisibility(t);
}

void Squad::StartDroneBlast(bool positive) {
    // Out of reach nothing changes, so the caller may simply try again. Once it has fired, the
    // first result stands and later calls cannot turn a loss into a win.
    if (DroneDistance2() >= kBlastReach2 || droneBlast) return;
    droneBlast = true;
    droneBlastPositiveResult = positive;
    GameManager* gm = Game();
    AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    // Picture, shock wave and sound depend on the alien manager's answer; the steps below run
    // regardless, since they start the pick-up.
    if (am && am->DroneBlast(kBlastDistance)) {
        if (Drone* v = DroneView()) v->SetBlast(kBlastPicture);
        if (FXManager* fx = gm->fxManager.Get()) fx->AddFX(PlayfieldFX::FXType::SHOCKWAVE_BASIC, x, y, 0, 0);
        Play(SoundManager::SFX::DRONE_BLAST);
    }
    if (engine::SceneObject* arrow = squadArrowDirection.Get()) arrow->SetActive(false);
    // Target height 0 brings the drone down to the ground, not to the hovering height of a call.
    droneTargetH = 0;
    droneTransportExitMode = true;
    // A request or dismissal left set would be handled first in UpdateDronePosition and keep it
    // from reaching the pick-up branch.
    requestDrone = requestDroneCompleted = dismissDrone = false;
    droneTargetX = x;
    droneTargetY = y;
    droneTransportExitPhase = 0;
    Play(SoundManager::SFX::DRONE_LEAVE);
}

void Squad::StartDroneDamageBlast(float timeLeft) {
    if (DroneDistance2() >= kBlastReach2 || triggeredDroneDamageBlast) return;
    GameManager* gm = Game();
    // Example: 90 seconds left give a factor of (0.5 + 1) * 5 = 7.5.
    if (AlienManager* am = gm ? gm->alienManager.Get() : nullptr) am->DroneDamageBlast(DamageBlastFactor(timeLeft));
    if (Drone* v = DroneView()) v->SetBlast(kBlastPicture);
    if (FXManager* fx = gm ? gm->fxManager.Get() : nullptr)
        fx->AddFX(PlayfieldFX::FXType::SHOCKWAVE_ELECTRIC, x, y, 0, 0);
    Play(SoundManager::SFX::DRONE_BLAST);
    // Clearing the request only after firing is what releases the final blast in
    // UpdateRescueChecks, which then waits for the delay set here.
    requestDroneDamageBlast = false;
    triggeredDroneDamageBlast = true;
    droneBlastDelay = kDamageBlastDelay;
    Play(SoundManager::SFX::DRONE_LEAVE);
}

void Squad::CollectNearestLoot(float md) {
    GameManager* gm = Game();
    LootManager* lm = gm ? gm->lootManager.Get() : nullptr;
    if (!lm) return;
    // Collecting books the item and may change the list: walk over a copy of the handles.
    const std::vector<engine::Ref<Loot>> items = lm->lootList;
    for (const engine::Ref<Loot>& ref : items) {
        Loot* loot = ref.Get();
        if (!loot) continue;
        LootData& ld = loot->lootData;
        // Items already booked are passed over, so nothing is counted twice.
        if (ld.collected || ld.removeMe) continue;
        const float dx = ld.x - x, dy = ld.y - y;
        // Loot types numbered above COMMANDER_LOOT_START are commander rewards and ignore the
        // radius. Other items must lie strictly inside it: with a radius of 350, one at (210, 280)
        // from the centre is exactly 350 away and stays behind.
        const bool commanderReward = static_cast<int>(ld.lType) > static_cast<int>(LootData::LootType::COMMANDER_LOOT_START);
        if (dx * dx + dy * dy >= md * md && !commanderReward) continue;
        // An earlier collector is dropped before the drone takes over the item.
        ld.collector.Reset();
        ld.SetDroneCollector(*this);
        lm->OnLootCollected(ld);
    }
}

// --- rescue and end ---

void Squad::UpdateRescueChecks(float dt) {
    GameManager* gm = Game();
    PlayerData* pd = Player();
    if (!pd) return;
    const PlayfieldManager* pf = parent.Get();
    const bool cancelled = pf && pf->cancelMission;
    Drone* view = DroneView();
    HintManager* hints = Hints();

    bool allHealthy = true, oneCritical = false;
    for (const HeroData& hd : squadData) {
        // Has no effect until the drone is close enough, and is repeated until then because
        // droneBlast stays false.
        if (hd.outOfLife && !droneBlast) {
            StartDroneBlast(false);
            if (view) view->SetBody(Body::ALERTED);
            if (hints) hints->loadingHintKilledByAliens = true;
        }
        if (hd.life < hd.maxLife * CRITICAL_HEALTH_BORDER) allHealthy = false;
        // Calling and dismissing use different borders, so life hovering around one value does not
        // send the drone back and forth. With 200 maximum life it is called below 46 and leaves
        // once all three heroes have at least 50.
        if (hd.life < hd.maxLife * (CRITICAL_HEALTH_BORDER - kCriticalMargin)) oneCritical = true;
    }
    if (oneCritical) {
        RequestDrone();
        if (view) {
            view->SetBody(Body::ALERTED);
            if (!droneBlast) view->SetArms(Arms::ALERTED);
        }
        if (hints) {
            hints->SolveHint(GeneralHint::GAMEPLAY);
            hints->SolveHint(GeneralHint::GAMEPLAY_3STAR);
            hints->TriggerHint(GeneralHint::HP_LOW);
        }
    }
    // Calling ahead of the end gives the drone time to arrive, as the blast at time 0 needs it
    // near the squad.
    if (pd->currentLevelTimer <= kCallAtTimeLeft && !cancelled) {
        RequestDrone();
        if (allHealthy && view) {
            view->SetBody(Body::HAPPY);
            view->SetArms(Arms::NORMAL);
        }
    }
    if (cancelled && !droneTransportEnterMode && !requestDrone && !droneBlast) {
        RequestDrone();
        if (view) view->SetBody(Body::NORMAL);
    }
    if (requestDrone && cancelled && !droneTransportEnterMode) {
        // A cancelled mission with three stars and time left gets the damage blast first. The
        // request is set again in each frame until the drone is in reach and the blast fires.
        if (pd->currentLevelTimer > 0 && pd->GetStarValue(pd->currentLevelScore) == 3 && !triggeredDroneDamageBlast) {
            requestDroneDamageBlast = true;
            StartDroneDamageBlast(pd->currentLevelTimer);
        }
        // The final blast waits for a pending damage blast and then for its delay. Without a
        // damage blast the delay is 0, and it fires as soon as the drone is near. Only three stars
        // make the result positive.
        if (!droneBlast && !requestDroneDamageBlast) {
            if (droneBlastDelay > 0) {
                droneBlastDelay -= dt;
            } else {
                StartDroneBlast(pd->GetStarValue(pd->currentLevelScore) == 3);
                if (view) view->SetBody(Body::NORMAL);
            }
        }
    }
    if (cancelled && droneBlast && droneBlastPositiveResult && pd->currentLevelTimer > 0) {
        // Runs per frame, not per second. With 130 seconds left one frame takes 3 seconds and adds
        // 300 points; the last step scores in full even if less time than that remained.
        const float step = TimeBonusStep(pd->currentLevelTimer);
        pd->currentLevelTimer = std::max(pd->currentLevelTimer - step, 0.0f);
        pd->currentLevelScore += static_cast<int>(step) * 100;
    }
    // The drone leaves only with more time left than the call at the end needs, otherwise it would
    // be sent off and called again at once.
    if (allHealthy && pd->currentLevelTimer > kDismissAboveTimeLeft && requestDrone && !cancelled) {
        DismissDrone();
        if (hints) hints->SolveHint(GeneralHint::HP_LOW);
    }
    // Surviving until the time is up counts as won, whatever the number of stars.
    if (pd->currentLevelTimer <= 0 && !droneBlast && !cancelled) {
        StartDroneBlast(true);
        if (view) view->SetBody(Body::HAPPY);
    }
    (void)gm;
}

// --- views ---

void Squad::PlaceDogAndDrone(float dt, bool paused) {
    // The family sits on the drone; the dog's depth is then shifted by 0.5 against its normal
    // order, as it shares the drone's ground point.
    const bool riding =
        droneTransportEnterMode || (droneTransportExitMode && droneTransportExitPhase > 0);
    if (dogData && !paused) {
        if (engine::SceneObject* o = dog.Get())
            o->transform.localPosition = {dogData->x, dogData->y + dogData->h,
                                          PlayfieldManager::GetObjectZOrder(dogData->y) - (riding ? 0.5f : 0)};
        dogData->Update(dt);
        dogData->nextSplashAvailableTimer -= dt;
        const Dog* view = dogData->unit.Get();
        PlayfieldManager* pf = parent.Get();
        // Splashes need a dog that really moves on a splash spot, and the random pause of a
        // quarter to half a second keeps them from appearing in each frame.
        if (pf && dogData->nextSplashAvailableTimer <= 0 && view && view->GetMovementSpeed() > 1 &&
            pf->IsSplash(dogData->x, dogData->y)) {
            pf->AddWaterSplash(dogData->x, dogData->y);
            dogData->nextSplashAvailableTimer = RandomRange::Real(0.25f, 0.5f);
        }
    }
    // This part also runs while paused, unlike the dog's. The height is not added to the position
    // here.
    if (engine::SceneObject* o = drone.Get())
        o->transform.localPosition = {droneData.x, droneData.y, PlayfieldManager::GetObjectZOrder(droneData.y)};
    if (Drone* view = DroneView()) view->Update(dt);
}

// --- dog ---

void Squad::UpdateDogPosition(float dt) {
    if (!hasDog || !dogData) return;
    DogData& dd = *dogData;
    const float bx = dd.x, by = dd.y;
    Dog* view = dd.unit.Get();
    // A dog above the ground is still coming off the drone: it sinks and runs to its place at the
    // same time, and looks for loot only after landing.
    if (dd.h > 0) {
        dd.h = std::max(dd.h - kDogSinkSpeed * dt, 0.0f);
        const float cx = x - bx, cy = y + kDogSeatOffsetY - by;
        const float c2 = cx * cx + cy * cy;
        // Within 10 units the dog stays put, which also keeps the division below away from 0.
        if (!(c2 > 100 && dd.acceleratingTimer <= 0)) return;
        const float c = std::sqrt(c2);
        dd.x += cx / c * (c - 10) * 4 * dt;
        dd.y += cy / c * (c - 10) * 4 * dt;
        if (view) view->SetMovementVector(dd.x - bx, dd.y - by, dt);
        return;
    }
    dd.UpdateLootFind(x, y);
    Loot* target = dd.Target();
    auto stop = [&] {
        if (view) view->SetMovementSpeed(0);
    };
    // Counts the waiting time before a run; when it drops below 0 the dog goes into turbo mode.
    auto countDown = [&] {
        dd.acceleratingTimer -= dt;
        if (dd.acceleratingTimer < 0) dd.inTurboMode = true;
    };
    // While the family waits for pick-up, loot is ignored and the dog comes closer to the hero.
    if (!target || droneTransportExitMode) {
        const HeroData& sel = Selected();
        const float gap = droneTransportExitMode ? kDogGapWaiting : kDogGap;
        const float ddx = sel.x - dd.x, ddy = sel.y - dd.y;
        const float d2 = ddx * ddx + ddy * ddy;
        if (d2 <= gap * gap) {
            stop();
            // Reaching the hero ends the run, so the next one starts without leftover waiting time
            // or turbo.
            dd.acceleratingTimer = 0;
            dd.inTurboMode = false;
            return;
        }
        if (dd.acceleratingTimer > 0) {
            countDown();
            return;
        }
        const float d = std::sqrt(d2);
        // The pull grows with the distance beyond the gap and fades to 0 at its edge: with a gap
        // of 150, a dog 200 away runs at (200 - 150) * 4 = 200 units per second.
        dd.x += ddx / d * (d - gap) * 4 * dt;
        dd.y += ddy / d * (d - gap) * 4 * dt;
    } else {
        LootData& ld = target->lootData;
        const float ddx = ld.x - dd.x, ddy = ld.y - dd.y;
        const float d2 = ddx * ddx + ddy * ddy;
        if (d2 <= kDogCollect2) {
            stop();
            // The selected hero is entered as collector before the loot is booked, so the find
            // goes to the hero and not to the dog.
            ld.SetCollector(Selected());
            GameManager* gm = Game();
            if (LootManager* lm = gm ? gm->lootManager.Get() : nullptr) lm->OnLootCollected(ld);
            dd.targetLoot.Reset();
            return;
        }
        if (dd.acceleratingTimer > 0) {
            stop();
            countDown();
            return;
        }
        const float d = std::sqrt(d2);
        // The cap limits the speed to (150 - 10) * 4 = 560 units per second for far loot. It does
        // not fade to 0 on the way, because the loot is taken at 40, where the dog still runs at
        // 120.
        dd.x += ddx / d * (std::min(d, kDogReach) - 10) * 4 * dt;
        dd.y += ddy / d * (std::min(d, kDogReach) - 10) * 4 * dt;
    }
    // The view gets the displacement of this frame, measured from the position saved at the top.
    if (view) view->SetMovementVector(dd.x - bx, dd.y - by, dt);
}
