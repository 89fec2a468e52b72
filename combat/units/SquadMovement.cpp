// The squad's formation: the selected hero follows the stick; the followers keep up with it,
// close in on aliens within their activity range, walk round decoration colliders and keep
// apart; every hero picks up loot and splashes through water.

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroFeedback.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "combat/units/WeaponData.h"
#include "core/GameManager.h"
#include "state/PlayerData.h"

namespace {

// Follow gap (squared 5625), walking and detour speed scales, the step cap, the engage margin.
constexpr float kGap = 75;
constexpr float kWalk = 3.5f;
constexpr float kDetour = 5;
constexpr float kStepCap = 175;
// A follower does not engage within this range distance of a ticking bomb; aliens this close to
// it (squared) are no targets.
constexpr float kBombKeepOut = 250;
constexpr float kBombTargetKeepOutSq = 22500;
constexpr float kRetargetBlock = 0.3f;
// Closer than this two points count as one: no direction can be taken from them.
constexpr float kMinDistance = 0.001f;

// The game's range distance: the vertical axis weighs 1.44 times.
float RangeSq(float dx, float dy) { return dx * dx + GameManager::RANGE_MOD_Y * dy * dy; }

const GameManager* Game() { return GameManager::instance; }

}  // namespace

void Squad::UpdateSquadPositionRegular(float dt) {
    x = (squadData[0].x + squadData[1].x + squadData[2].x) / 3;
    y = (squadData[0].y + squadData[1].y + squadData[2].y) / 3;

    // The last time bomb placed, if any.
    bool hasBomb = false;
    float bx = 0, by = 0;
    if (const PlayfieldManager* pf = parent.Get())
        for (const auto& helper : pf->heroHelperData)
            if (helper && helper->craftingData.craftingType == CraftingData::CraftingType::HELPER_TIME_BOMB) {
                hasBomb = true;
                bx = helper->x;
                by = helper->y;
            }

    for (size_t i = 0; i < squadData.size(); ++i) {
        HeroData& hd = squadData[i];
        hd.h = 0;
        if (static_cast<int>(i) == selectedSquadMember)
            MoveSelected(hd, dt);
        else
            MoveFollower(i, dt, hasBomb, bx, by);

        // Every hero: splashes where it walks through water, and the detour's clock.
        hd.nextSplashAvailableTimer -= dt;
        const Hero* view = hd.unit.Get();
        if (PlayfieldManager* pf = parent.Get(); pf && hd.nextSplashAvailableTimer <= 0 && view &&
                                                 view->GetMovementSpeed() > 1 && pf->IsSplash(hd.x, hd.y)) {
            pf->AddWaterSplash(hd.x, hd.y);
            hd.nextSplashAvailableTimer = RandomRange::Real(0.25f, 0.5f);
        }
        hd.collisionAvoidTimer -= dt;
    }
    UpdateDogPosition(dt);
}

void Squad::MoveSelected(HeroData& hd, float dt) {
    Hero* view = hd.unit.Get();
    if (!view) return;
    view->SetMovementVector(selectedSquadMemberMoveX, selectedSquadMemberMoveY, dt);
    if (hasAlienCollision) {
        selectedSquadMemberMoveX = selectedSquadMemberMoveY = 0;
        view->SetMovementSpeed(0);
    } else {
        const GameManager* gm = Game();
        const bool timeUp = gm && gm->playerData && gm->playerData->currentLevelTimer < 0;
        if (hd.attackTime <= 0 && !timeUp && !droneBlast) {
            hd.x += selectedSquadMemberMoveX;
            hd.y += selectedSquadMemberMoveY;
        }
        selectedSquadMemberMoveX = selectedSquadMemberMoveY = 0;
        if (timeUp || droneBlast || (gm && gm->IsTutorialRunning())) view->SetMovementSpeed(0);
    }
    HeroFeedback::CollectLoot(hd);
}

void Squad::MoveFollower(size_t i, float dt, bool hasBomb, float bx, float by) {
    HeroData& hd = squadData[i];
    const HeroData& sel = Selected();
    Hero* view = hd.unit.Get();

    float a = GetCurrentActivityRange(hd);
    if (hasBomb && RangeSq(hd.x - bx, hd.y - by) < kBombKeepOut * kBombKeepOut) a = 0;
    const float ds2 = RangeSq(sel.x - hd.x, sel.y - hd.y);
    const float dx = sel.x - hd.x, dy = sel.y - hd.y;
    hd.autoAttackSelectBlockTimer -= dt;

    // The alien to close in on: searched when the block has run out, kept while it lives.
    const GameManager* gm = Game();
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    const float reach = a + kGap;
    const auto distanceTo = [&hd](const AlienData& ad) {
        return RangeSq(ad.x - hd.x, ad.y - hd.y) + ad.h * ad.h;
    };
    bool chose = false;
    float v = 0;
    if (hd.autoAttackSelectBlockTimer < 0) {
        const float range = hd.weapon ? hd.weapon->GetRange() : 0;
        Alien* best = nullptr;
        float bestV = 1e9f;
        if (am && a > 0 && ds2 < reach * reach && range < reach) {
            for (const engine::Ref<Alien>& ref : am->alienList) {
                Alien* alien = ref.Get();
                if (!alien) continue;
                const AlienData& ad = alien->alienData;
                if (ad.hp <= 0 || ad.isShielded || ad.isCommanderRage || ad.IsDestructable()) continue;
                if (ad.kind == AlienData::AlienKind::SPECIAL_MISSION_CONTAINER && ad.hp >= 0.95f * ad.maxHp)
                    continue;
                if (ad.h >= 75 && hd.heroUnitID != HeroData::HeroID::DAD) continue;
                const float w = distanceTo(ad);
                if (w >= a * a || w <= kGap * kGap || w >= bestV) continue;
                if (hasBomb && RangeSq(ad.x - bx, ad.y - by) <= kBombTargetKeepOutSq) continue;
                best = alien;
                bestV = w;
            }
        }
        if (best) {
            hd.autoAttackTarget = engine::Ref<Alien>(best);
            hd.autoAttackSelectBlockTimer = kRetargetBlock;
            chose = true;
            v = bestV;
        } else {
            hd.autoAttackTarget.Reset();
        }
    }
    if (!chose) {
        if (const Alien* t = hd.autoAttackTarget.Get(); t && t->alienData.hp > 0)
            v = distanceTo(t->alienData);
        else
            hd.autoAttackTarget.Reset();
    }

    const float ox = hd.x, oy = hd.y;
    const bool detour = hd.collisionAvoidTimer > 0;
    if (const Alien* t = hd.autoAttackTarget.Get(); t && hd.attackTime <= 0) {
        // Close in on the alien, or back off to a gap of 75.
        const float d = std::sqrt(v);
        if (d > kMinDistance) {
            const float s = std::min(d, kStepCap) - kGap;
            if (!detour) {
                hd.x += (t->alienData.x - hd.x) / d * s * kWalk * dt;
                hd.y += (t->alienData.y - hd.y) / d * s * kWalk * dt;
                if (view) view->SetMovementVector(hd.x - ox, hd.y - oy, dt);
            } else {
                float ux = (hd.collisionTargetX - hd.x) / d, uy = (hd.collisionTargetY - hd.y) / d;
                if (hd.collisionAvoidMode == HeroData::CollisionAvoidMode::HORIZONTAL && std::abs(dy) < kGap)
                    ux = dx / d;
                else if (hd.collisionAvoidMode == HeroData::CollisionAvoidMode::VERTICAL &&
                         std::abs(dx) < kGap)
                    uy = dy / d;
                hd.x += ux * s * kDetour * dt;
                hd.y += uy * s * kDetour * dt;
            }
        }
        return;
    }
    if (ds2 > kGap * kGap && hd.attackTime <= 0) {
        // Follow the selected hero.
        const float D = std::sqrt(ds2);
        const float ax = dx / D, ay = dy / D;
        const float s = std::min(D, kStepCap) - kGap;
        if (!detour) {
            hd.x += ax * s * kWalk * dt;
            hd.y += ay * s * kWalk * dt;
            if (view) view->SetMovementVector(ax, ay, dt);
        } else {
            const float b = (hd.collisionTargetX - hd.x) / D, c = (hd.collisionTargetY - hd.y) / D;
            float mx = b, my = c;
            if (hd.collisionAvoidMode == HeroData::CollisionAvoidMode::HORIZONTAL && std::abs(dy) < kGap)
                mx = ax;
            else if (hd.collisionAvoidMode == HeroData::CollisionAvoidMode::VERTICAL && std::abs(dx) < kGap)
                my = ay;
            hd.x += mx * s * kDetour * dt;
            hd.y += my * s * kDetour * dt;
        }
        // Keep apart from the other follower; two on one point part along x.
        const size_t other = 3 - i - static_cast<size_t>(selectedSquadMember);
        if (other < squadData.size() && other != i) {
            const HeroData& o = squadData[other];
            const float ex = o.x - hd.x, ey = o.y - hd.y;
            const float e = std::sqrt(ex * ex + ey * ey);
            if (e < kGap) {
                const float ux = e > kMinDistance ? ex / e : 1.0f, uy = e > kMinDistance ? ey / e : 0.0f;
                hd.x -= ux * (kGap - e) * kDetour * dt;
                hd.y -= uy * (kGap - e) * kDetour * dt;
            }
        }
        if (view) {
            view->SetMovementVector(hd.x - ox, hd.y - oy, dt);
            HeroFeedback::CollectLoot(hd);
        }
        return;
    }
    if (view) view->SetMovementSpeed(0);
}
