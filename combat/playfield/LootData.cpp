/*
 * Moves one loot item through its life without drawing it. Create sets the starting values, Update
 * advances them by one step, and SetCollector or SetDroneCollector switches Update from the bounce
 * to a flight towards the collector. The collected flag divides the two: bounce and growth run
 * without it, flight and shrinking with it. Each step ends by working out removeMe again, which
 * tells the manager that the item is done.
 */
#include "combat/playfield/LootData.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Hero.h"
#include "combat/units/HeroData.h"
#include "combat/units/RandomRange.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void LootData::Create(LootType lt, float px, float py, float ph, float d) {
    x = px;
    y = py;
    h = ph;
    lType = lt;
    // The upward speed decides the jump. Against the pull of 800 in Update, 500 to 599 rises about
    // 156 to 224 units above the start, and 350 to 449 about 77 to 126.
    if (lt == LootType::CRYSTAL || lt == LootType::ALIEN_TECH) {
        pulseX = static_cast<float>(RandomRange::Below(-125, 125));
        pulseY = static_cast<float>(500 + RandomRange::Below(0, 100));
    } else {
        pulseX = static_cast<float>(RandomRange::Below(-100, 100));
        pulseY = static_cast<float>(350 + RandomRange::Below(0, 100));
    }
    pulsing = true;
    collectMaxTimer = 0.5f;
    // With d = 0.5 the life time is 19.5 s, and it starts to run only after the delay.
    removeTimer = removeMaxTimer = 20 - d;
    startDelay = d;
    score = 5;
    scale = 0;
    removeMe = collected = mayCollect = pickupByDrone = false;
    collectTimer = 0;
    collector.Reset();
    droneCollector.Reset();
}

// The target is stored at once, so the flight has an end point even if the hero's view goes away
// before the next step. Whether the item may be taken is for the caller to check.
void LootData::SetCollector(const HeroData& hd) {
    collected = true;
    collector = hd.unit;
    targetX_ = hd.x;
    targetY_ = hd.y;
    targetH_ = hd.h + 80;
}

void LootData::SetDroneCollector(Squad& squad) {
    collected = true;
    pickupByDrone = true;
    droneCollector = engine::Ref<Squad>(&squad);
    targetX_ = squad.droneData.x;
    targetY_ = squad.droneData.y;
    targetH_ = squad.droneData.h + 260;
}

void LootData::Update(float dt) {
    if (startDelay > 0) {
        // The step that uses up the delay does nothing else; bounce and life time begin with the
        // next one.
        startDelay -= dt;
    } else {
        if (!collected && pulsing) {
            // Sideways speed loses the fraction dt per step, which at 60 steps a second is about
            // 63% in one second.
            pulseX = (1 - dt) * pulseX;
            pulseY -= 800 * dt;
            h += pulseY * dt;
            if (h < 0) {
                h = 0;
                // mayCollect doubles as the mark of the first landing, so the splash test has to
                // come before it is set.
                if (!mayCollect) {
                    const GameManager* gm = GameManager::instance;
                    if (PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
                        pf && pf->IsSplash(x, y))
                        pf->AddWaterSplash(x, y);
                }
                mayCollect = true;
                // Half the landing speed comes back: about 360 gives 180, then 90, then 45, which
                // is under 50 and ends the bounce at height 0.
                pulseY = -0.5f * pulseY;
                if (pulseY < 50) pulsing = false;
            }
            x += pulseX * dt;
        }
        if (!collected && scale < LOOT_MAX_SCALE) scale = std::min(scale + 2.5f * dt, LOOT_MAX_SCALE);
        if (collected) {
            // The flight runs on the engine's frame time, so neither the time freeze nor the
            // mission's clamp slows it; the blend never overshoots on a long frame.
            const float f = engine::Scene::Get().DeltaTime();
            collectTimer = std::min(collectTimer + f, collectMaxTimer);
            // At 2.5 per second a full 0.85 is gone after 0.34 s, before the 0.5 s flight ends, so
            // the item is no longer visible when it is removed.
            if (scale > 0) scale = std::max(scale - 2.5f * f, 0.0f);
            if (pickupByDrone) {
                // With the squad gone or about to be destroyed, the last stored target stays in
                // use.
                if (const Squad* sq = droneCollector.Get(); sq && !sq->Object().IsDestroyPending()) {
                    targetX_ = sq->droneData.x;
                    targetY_ = sq->droneData.y;
                    targetH_ = sq->droneData.h + 260;
                }
            } else if (const Hero* hero = collector.Get();
                       hero && hero->heroData && !hero->Object().IsDestroyPending()) {
                targetX_ = hero->heroData->x;
                targetY_ = hero->heroData->y;
                targetH_ = hero->heroData->h + 80;
            }
            // Covers a share of the remaining way: about 0.117 per frame at 60 frames a second,
            // which leaves some 2% after 0.5 s. From 1/7 s per frame on, k is 1 and the item lands
            // on the target.
            const float k = std::min(7 * f, 1.0f);
            x = x * (1 - k) + targetX_ * k;
            y = y * (1 - k) + targetY_ * k;
            h = h * (1 - k) + targetH_ * k;
        }
        // The enum's number decides. Below 300 an item ages at full rate and expires under 0. From
        // 300 on it ages at half rate and, at ordinary frame lengths, stops close to 0.25, where
        // IsBlinking gives false, so it lies there steadily until taken.
        if (static_cast<int>(lType) < 300) {
            removeTimer -= dt;
        } else if (removeTimer > collectMaxTimer / 2) {
            removeTimer -= dt / 2;
        }
    }
    // A collected item ignores its life time, which goes on running during the flight.
    removeMe = (collected && collectTimer >= collectMaxTimer) || (removeTimer < 0 && !collected);
}

bool LootData::IsBlinking(float t) {
    // The upper half of each second is the "on" phase: 5.7 blinks, 5.3 does not. Below 2 the time
    // is doubled first, so 1.3 becomes 2.6 and blinks, while 1.1 becomes 2.2 and does not.
    if (t > 2 && t < 6) return t - std::floor(t) > 0.5f;
    if (t < 2) return 2 * t - std::floor(2 * t) > 0.5f;
    return false;
}

// Fish and veggies are worth twice the flesh of the same tier, commander loot ten times. Spores
// and eggs grow fivefold per tier.
int LootData::GetValueByType(LootType lt) {
    switch (lt) {
        case LootType::FLESH_1:
            return 1;
        case LootType::FLESH_2:
            return 5;
        case LootType::FLESH_3:
            return 15;
        case LootType::FLESH_4:
            return 50;
        case LootType::FISH_1:
        case LootType::VEGGY_1:
            return 2;
        case LootType::FISH_2:
        case LootType::VEGGY_2:
            return 10;
        case LootType::FISH_3:
        case LootType::VEGGY_3:
            return 30;
        case LootType::FISH_4:
        case LootType::VEGGY_4:
            return 100;
        case LootType::COMMANDER_1:
            return 10;
        case LootType::COMMANDER_2:
            return 50;
        case LootType::COMMANDER_3:
            return 150;
        case LootType::COMMANDER_4:
            return 500;
        case LootType::SPORE_1:
            return 4;
        case LootType::SPORE_2:
            return 20;
        case LootType::SPORE_3:
            return 100;
        case LootType::EGG_1:
            return 3;
        case LootType::EGG_2:
            return 15;
        case LootType::EGG_3:
            return 75;
        case LootType::NONE:
        case LootType::REGULAR_LOOT_END:
        case LootType::ALIEN_TECH:
        case LootType::CRAFTING_NORMAL:
        case LootType::CRAFTING_RARE:
        case LootType::CRAFTING_LEGENDARY:
        case LootType::CRYSTAL:
        case LootType::COMMANDER_LOOT_START:
        case LootType::COMMANDER_REWARD_TECH:
        case LootType::COMMANDER_REWARD_TECH_WEAPON_AXE:
        case LootType::COMMANDER_REWARD_TECH_WEAPON_PIN:
        case LootType::COMMANDER_REWARD_TECH_WEAPON_GUN:
        case LootType::COMMANDER_REWARD_RECIPE:
        case LootType::COMMANDER_REWARD_CRYSTALS:
        case LootType::COMMANDER_REWARD_DUPLICATE_WEAPONS:
            break;
    }
    return 0;
}
