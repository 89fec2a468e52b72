/*
 * Keeps heroes and aliens out of one circle or box on the combat map. Create stores the shape;
 * after that Update fetches the squad and the alien manager and hands them to PushOut, which
 * corrects positions in place through the two static push rules. A circle only slides a unit along
 * its rim, using the unit's previous position. A box moves it to an edge and also writes a detour
 * target into the unit's own data, so the walking itself is left to other code. Nothing about the
 * units is remembered here between steps.
 */
#include "combat/playfield/DecorationCollider.h"

#include <cmath>

#include "combat/playfield/PlayfieldManager.h"
#include "combat/units/AlienManager.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteLoader.h"
#include "worldmap/WorldMapManager.h"

// The shape is stored before the debug switch is tested, so the collider works the same with or
// without a marker. A marker is scaled from the size, e.g. a box 64 wide gets an x scale of 2.
void DecorationCollider::Create(ColliderStyle c, float px, float py, float w, float h) {
    colliderStyle = c;
    x = px;
    y = py;
    width = w;
    height = h;
    range = w / 2;
    if (!SHOW_DEBUG_SPRITE) return;
    const GameManager* gm = GameManager::instance;
    PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr;
    engine::SceneObject* marker = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!marker) return;
    const bool box = c == ColliderStyle::BOX;
    marker->SetParent(pf ? pf->mapHolder.Get() : nullptr);
    marker->transform.localPosition = {x, y, WorldMapManager::SURFACE_Z - 1.1f};
    marker->transform.localScale = box ? engine::Vec3{w / 32, h / 32, 1} : engine::Vec3{w / 128, h / 128, 1};
    if (auto* r = marker->GetComponent<engine::SpriteRenderer>()) {
        r->sprite = engine::SpriteLoader::Get().LoadSprite(box ? "GFX/HUD/white32x32_center"
                                                               : "GFX/Dummy/tutorial_pointer");
        r->color = {1, 1, 1, 0.5f};
    }
    debugSprite = marker->Handle();
}

// Without a playfield the squad is passed as null and aliens are still pushed; without a game
// manager the step is skipped.
void DecorationCollider::Update(float dt) {
    const GameManager* gm = GameManager::instance;
    if (!gm) return;
    PlayfieldManager* pf = gm->playfieldManager.Get();
    PushOut(pf ? pf->squad.Get() : nullptr, gm->alienManager.Get());
}

// A radius of 0 never passes the inside test, which also keeps the division by r below from
// meeting 0.
bool DecorationCollider::PushOutOfCircle(float cx, float cy, float r, float px, float py, float& ux,
                                         float& uy) {
    const float dx = ux - cx;
    const float dy = uy - cy;
    if (dx * dx + dy * dy >= r * r) return false;
    const float a = std::atan2(dy, dx);
    // Angle of the previous position; comparing it with the current angle tells which way round
    // the centre the unit is going.
    const float a0 = std::atan2(py - cy, px - cx);
    const float mx = ux - px;
    const float my = uy - py;
    // Half the distance moved, as an angle on the rim: m / (2 r pi) of a half turn.
    const float delta = std::sqrt(mx * mx + my * my) / (2 * r * 3.14159265f) * 3.14159265f;
    // With r 100 and a move of 10, delta is 0.05 rad, which is 5 units along the rim, so a unit
    // walking against the circle glides round it. A unit that has not moved gets delta 0 and goes
    // straight outwards.
    const float turned = a > a0 ? a + delta : a - delta;
    ux = cx + r * std::cos(turned);
    uy = cy + r * std::sin(turned);
    return true;
}

DecorationCollider::BoxPush DecorationCollider::PushOutOfBox(float cx, float cy, float hw, float hh,
                                                             float& ux, float& uy) {
    const float dx = ux - cx;
    const float dy = uy - cy;
    // Being strictly inside implies that both half sizes are above 0, so the divisions below are
    // sound. A unit already put on an edge no longer counts as inside.
    if (!(std::abs(dx) < hw && std::abs(dy) < hh)) return BoxPush::NONE;
    const float rx = std::abs(dx) / hw;
    const float ry = std::abs(dy) / hh;
    // Depth is compared relative to the half sizes: with hw 100, hh 20 and an offset of (50, 15)
    // the ratios are 0.5 and 0.75, so the unit goes to the top edge. A tie goes to the left or
    // right edge.
    if (rx >= ry) {
        // Reached with dx 0 only when dy is 0 too, the exact centre, where no side can be chosen.
        if (dx == 0) return BoxPush::NONE;
        ux = dx > 0 ? cx + hw : cx - hw;
        return BoxPush::VERTICAL_EDGE;
    }
    uy = dy > 0 ? cy + hh : cy - hh;
    return BoxPush::HORIZONTAL_EDGE;
}

void DecorationCollider::PushOut(Squad* squad, AlienManager* aliens) {
    // While the squad is entering or leaving the drone transport its heroes pass through
    // colliders; aliens are still pushed.
    const bool transport = squad && (squad->droneTransportEnterMode || squad->droneTransportExitMode);
    const float hw = width / 2;
    const float hh = height / 2;
    switch (colliderStyle) {
        case ColliderStyle::NONE:
            return;
        case ColliderStyle::CIRCLE:
            if (squad && !transport)
                for (HeroData& hd : squad->squadData)
                    PushOutOfCircle(x, y, range, hd.prevX, hd.prevY, hd.x, hd.y);
            if (aliens)
                for (const engine::Ref<Alien>& a : aliens->alienList) {
                    Alien* alien = a.Get();
                    // Mission objects and destructible props share the alien list but must keep
                    // their place, so both shapes skip them.
                    if (!alien || alien->alienData.IsMissionObject() || alien->alienData.IsDestructable())
                        continue;
                    AlienData& ad = alien->alienData;
                    PushOutOfCircle(x, y, range, ad.prevX, ad.prevY, ad.x, ad.y);
                }
            return;
        case ColliderStyle::BOX:
            break;
    }

    if (squad && !transport) {
        // The modulo keeps the index within the three squad slots.
        const HeroData& selected = squad->squadData[static_cast<size_t>(squad->selectedSquadMember) % 3];
        for (HeroData& hd : squad->squadData) {
            const float beforeX = hd.x;
            const float beforeY = hd.y;
            const BoxPush push = PushOutOfBox(x, y, hw, hh, hd.x, hd.y);
            // The push has already been applied here, so the selected hero and a follower still on
            // a detour are kept out as well; they just get no new target. Waiting for the timer
            // stops the target from being rewritten at each contact.
            if (push == BoxPush::NONE || hd.isSelected || hd.collisionAvoidTimer > 0) continue;
            // A follower walks round the side nearer to the hero it follows.
            if (push == BoxPush::HORIZONTAL_EDGE) {
                hd.collisionAvoidMode = HeroData::CollisionAvoidMode::HORIZONTAL;
                // Example: box centre 0, hw 50, selected hero at 30. The left edge is 80 away and
                // the right one 20, so the target is 50 + 80 = 130.
                const bool left = std::abs(selected.x - (x - hw)) < std::abs(selected.x - (x + hw));
                hd.collisionTargetX = left ? x - hw - HERO_AVOID_MARGIN : x + hw + HERO_AVOID_MARGIN;
                hd.collisionTargetY = beforeY;
            } else {
                hd.collisionAvoidMode = HeroData::CollisionAvoidMode::VERTICAL;
                const bool bottom = std::abs(selected.y - (y - hh)) < std::abs(selected.y - (y + hh));
                hd.collisionTargetY = bottom ? y - hh - HERO_AVOID_MARGIN : y + hh + HERO_AVOID_MARGIN;
                hd.collisionTargetX = beforeX;
            }
            hd.collisionAvoidTimer = HERO_AVOID_TIME;
        }
    }
    if (!aliens) return;
    for (const engine::Ref<Alien>& a : aliens->alienList) {
        Alien* alien = a.Get();
        if (!alien || alien->alienData.IsMissionObject() || alien->alienData.IsDestructable()) continue;
        AlienData& ad = alien->alienData;
        const BoxPush push = PushOutOfBox(x, y, hw, hh, ad.x, ad.y);
        // An alien that already has a detour keeps it until its mode is NONE again, though its
        // position is still corrected.
        if (push == BoxPush::NONE || ad.collisionAvoidMode != AlienData::CollisionAvoidMode::NONE) continue;
        // Aliens walk round the side nearer to the squad.
        const float sx = squad ? squad->x : ad.x;
        const float sy = squad ? squad->y : ad.y;
        ad.collisionAvoidModeCounter = 3;
        if (push == BoxPush::HORIZONTAL_EDGE) {
            ad.collisionAvoidMode = AlienData::CollisionAvoidMode::HORIZONTAL;
            const bool left = std::abs(sx - (x - hw)) < std::abs(sx - (x + hw));
            ad.collisionAvoidX = left ? x - hw - ALIEN_AVOID_MARGIN : x + hw + ALIEN_AVOID_MARGIN;
            // Taken after the push, so this coordinate lies on the box edge and the way to the
            // target runs along it.
            ad.collisionAvoidY = ad.y;
        } else {
            ad.collisionAvoidMode = AlienData::CollisionAvoidMode::VERTICAL;
            const bool bottom = std::abs(sy - (y - hh)) < std::abs(sy - (y + hh));
            ad.collisionAvoidY = bottom ? y - hh - ALIEN_AVOID_MARGIN : y + hh + ALIEN_AVOID_MARGIN;
            ad.collisionAvoidX = ad.x;
        }
    }
}
