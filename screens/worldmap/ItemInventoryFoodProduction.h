#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/render/SpriteRenderer.h"
#include "state/FoodProductionData.h"
#include "ui/BaseItem.h"

// One dish of a production queue: the dish on a plate that fades in while it waits or cooks, and
// the remaining cooking time above it. A finished dish loses its plate and its timer; a sold one
// shrinks away until the queue box removes its card. The card keeps a copy of the dish it was made
// for and reads the live dish of the queues by its serial every frame; it never changes a dish.
//
// Made from PrefabFactory::ITEM_INVENTORY_FOOD_PRODUCTION by the queue box, which hands it to its
// grid.
class ItemInventoryFoodProduction : public BaseItem {
public:
    // Scale of the timer text.
    static constexpr float DEFAULT_TEXT_SCALE = 12;
    // Growth of the dish sprite, scale units per second.
    static constexpr float SCALE_SPEED_INITIAL = 5;
    // The reference edge the card's contents are drawn for.
    static constexpr float ITEM_SIZE = 130;
    // Fade speed of the plate and shrink speed of a finished dish's timer, per second.
    static constexpr float FADE_SPEED = 4;
    // Timer colour while a production boost runs.
    static constexpr engine::Color BOOSTED_COLOR = engine::Color::FromBytes(153, 255, 204, 255);
    static inline const std::string PLATE = "GFX/HUD/production_plate_active_128";

    // --- life cycle ---
    // The card for dish fpd at w x h card units and input depth tz.
    void Create(const FoodProductionData& fpd, float w, float h, float tz);

    // --- per frame ---
    // Dish growth or shrink, timer text, timer shrink and plate fade of a finished dish, boost
    // colour.
    void Update(float dt) override;

    // --- queries ---
    // The live dish of the queues with this card's serial, or null once it has left.
    const FoodProductionData* LiveDish() const;
    // The remaining seconds of the dish at the boost now.
    float RemainingSeconds() const;

    // --- state ---
    engine::ObjectHandle itemIcon, itemDishIcon, timerText;
    engine::Ref<engine::SpriteRenderer> dishRenderer;
    // The dish as last read from the queue.
    FoodProductionData foodProductionData;
    engine::Vec3 itemScale{0, 0, 1};
    float itemMaxScale = 0.5f;
    float scaleSpeed = SCALE_SPEED_INITIAL;
    // Opacity of the plate, 0..1.
    float dishTransperency = 0;
    // Whole seconds the timer shows.
    int visualTimer = 0;
    // Shrink factor of the timer text (1 full, 0 gone) and its full scale.
    float timerAnimation = 1;
    engine::Vec3 timerScale{DEFAULT_TEXT_SCALE, DEFAULT_TEXT_SCALE, 1};
    // Card edge / ITEM_SIZE.
    float innerScale = 1;
    bool visualProductionBoosted = false;
};
