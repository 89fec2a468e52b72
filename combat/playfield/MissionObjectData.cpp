/*
 * Keeps the charge of one guard object and pays out its reward. Each Update turns the aliens
 * listed in the zone and the squad's position into a balance, the balance into a rate, and adds
 * the rate times dt to the charge. The list is filled from outside through Add and Remove, so it
 * must be current before Update runs. Reaching maxValue leads once to Finish, which finds the
 * manager through the view.
 */
#include "combat/playfield/MissionObjectData.h"

#include <algorithm>

#include "combat/playfield/LootManager.h"
#include "combat/playfield/MissionObject.h"
#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/Alien.h"
#include "combat/units/AlienData.h"
#include "combat/units/RandomRange.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/scene/SceneObject.h"
#include "state/LevelProgressManager.h"
#include "state/PlayerData.h"

namespace {

struct TypeValues {
    float effectRange, alienAccelerator, maxValue;
    int score;
};

// Indexed by the type's value.
constexpr TypeValues kValues[] = {
    {325, 1.0f, 10, 500},   // RADIO_STATION
    {375, 2.0f, 25, 750},   // MISSION_COMPUTER
    {375, 1.25f, 20, 750},  // ENERGY_CONVERTER
    {325, 1.5f, 15, 500},   // SALES_BOOTH
    {375, 2.0f, 30, 1250},  // DATA_TRANSMITTER
    {325, 1.75f, 20, 600},  // TOXIN_CONVERTER
};

}  // namespace

// From the fourth alien on, more make no difference. With the squad inside, one alien gives 1, two
// give a standstill at 0, and four or more give -2; without the squad, five aliens give -4.
int MissionObjectData::GetInfluence(int aliens, bool squadInside) {
    const int k = std::min(aliens, 4);
    return squadInside ? 2 - k : -k;
}

// A balance of 2 with a player factor of 1 charges 1 per second, so a maxValue of 10 takes ten
// seconds; a balance of -4 with an alien factor of 2 drains 4 per second.
float MissionObjectData::GetChargeRate(int influence, float alienAccel, float playerAccel) {
    return static_cast<float>(influence) * 0.5f * (influence < 1 ? alienAccel : playerAccel);
}

// Expects a fresh model: effectStatus, done and unit are left as they are.
void MissionObjectData::Create(MissionObjectType mt, float px, float py) {
    x = px;
    y = py;
    h = 0;
    mType = mt;
    alienInfluencer.clear();
    alienInfluencerCount = 0;
    playerAccelerator = 1;
    const int t = static_cast<int>(mt);
    // NONE (999) fails this check. On a fresh model effectRange then stays 0, and IsInside is
    // false everywhere because its comparison is strict.
    if (t >= 0 && t < static_cast<int>(std::size(kValues))) {
        const TypeValues& v = kValues[t];
        effectRange = v.effectRange;
        alienAccelerator = v.alienAccelerator;
        maxValue = v.maxValue;
        score = v.score;
    }
}

void MissionObjectData::Prune() {
    std::erase_if(alienInfluencer, [](const engine::Ref<Alien>& a) {
        const Alien* alien = a.Get();
        return !alien || alien->Object().IsDestroyPending();
    });
    // The charging rule reads only this number, so it has to follow each change of the list.
    alienInfluencerCount = static_cast<int>(alienInfluencer.size());
}

void MissionObjectData::Add(const AlienData& ad) {
    if (ad.unit.IsValid() &&
        std::find(alienInfluencer.begin(), alienInfluencer.end(), ad.unit) == alienInfluencer.end())
        alienInfluencer.push_back(ad.unit);
    Prune();
}

void MissionObjectData::Remove(const AlienData& ad) {
    std::erase(alienInfluencer, ad.unit);
    Prune();
}

// The y factor flattens the zone into an ellipse: with 1.44 and a range of 325 it reaches 325
// sideways but only about 271 up or down.
bool MissionObjectData::IsInside(float px, float py) const {
    const float dx = px - x;
    const float dy = py - y;
    return dx * dx + GameManager::RANGE_MOD_Y * dy * dy < effectRange * effectRange;
}

void MissionObjectData::Update(float dt) {
    if (done) return;
    Prune();
    const GameManager* gm = GameManager::instance;
    const PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    const Squad* sq = pf ? pf->squad.Get() : nullptr;
    // Without a game manager, playfield or squad, the squad counts as outside.
    visualInfluence = GetInfluence(alienInfluencerCount, sq && IsInside(sq->x, sq->y));
    accelerator = GetChargeRate(visualInfluence, alienAccelerator, playerAccelerator);
    effectStatus += accelerator * dt;
    // Tested before the clamp, which then trims any overshoot to maxValue and keeps a drained
    // object at 0.
    if (effectStatus >= maxValue) Finish();
    effectStatus = std::clamp(effectStatus, 0.0f, maxValue);
}

void MissionObjectData::Finish() {
    done = true;
    const MissionObject* view = unit.Get();
    if (view)
        if (MissionObjectManager* manager = view->parent.Get()) manager->activeMissionObjects -= 1;
    const GameManager* gm = GameManager::instance;
    PlayerData* pd = gm ? gm->playerData.get() : nullptr;
    if (pd) {
        pd->currentCommanderMissionProgress += 1;
        // Raised before the comparison below. If the stage has already paid for one object, the
        // first one finished gives 1 < 1 and drops nothing, while the second gives 1 < 2 and does.
        pd->currentLevelSpecialTechDestroyed += 1;
        pd->currentLevelScore += score;
        LevelProgressManager* lpm = gm->levelProgressManager.get();
        LevelProgressManager::LevelStage* stage =
            lpm ? lpm->GetLevelStage(pd->currentLevelArea, pd->currentLevelStage) : nullptr;
        // Alien tech drops only for objects the stage has not paid out before.
        if (stage && stage->specialTechCollected < pd->currentLevelSpecialTechDestroyed) {
            stage->specialTechCollected += 1;
            const int area = pd->currentLevelArea;
            const float height = (view ? view->objectHeight : 0) * 0.5f;
            // One piece more than the area number, 10 units apart: area 2 gives x - 15, x - 5 and
            // x + 5.
            if (LootManager* lm = gm->lootManager.Get())
                for (int i = 0; i <= area; ++i)
                    lm->Create(LootData::LootType::ALIEN_TECH,
                               x - static_cast<float>(area + 1) * 5 + 10 * static_cast<float>(i),
                               y + static_cast<float>(RandomRange::Below(-50, -40)), height,
                               0.1f * static_cast<float>(i));
        }
    }
    if (SoundManager* sm = gm ? gm->soundManager.Get() : nullptr)
        sm->PlaySFX(SoundManager::SFX::MISSION_CHECK);
}
