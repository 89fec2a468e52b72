/*
 * Chooses what the squad's dog runs after and draws it standing, walking, running or in transport.
 * DogData holds the position, the loot target and the dash state, while Dog holds the sprites and
 * turns movement into frames. DogData::Update forwards the frame time to the Dog linked through
 * SetUnit. Dog::Create reads the sheet names, so DogData::Create has to come first.
 * SetMovementVector supplies the speed and direction that Dog::Update needs to pick a frame.
 */
#include "combat/units/Dog.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/Loot.h"
#include "combat/playfield/LootData.h"
#include "combat/playfield/LootManager.h"
#include "combat/units/DogData.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

// Walk and run cycles: steps within a row of three frames, seconds per step.
constexpr std::array<int, 4> kWalkSteps{0, 1, 0, 2};
constexpr std::array<int, 3> kRunSteps{0, 1, 2};
constexpr int kFramesPerRow = 3;
// Both cycles last 0.6 in total, four walk steps of 0.15 or three run steps of 0.2.
constexpr float kWalkStep = 0.15f, kRunStep = 0.2f;
// From this speed on the run cycle shows; below 10 the dog stands.
constexpr float kRunSpeed = 400, kStandSpeed = 10;
// The dog dashes for loot farther than this, and barks only while this close to the squad.
constexpr float kDashRange = 250, kTurboEndRange = 200;

float Sq(float v) { return v * v; }

}  // namespace

// --- DogData ---

void DogData::Create(float px, float py) {
    x = px;
    y = py;
    angle = 0;
    dogUnitSpriteSheetWalk = "Heroes/unit_sprite_sheet_dog_walk";
    dogUnitSpriteSheetRun = "Heroes/unit_sprite_sheet_dog_run";
    dogUnitSpriteSheetTransport = "Heroes/unit_sprite_sheet_dog_transport";
    dogUnitSpriteSheetAccelerating = dogUnitSpriteSheetWalk;
}

// Passing null clears the link, after which Update merely counts down the bark cooldown.
void DogData::SetUnit(Dog* u) { unit = u ? engine::Ref<Dog>(u) : engine::Ref<Dog>(); }

void DogData::Update(float dt) {
    if (Dog* d = unit.Get()) d->Update(dt);
    // Runs on below zero without a clamp; UpdateLootFind treats a negative value as ready to bark.
    barkCooldown -= dt;
}

// Keeps a valid loot target, otherwise picks the item with the smallest sum of squared distances
// to dog and squad. The chosen item, or the squad if none qualifies, then decides whether a dash
// is armed or turbo mode ends.
void DogData::UpdateLootFind(float squadX, float squadY) {
    if (const Loot* t = targetLoot.Get()) {
        const LootData& ld = t->lootData;
        if (ld.collected || ld.removeMe) {
            targetLoot.Reset();
        } else {
            const float c = Sq(squadX - ld.x) + Sq(squadY - ld.y);
            const float g = Sq(x - ld.x) + Sq(y - ld.y);
            // Keeping a target allows 100 more range than picking one below, so an item at the
            // limit is not dropped and chosen again in turn.
            if (c + g <= Sq(MAX_LOOT_DIST + 100)) return;
            targetLoot.Reset();
        }
    } else {
        targetLoot.Reset();
    }

    const GameManager* gm = GameManager::instance;
    const LootManager* lm = gm ? gm->lootManager.Get() : nullptr;
    if (!lm || lm->lootList.empty()) return;
    float best = 1e8f, bestG = 0;
    Loot* winner = nullptr;
    for (const engine::Ref<Loot>& ref : lm->lootList) {
        Loot* loot = ref.Get();
        if (!loot) continue;
        const LootData& ld = loot->lootData;
        // Items about to vanish are not worth the run.
        if (ld.collected || ld.removeMe || ld.removeTimer <= 1) continue;
        // For alien tech and crystals the weighted value enters the range test, the comparison
        // and, through bestG, the dash decision.
        float g = Sq(x - ld.x) + Sq(y - ld.y);
        if (ld.lType == LootData::LootType::ALIEN_TECH || ld.lType == LootData::LootType::CRYSTAL) g *= LOOT_PRIO;
        // The threshold of 10000 is a distance of 100 squared: an item 80 from the squad gives
        // 6400 and is passed over.
        const float c = Sq(squadX - ld.x) + Sq(squadY - ld.y);
        // Loot near the heroes is theirs.
        if (c > 10000 && c + g < Sq(MAX_LOOT_DIST) && c + g < best) {
            best = c + g;
            bestG = g;
            winner = loot;
        }
    }
    if (winner) {
        targetLoot = engine::Ref<Loot>(winner);
        if (!inTurboMode) {
            // Dashes are armed beyond 250 and turbo ends below 200. The gap keeps the dog from
            // switching back and forth near one limit.
            if (bestG > Sq(kDashRange) && acceleratingTimer <= 0) {
                acceleratingTimer = DOG_ACCELARTION_DELAY;
                if (barkCooldown < 0 && Sq(x - squadX) + Sq(y - squadY) < Sq(kDashRange)) {
                    if (gm->soundManager) gm->soundManager->PlaySFX(SoundManager::SFX::ACTIVATE_DOG);
                    barkCooldown = BARK_COOLDOWN;
                }
            }
        } else if (bestG < Sq(kTurboEndRange)) {
            inTurboMode = false;
        }
        return;
    }
    // Without a suitable item the same two limits apply to the distance from the squad, so the dog
    // catches up.
    const float d = Sq(x - squadX) + Sq(y - squadY);
    if (!inTurboMode) {
        if (d > Sq(kDashRange) && acceleratingTimer <= 0) acceleratingTimer = DOG_ACCELARTION_DELAY;
    } else if (d < Sq(kTurboEndRange)) {
        inTurboMode = false;
    }
}

// --- Dog ---

void Dog::Create(DogData* dd, Squad* p) {
    parent = p ? engine::Ref<Squad>(p) : engine::Ref<Squad>();
    dogData = dd;
    visualOffsetY = 48;
    if (dd) {
        tilesDogSpriteWalk = MenuSprites::LoadSheet("GFX/" + dd->dogUnitSpriteSheetWalk);
        tilesDogSpriteRun = MenuSprites::LoadSheet("GFX/" + dd->dogUnitSpriteSheetRun);
        tilesDogSpriteTransport = MenuSprites::LoadCached("GFX/" + dd->dogUnitSpriteSheetTransport);
    }
    if (engine::SceneObject* o = MenuSprites::MakeSprite("", &Object(), {0, -visualOffsetY, 0}, {1, 1, 1})) {
        o->name = "DogSprite";
        dogSprite = o->Handle();
        if (engine::SpriteRenderer* r = o->GetComponent<engine::SpriteRenderer>())
            r->sprite = tilesDogSpriteWalk.empty() ? nullptr : tilesDogSpriteWalk[0];
    }
}

void Dog::SetMovementVector(float difX, float difY, float dt) {
    // Adds the two axes instead of taking the true length: a move of 3 and 4 in 0.02 seconds gives
    // 350, not 250. A zero time step gives 0 and avoids the division.
    movementSpeed = dt > 0 ? (std::abs(difX) + std::abs(difY)) / dt : 0;
    movementVector = {difX, difY};
    // A standing dog keeps its last direction. Otherwise 3 and 2 mean larger and smaller x, 1 and
    // 0 larger and smaller y, with ties going to y.
    if (movementSpeed <= kStandSpeed) return;
    if (std::abs(difX) > std::abs(difY))
        direction = difX > 0 ? 3 : 2;
    else
        direction = difY > 0 ? 1 : 0;
}

// Direction 3 shares row 2 with direction 2 and is mirrored in Update. Walking in direction 1 at
// timer 0.5 gives step 3, column 2 and so frame 5.
int Dog::FrameFor(float speed, int dir, float timer, bool& run) {
    run = speed >= kRunSpeed;
    const int row = std::min(std::max(dir, 0), 2);
    if (run) {
        const float cycle = kRunStep * static_cast<float>(kRunSteps.size());
        const int step = std::min(static_cast<int>(std::fmod(timer, cycle) / kRunStep), 2);
        return kRunSteps[static_cast<size_t>(step)] + row * kFramesPerRow;
    }
    const float cycle = kWalkStep * static_cast<float>(kWalkSteps.size());
    // The cap guards against a rounded quotient landing one past the last step.
    const int step = std::min(static_cast<int>(std::fmod(timer, cycle) / kWalkStep), 3);
    return kWalkSteps[static_cast<size_t>(step)] + row * kFramesPerRow;
}

void Dog::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    if (gm && gm->IsTutorialRunning()) movementSpeed = 0;
    engine::SceneObject* o = dogSprite.Get();
    engine::SpriteRenderer* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    const Squad* sq = parent.Get();
    const bool riding =
        sq && (sq->droneTransportEnterMode || (sq->droneTransportExitMode && sq->droneTransportExitPhase > 0));
    if (riding) {
        if (r) r->sprite = tilesDogSpriteTransport;
    } else {
        // Resetting the timer shows the first step, which serves as the standing pose. Above that
        // the cycle speeds up with movement: it runs in real time at 190 and twice as fast at 390.
        if (movementSpeed < kStandSpeed)
            animationTimer = 0;
        else
            animationTimer += (movementSpeed + 10) * dt / 200;
        bool run = false;
        const int frame = FrameFor(movementSpeed, direction, animationTimer, run);
        const std::vector<engine::SpritePtr>& sheet = run ? tilesDogSpriteRun : tilesDogSpriteWalk;
        if (r) r->sprite = frame < static_cast<int>(sheet.size()) ? sheet[static_cast<size_t>(frame)] : nullptr;
    }
    const bool mirrored = direction > 2;
    // Negating the scale toggles the mirroring, so it must happen only when the side changes.
    // Without a sprite the status stays as it was, and the flip is made up later.
    if (mirrored != invertSpriteStatus && o) {
        o->transform.localScale.x = -o->transform.localScale.x;
        invertSpriteStatus = mirrored;
    }
}
