/*
 * Draws a placed gadget from the state its logic object holds. Create links the two both ways and
 * builds the sprite and the bar as child objects. Each Update then derives frame, mirroring, size,
 * fade and bar from lifeTime, maxLifeTime and isShooting, which it only reads. The logic resets
 * animationTimer from outside when a shot or strike begins, and it clears heroHelperData when it
 * is destroyed.
 */
#include "combat/units/HeroHelper.h"

#include <algorithm>
#include <cmath>

#include "combat/units/AlienData.h"
#include "combat/units/HeroHelperData.h"
#include "combat/units/Squad.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

using CT = CraftingData::CraftingType;

// The fade in Update starts from the same 0.75 alpha, written there as a number, so both places
// must change together.
constexpr engine::Color kFrame{0.25f, 0, 0, 0.75f};
constexpr engine::Color kFill{1, 0, 0, 0.75f};

// Prefers the game manager's frame time and falls back to dt when there is no manager or its value
// is not positive.
float RawFrameTime(float dt) {
    const GameManager* gm = GameManager::instance;
    return gm && gm->GetFrameTime() > 0 ? gm->GetFrameTime() : dt;
}

// Negative times count as 0, which keeps the modulo results below from turning negative.
int FloorDiv(float t, float step) { return static_cast<int>(std::floor(std::max(t, 0.0f) / step)); }

}  // namespace

// The result is pose offset o plus animation step c plus the start of the facing's row. A shooting
// turret in row 1 at animationTimer 0.15 gives 2 + 1 + 1 * 4 = 7.
int HeroHelper::Frame(int craftingType, float lifeTime, float animationTimer, bool shooting, int row,
                      int framesPerDirection) {
    const auto type = static_cast<CT>(craftingType);
    int o = 0, c = 0;
    if (type == CT::HELPER_TIME_BOMB) {
        // The blink runs on lifeTime, not on the animation clock: it switches every 0.4 s at first
        // and every 0.2 s from 1.2 s on.
        c = lifeTime < 1.2f ? FloorDiv(lifeTime, 0.4f) % 2 : FloorDiv(lifeTime, 0.2f) % 2;
    } else if (type == CT::HELPER_AUTO_TURRET) {
        o = shooting ? 2 : 0;
        c = FloorDiv(animationTimer, 0.1f) % 2;
    } else if (type == CT::HELPER_DECOY) {
        static constexpr int kIdle[4] = {0, 1, 2, 1};
        o = shooting ? 3 : 0;
        // Idle swings 0, 1, 2, 1 in 0.6 s. The strike alternates frames 3 and 4, past the three
        // idle ones, which works because the decoy has a single facing row.
        c = shooting ? FloorDiv(animationTimer, 0.1f) % 2 : kIdle[FloorDiv(animationTimer, 0.15f) % 4];
    } else if (type == CT::HELPER_BOSS_ISOLATOR) {
        // The lower bound of 1 prevents a modulo by zero.
        c = FloorDiv(animationTimer, 0.1f) % std::max(framesPerDirection, 1);
    }
    return o + c + row * framesPerDirection;
}

void HeroHelper::Create(HeroHelperData* hhd, Squad* p) {
    parent = engine::Ref<Squad>(p);
    heroHelperData = hhd;
    internalScale = 1;
    if (!hhd) return;
    // The logic needs this link to drive the view and to detach itself in its destructor.
    hhd->SetUnit(engine::Ref<HeroHelper>(this));
    const HeroHelperData::GadgetLook look = HeroHelperData::GetGadgetLook(hhd->craftingData.craftingType);
    if (*look.sheet) tilesSprite = MenuSprites::LoadSheet(look.sheet);
    framesPerDirection = look.framesPerDirection;
    maxDirections = look.maxDirections;
    internalScale = look.internalScale;
    healthBarOffsetY = look.healthBarOffsetY;
    visualOffsetY = look.visualOffsetY;

    if (engine::SceneObject* s = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB)) {
        s->name = "HelperSprite";
        s->SetParent(&Object());
        s->transform.localPosition = {0, -visualOffsetY, 0};
        // Starts at zero size, so nothing shows until Update grows the sprite in.
        s->transform.localScale = {0, 0, 1};
        helperSprite = s->Handle();
        helperSpriteRenderer = s->GetRef<engine::SpriteRenderer>();
        if (auto* r = helperSpriteRenderer.Get())
            r->sprite = tilesSprite.empty() ? nullptr : tilesSprite.front();
    }
    healthBarWidthMultiplier = healthBarHeightMultiplier = 1;
    const auto bar = [&](const char* name, engine::Vec3 at, engine::Vec3 scale, engine::Color c) {
        engine::SceneObject* o =
            MenuSprites::MakeSprite("GFX/HUD/white32x32_bottom_left", &Object(), at, scale, c);
        if (!o) return engine::ObjectHandle();
        o->name = name;
        return o->Handle();
    };
    // With the 32-pixel sprite the frame is 4 * 32 = 128 by 16 and the fill 122 by 10, which
    // leaves a 3-pixel border on each side.
    healthBarOuter = bar("HelperBarOuter", {-64, healthBarOffsetY, -0.01f}, {4, 0.5f, 1}, kFrame);
    healthBarInner = bar("HelperBarInner", {-61, healthBarOffsetY + 3, -0.02f}, {3.8125f, 0.3125f, 1}, kFill);
    visualHealthBarStatus = 1;
}

void HeroHelper::SetMovementVector(float difX, float difY) {
    direction = AlienData::FacingOf(difX, difY, direction);
}

void HeroHelper::Update(float dt) {
    const HeroHelperData* hhd = heroHelperData;
    if (!hhd) return;
    animationTimer += dt;
    // Facing is limited to what the sheet has, so gadgets with one facing stay at row 0. Facing 3
    // (right) has no row of its own: it uses row 2 (left) mirrored.
    const int f = std::min(direction, std::max(maxDirections - 1, 0));
    const int row = std::min(f, 2);
    const bool mirrored = f > 2;
    const int frame = Frame(static_cast<int>(hhd->craftingData.craftingType), hhd->lifeTime, animationTimer,
                            hhd->isShooting, row, framesPerDirection);
    engine::SceneObject* sprite = helperSprite.Get();
    // The clamp keeps a frame beyond a shorter sheet from reading outside the vector.
    if (auto* r = helperSpriteRenderer.Get(); r && !tilesSprite.empty())
        r->sprite =
            tilesSprite[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(tilesSprite.size()) - 1))];
    if (mirrored != invertSpriteStatus) invertSpriteStatus = mirrored;

    float scale = internalScale;
    // Grows in over the first 0.25 s: at 0.1 s the sprite has 40% of its full scale.
    if (hhd->lifeTime < 0.25f) scale = hhd->lifeTime * 4 * internalScale;
    if (hhd->lifeTime > hhd->maxLifeTime) {
        // Alpha falls from 1 to 0 in 0.25 s, the same span as LIFETIME_FADEOUT_TIME, after which
        // the logic asks for removal. At 0.1 s past the working time it is 0.6, and the bar's is
        // 0.45.
        const float a = std::max(1 - 4 * (hhd->lifeTime - hhd->maxLifeTime), 0.0f);
        if (auto* r = helperSpriteRenderer.Get()) r->color = {1, 1, 1, a};
        for (const auto& [h, c] : {std::pair{healthBarInner, kFill}, std::pair{healthBarOuter, kFrame}})
            if (engine::SceneObject* o = h.Get())
                if (auto* r = o->GetComponent<engine::SpriteRenderer>())
                    r->color = {c.r, c.g, c.b, 0.75f * a};
    }
    if (sprite) sprite->transform.localScale = {invertSpriteStatus ? -scale : scale, scale, 1};

    // Share of working time left; a gadget without working time counts as used up, which avoids
    // dividing by zero.
    const float target = 1 - std::min(hhd->maxLifeTime > 0 ? hhd->lifeTime / hhd->maxLifeTime : 1.0f, 1.0f);
    // The bar only ever shrinks, by at most 2 per second, so a sudden loss of time slides down
    // instead of jumping.
    if (visualHealthBarStatus > target)
        visualHealthBarStatus = std::max(visualHealthBarStatus - 2 * RawFrameTime(dt), target);
    if (engine::SceneObject* fill = healthBarInner.Get())
        fill->transform.localScale = {visualHealthBarStatus * 122 / 32, 10.0f / 32, 1};
}
