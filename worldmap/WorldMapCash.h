#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

// The rising amount label of the world map: a number with a currency icon above the place where
// money was earned. It shows an amount only; the amount is in the player record already. For now
// the label draws nothing: it rises for its life of 3.5 s and then destroys its own object.
class WorldMapCash : public engine::Behaviour {
public:
    // What the label shows.
    enum class Currency : int { CASH = 0, MATS_NORMAL = 1, MATS_RARE = 2, MATS_LEGENDARY = 3 };

    // Seconds the label lives: 3 shown, then 0.5 of fading.
    static constexpr float LIFE_TIME = 3.5f;

    // --- life cycle ---
    // A label of `amount`, rising at 25 units per second unless speedY is set afterwards.
    void CreateCash(int64_t amount);

    // --- per frame ---
    // Rises by speedY x dt and destroys the object at the end of its life.
    void Update(float dt) override;

    // Chosen before CreateCash.
    Currency currency = Currency::CASH;
    // The amount shown.
    int64_t cashAmount = 0;
    // Seconds since creation.
    float cashShowStatus = 0;
    // Height of the label inside its object, starts at 40.
    float cashY = 40;
    // Rise speed, units per second.
    float speedY = 25;
    bool removeMe = false;
};
