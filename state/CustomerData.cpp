/*
 * Moves one customer through its states. Create places it left of the map, Update walks it to its
 * queue place and later off the bottom, and GetService starts the purchase in between. Nothing
 * here leaves STATE_WAIT_FOR_SERVICE by itself: CustomerManager must call GetService. When buying
 * ends, Update reports back through the manager reference so that the queue can close up.
 */
#include "state/CustomerData.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "state/CustomerManager.h"
#include "state/FoodProductionManager.h"
#include "worldmap/WorldMapManager.h"
#include "worldmap/WorldMapSelectable.h"

void CustomerData::Create(int tb, int qp, bool fs, int id) {
    customerState = CustomerState::STATE_WALK_QUEUE;
    fastService = fs;
    kind = id;
    x = START_X;
    y = tb == 1 ? ROW_Y_LINE_1 : ROW_Y_LINE_0;
    targetX = tb == 1 ? COUNTER_X_LINE_1 : COUNTER_X_LINE_0;
    targetBuilding = tb;
    queuePosition = qp;
    maxSpeed = MAX_SPEED;
}

void CustomerData::Update(float dt) {
    switch (customerState) {
        case CustomerState::STATE_RECEIVE_SERVICE:
            customerStateDelay -= dt;
            if (customerStateDelay >= 0) {
                SetDirection(0, 0, dt);
                return;
            }
            // The state changes before the manager is told, so the place is given up once per
            // customer; the first step out follows in the same frame.
            customerState = CustomerState::STATE_WALK_OUT;
            if (CustomerManager* cm = manager.Get()) cm->NotchUpCustomers(targetBuilding);
            [[fallthrough]];
        case CustomerState::STATE_WALK_OUT: {
            // EXIT_Y lies beyond END_Y, so the clamp cannot stop a customer before it counts as
            // gone.
            float step = std::max(-maxSpeed * dt, EXIT_Y - y);
            if (fastService) step *= FAST_LEAVE_FACTOR;
            if (y < END_Y) customerState = CustomerState::STATE_END;
            y += step;
            SetDirection(0, step, dt);
            return;
        }
        case CustomerState::STATE_WALK_QUEUE: {
            const float d = targetX - QUEUE_SPACING * static_cast<float>(queuePosition) - x;
            if (queuePosition == 0 && d < ARRIVAL_DISTANCE)
                customerState = CustomerState::STATE_WAIT_FOR_SERVICE;
            float step = std::min(maxSpeed * dt, d);
            if (fastService) step *= FAST_QUEUE_FACTOR;
            x += step;
            SetDirection(step, 0, dt);
            return;
        }
        default:
            SetDirection(0, 0, dt);
            return;
    }
}

void CustomerData::GetService(int cashSpend) {
    customerState = CustomerState::STATE_RECEIVE_SERVICE;
    const GameManager* gm = GameManager::instance;
    const FoodProductionManager* fpm = gm ? gm->GetFoodProductionManager() : nullptr;
    customerStateDelay =
        fpm && fpm->GetFoodReadyCount(targetBuilding) > 3 ? FAST_SERVICE_SECONDS : SERVICE_SECONDS;
    const WorldMapManager* wm = gm ? gm->GetWorldMapManager() : nullptr;
    using ST = WorldMapSelectable::SelectableType;
    if (WorldMapSelectable* building =
            wm ? wm->GetSelectableByID(targetBuilding == 1 ? ST::PRODUCTION_2 : ST::PRODUCTION_1) : nullptr)
        building->ShowSales(cashSpend);
}

void CustomerData::SetDirection(float difX, float difY, float dt) {
    // A zero dt gives speed 0 instead of a division by zero.
    movementSpeed = dt > 0 ? (std::abs(difX) + std::abs(difY)) / dt : 0;
    if (movementSpeed <= 20) return;
    if (difX > 0 && std::abs(difX) > std::abs(difY))
        direction = 0;
    else if (difY > 0 && std::abs(difX) <= std::abs(difY))
        direction = 1;
}
