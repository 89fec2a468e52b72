#pragma once

#include "engine/scene/ObjectHandle.h"

class Customer;
class CustomerManager;

// One customer's state and walk: in from the left edge of the map along the row of its production
// line, to its place in the queue, buying at the front, then straight down and off the map. A
// plain record inside its Customer; nothing of it is saved.
class CustomerData {
public:
    enum class CustomerState : int {
        STATE_NONE = 0,
        STATE_WALK_QUEUE = 1,        // walking to its place in the queue, or standing in it
        STATE_WAIT_FOR_SERVICE = 2,  // at the front, waiting for a finished dish
        STATE_RECEIVE_SERVICE = 3,   // buying
        STATE_WALK_OUT = 4,          // leaving
        STATE_END = 5,               // gone; the manager removes it
    };

    // Where customers enter and leave, map units.
    static constexpr float START_X = -32;
    static constexpr float ROW_Y_LINE_0 = 98;
    static constexpr float ROW_Y_LINE_1 = 56;
    static constexpr float COUNTER_X_LINE_0 = 138;
    static constexpr float COUNTER_X_LINE_1 = 260;
    // Each queue place is this far left of the one before.
    static constexpr float QUEUE_SPACING = 40;
    // The front counts as reached within this distance.
    static constexpr float ARRIVAL_DISTANCE = 5;
    // A customer is gone once below this height; it walks towards EXIT_Y.
    static constexpr float END_Y = -50;
    static constexpr float EXIT_Y = -80;
    static constexpr float MAX_SPEED = 40;
    // A customer who came while many dishes were ready walks faster.
    static constexpr float FAST_QUEUE_FACTOR = 1.6f;
    static constexpr float FAST_LEAVE_FACTOR = 1.2f;
    // Seconds of buying: normally, and while more than three further dishes are ready.
    static constexpr float SERVICE_SECONDS = 1;
    static constexpr float FAST_SERVICE_SECONDS = 0.5f;

    // --- life cycle ---
    // A new customer of line tb at queue place qp with look id, at the left edge of its row.
    void Create(int tb, int qp, bool fs, int id);

    // --- per frame ---
    // The state's step for dt seconds (see CustomerState); a finished purchase tells the manager
    // so that the queue behind moves up.
    void Update(float dt);
    // Starts buying: 1 s, or 0.5 s while more than three further dishes of the line are ready; the
    // line's building shows cashSpend rising from it. The cash itself is booked by the sale.
    void GetService(int cashSpend);
    // Records a step: its speed, and its direction once faster than 20 units per second.
    void SetDirection(float difX, float difY, float dt);

    // The look, 1 to 14.
    int kind = 1;
    // Ground point, map units, and the figure's height above it.
    float x = 0, y = 0, h = 0;
    // x of the front of the queue.
    float targetX = COUNTER_X_LINE_0;
    // Speed of the last step, and the top speed, map units per second.
    float movementSpeed = 0;
    float maxSpeed = MAX_SPEED;
    CustomerState customerState = CustomerState::STATE_NONE;
    // Seconds of buying left.
    float customerStateDelay = 0;
    // The production line, 0 or 1; the place in its queue (0 = front).
    int targetBuilding = 0;
    int queuePosition = 0;
    // 0 after a step to the right, 1 after a step upwards.
    int direction = 0;
    bool fastService = false;
    // The manager whose queue this customer stands in; a gone manager is skipped.
    engine::Ref<CustomerManager> manager;
};
