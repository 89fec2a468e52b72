/*
 * Shows one mission objective on the playfield and keeps its picture in step with its data. Create
 * must come first: it copies the data, picks the look for the type and makes the picture, range
 * ring and progress bar. Update then advances the copied data and pushes position, tint, bar
 * length and animation frame into those scene objects. Once the data reports done, Update fades
 * out ring and bar, destroys them and grows a check mark instead. The pieces are held by handles
 * that are resolved again at each use, so one that is gone is skipped.
 */
#include "combat/playfield/MissionObject.h"

#include <algorithm>
#include <cmath>

#include "combat/playfield/MissionObjectManager.h"
#include "combat/playfield/PlayfieldManager.h"
#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuSprites.h"

namespace {

using Type = MissionObjectData::MissionObjectType;
using DT = Decoration::DecorationType;

// What differs between the mission types: the picture, how far it is lowered, the height at which
// bar and check mark sit, and the collider to create.
struct Look {
    const char* sprite;
    float visualOffsetY, objectHeight;
    DT collider;
};

// Indexed by the type's value.
constexpr Look kLooks[] = {
    {"GFX/MissionObjects/object_mission_radio", 22, 140, DT::MISSION_RADIO},
    {"GFX/MissionObjects/object_mission_pc", 30, 152, DT::MISSION_PC},
    {"GFX/MissionObjects/object_mission_energy", 48, 256, DT::MISSION_ENERGY},
    {"GFX/MissionObjects/object_mission_market", 16, 250, DT::MISSION_BOOTH},
    {"GFX/MissionObjects/object_mission_data", 20, 160, DT::MISSION_DATA},
    {"GFX/MissionObjects/object_mission_toxin", 30, 200, DT::MISSION_CONVERTER},
};

// Shared by both bars; their sizes are divided by 32 to get a scale for it.
constexpr const char* kBarSprite = "GFX/HUD/white32x32_bottom_left";

// Does nothing when the handle no longer resolves or its object has no sprite renderer, so Update
// can go on tinting after the pieces are destroyed.
void Tint(engine::ObjectHandle h, engine::Color c) {
    engine::SceneObject* o = h.Get();
    if (auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr) r->color = c;
}

}  // namespace

void MissionObject::ApplySettings(const engine::ComponentSettings& settings) {
    engine::ReadSetting(settings, "hasAnimation", hasAnimation);
    engine::ReadSetting(settings, "animation", animationPath_);
    engine::ReadSetting(settings, "maxAnimationFrames", maxAnimationFrames);
    engine::ReadSetting(settings, "animationFrameDuration", animationFrameDuration);
}

// Scale of a full fill: the outer bar's width less one spacer at each end. It reads the width
// multiplier, so Create has to set that before making the inner bar.
float MissionObject::FillWidth() const {
    return (DEFAULT_PROGRESS_BAR_WIDTH * progressBarWidthMultiplier - 2 * PROGRESS_BAR_SPACER) / 32;
}

float MissionObject::FillHeight() const {
    return (DEFAULT_PROGRESS_BAR_HEIGHT * progressBarHeightMultiplier - 2 * PROGRESS_BAR_SPACER) / 32;
}

void MissionObject::Create(const MissionObjectData& md, MissionObjectManager* p) {
    missionObjectData = md;
    // Has to follow the copy, which would otherwise overwrite it with the caller's value.
    missionObjectData.unit = engine::Ref<MissionObject>(this);
    parent = engine::Ref<MissionObjectManager>(p);
    const MissionObjectData& d = missionObjectData;
    decorationType = DT::NONE;

    const int t = static_cast<int>(d.mType);
    std::string path;
    // A type outside the table leaves the path empty, the collider type NONE, and both offsets at
    // the values they had.
    if (t >= 0 && t < static_cast<int>(std::size(kLooks))) {
        const Look& look = kLooks[t];
        path = look.sprite;
        visualOffsetY = look.visualOffsetY;
        objectHeight = look.objectHeight;
        decorationType = look.collider;
    }
    mySprite = MenuSprites::Load(path);
    rangeIndicatorFadeOut = 1;
    engine::SceneObject* picture =
        MenuSprites::MakeSprite("", &Object(), {0, d.h - visualOffsetY, 0}, {1, 1, 1});
    if (picture) {
        picture->name = "MissionObjectSprite";
        missionObjectSprite = picture->Handle();
        missionObjectSpriteRenderer = picture->GetRef<engine::SpriteRenderer>();
        // The sheet's second frame is the starting picture, so a sheet of fewer than two frames
        // falls back to the still sprite.
        if (hasAnimation && !animationPath_.empty())
            missionObjectAnimation = MenuSprites::LoadSheet(animationPath_);
        if (engine::SpriteRenderer* r = missionObjectSpriteRenderer.Get())
            r->sprite =
                hasAnimation && missionObjectAnimation.size() > 1 ? missionObjectAnimation[1] : mySprite;
    }

    const GameManager* gm = GameManager::instance;
    if (PlayfieldManager* pf = gm ? gm->playfieldManager.Get() : nullptr)
        pf->CreateDecorationCollider(decorationType, d.x, d.y - visualOffsetY);

    const float range = d.effectRange;
    // A range of 128 gives an x scale of 2; y is divided by RANGE_MOD_Y as well, which makes the
    // ring an ellipse. Kept in a field because the fade in Update multiplies this full size.
    ringScale_ = {range / 64, range / 64 / GameManager::RANGE_MOD_Y, 1};
    if (engine::SceneObject* ring =
            MenuSprites::MakeSprite("GFX/Dummy/tutorial_pointer", &Object(), {0, 0, range * 0.01f + 0.1f},
                                    ringScale_, {1, 1, 1, 0.5f})) {
        ring->name = "RangeIndicator";
        impactRangeIndicator = ring->Handle();
    }

    // Larger goals get larger bars, up to a cap. A maxValue of 20 gives a width factor of 1.25,
    // while 40 would give 2.25 and is held at 2; the height factor stops at 1.1.
    progressBarWidthMultiplier = std::min(d.maxValue / 20 + 0.25f, 2.0f);
    progressBarHeightMultiplier = std::min(d.maxValue / 30 + 0.4f, 1.1f);
    const float barW = DEFAULT_PROGRESS_BAR_WIDTH * progressBarWidthMultiplier;
    const float barH = DEFAULT_PROGRESS_BAR_HEIGHT * progressBarHeightMultiplier;
    // The bars hang under the picture rather than under this object, so they move along when d.h
    // changes the picture's height.
    engine::SceneObject* holder = missionObjectSprite.Get();
    if (engine::SceneObject* outer =
            MenuSprites::MakeSprite(kBarSprite, holder, {-0.5f * barW, objectHeight + 24, -0.1f},
                                    {barW / 32, barH / 32, 1}, {0.25f, 0.3f, 0.25f, 0.75f}))
        progressBarOuter = outer->Handle();
    if (engine::SceneObject* inner = MenuSprites::MakeSprite(
            kBarSprite, holder,
            {PROGRESS_BAR_SPACER - 0.5f * barW, PROGRESS_BAR_SPACER + objectHeight + 24, -0.2f},
            {FillWidth(), FillHeight(), 1}, {0.5f, 1, 0.5f, 0.75f}))
        progressBarInner = inner->Handle();
    hasRangeIndicator = impactRangeIndicator.IsValid();
    hasProgressBar = progressBarOuter.IsValid() && progressBarInner.IsValid();
}

void MissionObject::Update(float dt) {
    MissionObjectData& d = missionObjectData;
    // The data moves first, so everything below shows this frame's values.
    d.Update(dt);
    Object().transform.localPosition = {d.x, d.y, PlayfieldManager::GetObjectZOrder(d.y)};
    if (engine::SceneObject* picture = missionObjectSprite.Get())
        picture->transform.localPosition = {0, d.h - visualOffsetY, 0};

    // The shown balance eases toward the model's: a rise only while it stays at or short of the
    // target, a fall always.
    const float target = static_cast<float>(d.visualInfluence);
    if (visualInfluence < target) {
        if (visualInfluence + 2.5f * dt <= target) visualInfluence += 2.5f * dt;
    } else if (visualInfluence > target) {
        visualInfluence -= 2.5f * dt;
    }

    if (hasRangeIndicator && rangeIndicatorFadeOut > 0) {
        // The sign picks the colour and the size its strength: 2 gives (0.5, 1, 0.5), a green
        // ring, and -2 gives (1, 0.5, 0.5), a red one.
        const float b = visualInfluence;
        if (b > 0)
            Tint(impactRangeIndicator, {1 - 0.25f * b, 1, 1 - 0.25f * b, 0.5f});
        else if (b < 0)
            Tint(impactRangeIndicator, {1, 1 + 0.25f * b, 1 + 0.25f * b, 0.5f});
        else
            Tint(impactRangeIndicator, {1, 1, 1, 0.5f});
    }

    if (d.done) {
        // Falls from 1 to 0 while dt adds up to 1. Ring size and bar opacity both follow it.
        rangeIndicatorFadeOut = std::max(rangeIndicatorFadeOut - dt, 0.0f);
        const float fade = rangeIndicatorFadeOut;
        Tint(progressBarOuter, {0.25f, 0, 0, 0.75f * fade});
        Tint(progressBarInner, {0.5f, 1, 0.5f, 0.75f * fade});
        if (engine::SceneObject* ring = impactRangeIndicator.Get())
            ring->transform.localScale = {ringScale_.x * fade, ringScale_.y * fade, 1};
        // Clearing both flags makes this run once and also ends the tinting and the fill update
        // elsewhere in Update.
        if (fade <= 0 && (hasRangeIndicator || hasProgressBar)) {
            for (engine::ObjectHandle* h : {&impactRangeIndicator, &progressBarOuter, &progressBarInner}) {
                if (engine::SceneObject* o = h->Get()) o->Destroy();
                *h = {};
            }
            hasRangeIndicator = false;
            hasProgressBar = false;
        }
        // The flag is set before the sprite is made, so creation is tried only once even if it
        // yields nothing.
        if (!hasVisualDone) {
            hasVisualDone = true;
            if (engine::SceneObject* check = MenuSprites::MakeSprite("GFX/MissionObjects/check", &Object(),
                                                                     {0, objectHeight, 0}, {0, 0, 1}))
                doneSprite = check->Handle();
        }
        // Grows by 4 per unit of dt, so a rise of 0.6 takes 0.15.
        doneScale = std::min(doneScale + 4 * dt, 0.6f);
        if (engine::SceneObject* check = doneSprite.Get())
            check->transform.localScale = {doneScale, doneScale, 1};
    }

    // The two limits must be above 0 because one is a divisor and the other a modulus. With 4
    // frames of 0.25, a timer of 1.3 gives step 5 and so frame 1. A frame beyond the loaded sheet
    // keeps the current sprite.
    if (hasAnimation && maxAnimationFrames > 0 && animationFrameDuration > 0) {
        animationTimer += dt;
        const size_t frame = static_cast<size_t>(std::floor(animationTimer / animationFrameDuration)) %
                             static_cast<size_t>(maxAnimationFrames);
        if (engine::SpriteRenderer* r = missionObjectSpriteRenderer.Get();
            r && frame < missionObjectAnimation.size())
            r->sprite = missionObjectAnimation[frame];
    }

    // Half of maxValue reached gives half of FillWidth; a negative status is shown as an empty
    // bar.
    if (hasProgressBar)
        if (engine::SceneObject* fill = progressBarInner.Get())
            fill->transform.localScale = {std::max(d.effectStatus / d.maxValue, 0.0f) * FillWidth(),
                                          FillHeight(), 1};
}
