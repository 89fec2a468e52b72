// The playfield's services to the units on the terrain: keeping them inside the map and out of
// the colliders, point tests, placed helpers, and the water splashes and swamp bubbles.

#include <algorithm>
#include <cmath>

#include "combat/playfield/BubbleFX.h"
#include "combat/playfield/EffectList.h"
#include "combat/playfield/PlayfieldManager.h"
#include "combat/playfield/WaterSplashFX.h"
#include "combat/units/AlienManager.h"
#include "combat/units/HeroHelper.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "worldmap/WorldMapManager.h"

namespace {

// Holds heroes and aliens inside the map rectangle, tells whether a point lies in a collider, in
// water or in swamp, and places helpers and effects under the map holder. ResolveCollisions runs
// the colliders' own updates before it clamps positions, so the map bounds are applied last.
// UpdateRandomWater draws points around the squad, asks IsSplash and IsSwamp about them and passes
// hits to AddWaterSplash and AddSwampBubble. These append to the lists that UpdateWaterSplashFX
// and UpdateBubbleFX step. The level area decides between the two: areas 3 and 7 can have bubbles
// but no splashes, the others the reverse.
bool IsSwampArea(int area) { return area == 3 || area == 7; }

// Sub-area masks of the water mask: the column (left, middle, right third) and row (bottom,
// middle, top third) of a point inside its cell.
int ColumnMask(float fx) { return fx < 0.2f ? 73 : fx > 0.8f ? 292 : 146; }
// The nine sub-areas are the bits 1 to 256, three to a row with the top row lowest, so a column
// mask and a row mask share exactly one bit. For fx 0.1 and fy 0.9 they are 73 and 7, which leaves
// bit 1, the top left.
int RowMask(float fy) { return fy < 0.2f ? 448 : fy > 0.8f ? 7 : 56; }

}  // namespace

void PlayfieldManager::ResolveCollisions(float dt) {
    // A collider that an update removes leaves the list only after this walk.
    const std::vector<engine::Ref<DecorationCollider>> colliders = decorationColliderList;
    // The walk uses the copy because RemoveDecorationCollider erases from the list itself, which
    // would invalidate the iterators of a loop over it.
    for (const engine::Ref<DecorationCollider>& c : colliders)
        if (DecorationCollider* dc = c.Get()) dc->Update(dt);

    Squad* sq = squad.Get();
    // Clamping would pin a carried squad to the map's edge. In phase 0 of the exit the heroes are
    // still held inside.
    const bool carried = sq && (sq->droneTransportEnterMode ||
                                (sq->droneTransportExitMode && sq->droneTransportExitPhase != 0));
    if (sq && !carried) {
        for (HeroData& hd : sq->squadData) {
            if (hd.x < MAP_MARGIN)
                hd.x = MAP_MARGIN;
            else if (hd.x > totalWidth - MAP_MARGIN)
                hd.x = totalWidth - MAP_MARGIN;
            // The low y edge has no margin, unlike the other three sides.
            if (hd.y < 0)
                hd.y = 0;
            else if (hd.y > totalHeight - MAP_MARGIN)
                hd.y = totalHeight - MAP_MARGIN;
        }
    }

    // Aliens are held only while they move outwards, so they may walk in from outside the map.
    const GameManager* gm = GameManager::instance;
    const AlienManager* am = gm ? gm->alienManager.Get() : nullptr;
    if (!am) return;
    for (const engine::Ref<Alien>& a : am->alienList) {
        Alien* alien = a.Get();
        if (!alien) continue;
        AlienData& ad = alien->alienData;
        // A previous x or y of exactly 0 exempts the alien on both axes, not just on that one.
        if (ad.prevX == 0 || ad.prevY == 0) continue;
        // Comparing with the previous position gives the direction: an alien going from x = -50 to
        // -45 is let in, one that steps back below MAP_MARGIN is put on it. Standing still on an
        // axis changes nothing there.
        if (ad.prevX > ad.x && ad.x < MAP_MARGIN) ad.x = MAP_MARGIN;
        if (ad.prevX < ad.x && ad.x > totalWidth - MAP_MARGIN) ad.x = totalWidth - MAP_MARGIN;
        if (ad.prevY > ad.y && ad.y < 0) ad.y = 0;
        if (ad.prevY < ad.y && ad.y > totalHeight - MAP_MARGIN) ad.y = totalHeight - MAP_MARGIN;
    }
}

bool PlayfieldManager::CheckCollision(float x, float y) const {
    for (const engine::Ref<DecorationCollider>& c : decorationColliderList) {
        const DecorationCollider* dc = c.Get();
        if (!dc) continue;
        const float dx = x - dc->x;
        const float dy = y - dc->y;
        switch (dc->colliderStyle) {
            case DecorationCollider::ColliderStyle::BOX:
                // x and y are the box's centre and its edge counts as inside: a width of 40 still
                // catches a dx of 20. The circle below leaves its edge out, so a range of 0 hits
                // nothing.
                if (std::abs(dx) <= dc->width / 2 && std::abs(dy) <= dc->height / 2) return true;
                break;
            case DecorationCollider::ColliderStyle::CIRCLE:
                if (dx * dx + dy * dy < dc->range * dc->range) return true;
                break;
            case DecorationCollider::ColliderStyle::NONE:
                break;
        }
    }
    return false;
}

void PlayfieldManager::RemoveDecorationCollider(DecorationCollider* dc) {
    auto it =
        std::find_if(decorationColliderList.begin(), decorationColliderList.end(),
                     [dc](const engine::Ref<DecorationCollider>& c) { return c.Raw() == dc && c.IsValid(); });
    // A null pointer or a collider already taken off the list stops here, before dc is
    // dereferenced.
    if (!dc || it == decorationColliderList.end()) return;
    if (engine::SceneObject* marker = dc->debugSprite.Get()) marker->Destroy();
    dc->Object().Destroy();
    decorationColliderList.erase(it);
}

// Takes ownership of the data and keeps it in heroHelperData even if no unit could be made for it.
void PlayfieldManager::CreateHeroHelper(std::unique_ptr<HeroHelperData> hhd) {
    if (!hhd) return;
    if (engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::HERO_HELPER)) {
        object->SetParent(mapHolder.Get());
        object->transform.localPosition = {hhd->x, hhd->y, GetObjectZOrder(hhd->y)};
        object->transform.localScale = {1, 1, 1};
        if (HeroHelper* unit = object->GetComponent<HeroHelper>()) {
            // The unit gets a raw pointer to the data. Moving the unique_ptr into the list below
            // does not move the data, so that address holds as long as the list keeps the entry.
            unit->Create(hhd.get(), squad.Get());
            hhd->unit = engine::Ref<HeroHelper>(unit);
        }
    }
    heroHelperData.push_back(std::move(hhd));
}

bool PlayfieldManager::IsSplash(float x, float y) const {
    if (IsSwampArea(levelArea)) return false;
    const float t = static_cast<float>(TILESIZE);
    const float fc = std::floor(x / t);
    const float fr = std::floor(y / t);
    // The range is tested on floats, before the casts, as converting an unrepresentable float to
    // int is undefined; the negated form also rejects NaN. Floor puts a point just left of the map
    // in column -1, where a plain cast would give 0.
    if (!(fc >= 0 && fr >= 0 && fc < static_cast<float>(sizeX) && fr < static_cast<float>(sizeY)))
        return false;
    const int c = static_cast<int>(fc);
    const int r = static_cast<int>(fr);
    const int m = waterSplashMap[static_cast<size_t>(c + r * sizeX)];
    if (m <= 0) return false;
    if (m == WATER_FULL) return true;
    const float fx = (x - static_cast<float>(c) * t) / t;
    const float fy = (y - static_cast<float>(r) * t) / t;
    // With a mask of 7, only the top row is water: fx 0.5 and fy 0.9 leave bit 2, a hit, while fy
    // 0.5 leaves 0.
    return (m & ColumnMask(fx) & RowMask(fy)) != 0;
}

void PlayfieldManager::AddWaterSplash(float x, float y) {
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::WATER_SPLASH_FX);
    WaterSplashFX* fx = object ? object->GetComponent<WaterSplashFX>() : nullptr;
    if (!fx) return;
    fx->Create(x, y);
    object->SetParent(mapHolder.Get());
    object->transform.localPosition = {x, y, WorldMapManager::SURFACE_Z - 1};
    object->transform.localScale = {1, 1, 1};
    waterSplashFXList.emplace_back(fx);
}

bool PlayfieldManager::IsSwamp(float x, float y) const {
    if (!IsSwampArea(levelArea)) return false;
    const float t = static_cast<float>(TILESIZE);
    const float fc = std::floor(x / t);
    const float fr = std::floor(y / t);
    if (!(fc >= 0 && fr >= 0 && fc < static_cast<float>(sizeX) && fr < static_cast<float>(sizeY)))
        return false;
    // Swamp cells have no sub-areas: the whole cell counts, and only at SWAMP_FULL.
    return swampMap[static_cast<size_t>(static_cast<int>(fc) + static_cast<int>(fr) * sizeX)] == SWAMP_FULL;
}

void PlayfieldManager::AddSwampBubble(float x, float y) {
    // In area 3 the test ends before the draw, so no random number is used up.
    const bool toxic = levelArea == 7 && engine::Random::Range(0, 10) == 0;
    engine::SceneObject* object = PrefabFactory::Create(PrefabFactory::BUBBLE_FX);
    BubbleFX* fx = object ? object->GetComponent<BubbleFX>() : nullptr;
    if (!fx) return;
    fx->Create(x, y, toxic);
    object->SetParent(mapHolder.Get());
    object->transform.localPosition = {x, y, WorldMapManager::SURFACE_Z - 1};
    object->transform.localScale = {1, 1, 1};
    bubbleFXList.emplace_back(fx);
}

void PlayfieldManager::UpdateDecorationVisibility(float dt) {
    // This walks the list itself, not a copy, so a decoration's Update must not add to or remove
    // from decorationList.
    for (const engine::Ref<Decoration>& d : decorationList)
        if (Decoration* decoration = d.Get()) decoration->Update(dt);
}

void PlayfieldManager::UpdateWaterSplashFX(float dt) { UpdateEffects(waterSplashFXList, dt); }

void PlayfieldManager::UpdateBubbleFX(float dt) { UpdateEffects(bubbleFXList, dt); }

bool PlayfieldManager::HasDoctorDamage() const {
    const Squad* sq = squad.Get();
    // Reads squad slot 2 whichever hero is selected, and needs both the running timer and the
    // bonus.
    return sq && sq->squadData[2].healOverTimeTimer > 0 && sq->squadData[2].healOverTimeDamageBonus;
}

// Random splashes around the squad, then random swamp bubbles.
void PlayfieldManager::UpdateRandomWater(float dt) {
    const Squad* sq = squad.Get();
    if (!sq) return;
    nextRandomSplash -= dt;
    // Each try pays time back, so the loop ends and the rate does not hang on the frame length.
    // From -0.12, three misses lead to 0.03, while a hit at once leads to 0.13. A miss costs less,
    // so the next try comes sooner.
    while (nextRandomSplash < 0) {
        const float x = engine::Random::Range(sq->x - 600, sq->x + 600);
        const float y = engine::Random::Range(sq->y - 400, sq->y + 400);
        if (IsSplash(x, y)) {
            AddWaterSplash(x, y);
            nextRandomSplash += 0.25f;
        } else {
            nextRandomSplash += 0.05f;
        }
    }
    const GameManager* gm = GameManager::instance;
    // The bubble timer stands still meanwhile, so no backlog of bubbles bursts out afterwards;
    // splashes carry on.
    if (sq->droneTransportEnterMode || (gm && gm->IsTutorialRunning())) return;
    nextRandomBubble -= dt;
    while (nextRandomBubble < 0) {
        // The sizes are drawn first and the signs apart, which keeps bubbles at least 140 sideways
        // and 80 up or down from the squad's position.
        int dx = engine::Random::Range(140, 800);
        int dy = engine::Random::Range(80, 500);
        if (engine::Random::Range(0, 2) == 0) dx = -dx;
        if (engine::Random::Range(0, 2) == 0) dy = -dy;
        const float x = sq->x + static_cast<float>(dx);
        const float y = sq->y + static_cast<float>(dy);
        if (IsSwamp(x, y)) {
            AddSwampBubble(x, y);
            nextRandomBubble += 0.2f;
        } else {
            nextRandomBubble += 0.05f;
        }
    }
}
