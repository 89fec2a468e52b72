#pragma once

#include "engine/scene/ObjectHandle.h"
#include "state/CraftingData.h"

class HeroHelper;
class ProjectileData;

// A helper gadget placed on the playfield: a time bomb that explodes when its fuse has burnt
// down, a turret that shoots the nearest alien in range, a boss isolator that scares ordinary
// aliens nearby into fleeing, or a decoy that lures aliens away from the squad, takes their blows
// and strikes back. Each works for its lifetime, then fades out; the playfield keeps the list of
// placed gadgets, updates them and drops them once removeMe is set.
class HeroHelperData {
public:
    using CraftingType = CraftingData::CraftingType;

    // Seconds of the fade-out after the working time.
    static constexpr float LIFETIME_FADEOUT_TIME = 0.25f;

    // The fixed values of a gadget type: its sheet below "GFX/", frames per facing row, facings,
    // drawing scale, the bar's height above the position and the sprite's drop below it, and the
    // working radius (map units).
    struct GadgetLook {
        const char* sheet = "";
        int framesPerDirection = 1;
        int maxDirections = 1;
        float internalScale = 1;
        float healthBarOffsetY = 140;
        float visualOffsetY = 12;
        float baseRange = 0;
    };
    // The look of a gadget type; the empty look for every other crafting type.
    static GadgetLook GetGadgetLook(CraftingType ct);
    // Whether the type is one of the four placed gadgets.
    static bool IsGadget(CraftingType ct);

    HeroHelperData() = default;
    HeroHelperData(const HeroHelperData&) = delete;
    HeroHelperData& operator=(const HeroHelperData&) = delete;
    // Leaves the view without its logic, so that a view still in its last frame cannot reach it.
    ~HeroHelperData();

    // --- life cycle ---
    // Takes the item and the ground position; a gadget gets its working time, damage base (from
    // the squad's weapons) and radius, shakes the screen (not the bomb) and plays the drone blast.
    void Create(const CraftingData& cd, float px, float py);
    void SetUnit(engine::Ref<HeroHelper> u) { unit = u; }

    // --- per frame ---
    // The view, the clock (ten times as fast during the drone's final blast), then the gadget's
    // work: the turret shoots, the bomb explodes, the decoy lures and releases, the isolator
    // scares. dt in seconds.
    void Update(float dt);
    // An alien projectile hit the gadget for d: the number shows, and a blow from an alien costs
    // 0.1 s of working time and is struck back.
    void TakeDamage(const ProjectileData& pd, float d);

    // The helper item; its type selects the behaviour, its level the values.
    CraftingData craftingData;
    // The view.
    engine::Ref<HeroHelper> unit;
    // Seconds since placement, and the working time (the bomb's fuse).
    float lifeTime = 0;
    float maxLifeTime = 0;
    // Position on the ground and height (always 0), map units.
    float x = 0;
    float y = 0;
    float h = 0;
    // The turret's shot or the decoy's strike is running, its time left, and the turret's wait
    // before it may look for a target again (seconds).
    bool isShooting = false;
    float shootingAnimation = 0;
    float shootingCooldown = 0;
    // Damage base of the gadget's projectiles and its working radius (map units).
    float baseDamage = 0;
    float baseRange = 0;
    // Finished: the playfield destroys the view and drops the gadget.
    bool removeMe = false;
    // The bomb has gone off, or the decoy has released its aliens.
    bool triggered = false;

private:
    void UpdateTurret(float dt);
    void UpdateDecoy(float dt);
    void UpdateIsolator();
};
