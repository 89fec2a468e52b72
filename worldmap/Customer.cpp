/*
 * Draws one walking customer from its CustomerData. Create picks the sheet and makes a child
 * sprite; after that Update advances the data, turns its speed into animation time, and copies
 * frame and position to the scene. CurrentFrame reads only the timer and the walking state, so it
 * can be asked at any moment.
 */
#include "worldmap/Customer.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "state/CustomerManager.h"
#include "state/PlayerData.h"
#include "ui/MenuSprites.h"
#include "worldmap/WorldMapManager.h"

std::string Customer::SheetName(int kind, int dishesSold, int roll) {
    // 451 or 951 dishes sold both leave 451 and so allow "10B"; 950 leaves 450 and does not.
    if (kind == 10 && roll == 0 && dishesSold % 500 >= 451) return "10B";
    return (kind <= 9 ? "0" : "") + std::to_string(kind);
}

void Customer::Create(const CustomerData& cd, CustomerManager* p) {
    customerData = cd;
    customerData.manager = engine::Ref<CustomerManager>(p);
    parent = engine::Ref<CustomerManager>(p);
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    // Only look 10 draws a random number; the others get 1, which never selects the special sheet.
    const int roll = cd.kind == 10 ? engine::Random::Range(0, 3) : 1;
    const std::string sheet = SheetName(cd.kind, pd ? pd->dishesSold : 0, roll);
    tilesCustomerSpriteWalk = MenuSprites::LoadSheet("GFX/Customers/worldmap_customer_" + sheet);
    animationWalkSpeed = WALK_STEP;
    if (engine::SceneObject* figure =
            MenuSprites::MakeSprite("", &Object(), {0, 0, 0}, {FIGURE_SCALE, FIGURE_SCALE, 1}))
        customerSprite = figure->Handle();
    // A step of zero seconds leaves the walk where it is but sets picture and position at once.
    Update(0);
}

int Customer::CurrentFrame() const {
    const float cycle = animationWalkSpeed * static_cast<float>(WALK_STEPS.size());
    // At 0.05 s a step the cycle lasts 0.2 s. A timer of 0.17 gives step 3, which is frame 2, or
    // frame 5 when walking away.
    int i = static_cast<int>(std::floor(std::fmod(animationTimer, cycle) / animationWalkSpeed));
    // The division can round up to 4 at the very end of a cycle, which would read past WALK_STEPS.
    i = std::clamp(i, 0, static_cast<int>(WALK_STEPS.size()) - 1);
    int frame = WALK_STEPS[static_cast<size_t>(i)];
    if (customerData.customerState >= CustomerData::CustomerState::STATE_WALK_OUT) frame += WALK_AWAY_FRAMES;
    return frame;
}

void Customer::Update(float dt) {
    if (dt > 0) customerData.Update(dt);
    // A zero timer selects step 0, the standing frame. Above the limit the legs keep pace with the
    // walk: at 75 units per second the timer runs at half speed.
    if (customerData.movementSpeed < MIN_ANIMATION_SPEED)
        animationTimer = 0;
    else
        animationTimer += customerData.movementSpeed * dt / 150;
    if (engine::SceneObject* figure = customerSprite.Get()) {
        const size_t frame = static_cast<size_t>(CurrentFrame());
        if (auto* renderer = figure->GetComponent<engine::SpriteRenderer>())
            renderer->sprite =
                frame < tilesCustomerSpriteWalk.size() ? tilesCustomerSpriteWalk[frame] : nullptr;
        figure->transform.localPosition = {0, customerData.h - visualOffsetY, 0};
    }
    Object().transform.localPosition = {customerData.x, customerData.y,
                                        WorldMapManager::GetObjectZOrder(customerData.y) - 5};
}
