#pragma once

#include <string>

#include "engine/scene/ObjectHandle.h"

class Dog;
class Loot;

// The family dog in a mission: it runs with the squad, fetches loot that lies away from the heroes
// for the selected hero, and barks when it dashes off for far loot. The squad moves it
// (Squad::UpdateDogPosition); the view Dog draws it.
class DogData {
public:
    // Loot farther than this (squad and dog distances, squared, summed) is not fetched.
    static constexpr float MAX_LOOT_DIST = 700;
    // Pause before a dash, seconds; at 0 the dog dashes off at once.
    static constexpr float DOG_ACCELARTION_DELAY = 0;
    // Crystals and alien tech look this much nearer (squared distance factor).
    static constexpr float LOOT_PRIO = 0.8f;
    // Seconds between two barks.
    static constexpr float BARK_COOLDOWN = 7.5f;

    // At (px, py), facing up, with its sheet paths.
    void Create(float px, float py);
    void SetUnit(Dog* u);
    // The view's update, then the bark cool-down.
    void Update(float dt);
    // Keeps or chooses the loot to fetch, given the squad centre.
    void UpdateLootFind(float squadX, float squadY);
    // The loot the dog fetches, or null (also once its view is gone).
    Loot* Target() const { return targetLoot.Get(); }

    engine::Ref<Dog> unit;
    float x = 0;
    float y = 0;
    // Height: the drone's while the dog rides it, then 0.
    float h = 0;
    float angle = 0;
    float acceleratingTimer = 0;
    bool inTurboMode = false;
    // Through the loot's view, so that a removed item is never touched.
    engine::Ref<Loot> targetLoot;
    // Below 0 the dog may bark again.
    float barkCooldown = 0;
    std::string dogUnitSpriteSheetWalk, dogUnitSpriteSheetRun, dogUnitSpriteSheetTransport,
        dogUnitSpriteSheetAccelerating;
    float nextSplashAvailableTimer = 0;
};
