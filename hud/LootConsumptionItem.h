#pragma once

#include "combat/playfield/LootData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// One ingredient in the world-map HUD's loot-consumption box: its icon and a number that counts down
// from the stock held before a dish took it to the stock left, pauses 2.5 s and fades away; then it
// sets removeMe and the HUD destroys it. With the production screen closed it all runs four times
// as fast. The HUD makes it from PrefabFactory::LOOT_CONSUMPTION_ITEM, calls Create, lays it out by
// width, targetX and currentX, and retargets it with SetTarget while it is not finished.
class LootConsumptionItem : public engine::Behaviour {
public:
    // Fade speeds (status per second) and the pause after the count, seconds.
    static constexpr float FADE_IN_SPEED_MULTIPLIER = 2;
    static constexpr float FADE_OUT_SPEED_MULTIPLIER = 2;
    static constexpr float PAUSE_ON_COUNT_REACHED = 2.5f;
    // Seconds of scaled time between two count steps.
    static constexpr float COUNT_INTERVAL = 0.03f;
    // Time runs this many times as fast while the production screen is closed.
    static constexpr float CLOSED_SCREEN_SPEED = 4;

    // --- life cycle ---
    // Builds the item of lt, invisible, showing start, and starts fading it in; sets width.
    void Create(LootData::LootType lt, int start, int target);
    // A new target for a running item: it fades in again and counts on. Ignored once removeMe is set.
    void SetTarget(int target);
    // Icon white at alpha; number white with a black outline, both at alpha (0..1).
    void SetOpacity(float alpha);

    // --- per frame ---
    // Fade-in, count, pause and fade-out; dt in seconds.
    void Update(float dt) override;

    // --- state (declaration order of the design) ---
    engine::ObjectHandle consumptionIcon;
    engine::ObjectHandle consumptionCount;
    LootData::LootType lootType = LootData::LootType::NONE;
    // Icon scale: 0.45.
    float consumptionIconScale = 0.45f;
    // Measured width of the first number, reference pixels.
    float consumptionTextWidth = 0;
    // Stock before the consumption, the stock to count down to, and the stock shown.
    int startValue = 0;
    int targetValue = 0;
    int currentValue = 0;
    // Opacity driver: 0 to 1 while fading in; 6 when the count is done, shown as min(status, 1)
    // while it falls (2.5 s of pause, then 0.5 s of fade).
    float status = 0;
    bool fadeIn = false;
    bool fadeOut = false;
    // Width in the HUD's row: icon + text + 12, reference pixels.
    float width = 0;
    // Finished; the HUD destroys it.
    bool removeMe = false;
    // Layout position in the box: where it slides to and where it is.
    float targetX = 0;
    float currentX = 0;
    // Seconds until the next count step.
    float countAnimationTimer = 0;
};
