#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

class Customer;
class CustomerData;

// The customers who walk onto the world map from its left edge, queue in front of a production
// building, buy one finished dish each and walk off the bottom of the map: how cooked food turns
// into cash while the player is on the map. One queue per production line; line 1 only once the
// second building is owned. Customers run once the produce-food quest is solved.
//
// The game manager drives Update (also behind a full-screen menu, so customers keep buying
// unseen); the engine skips it (enabled is off).
class CustomerManager : public engine::Behaviour {
public:
    CustomerManager() { enabled = false; }

    // Seconds between arrival checks of a line.
    static constexpr float MAX_SPAWN_DELAY = 1.25f;
    // Customer looks.
    static constexpr int LOOK_COUNT = 14;

    // Customers a line lets queue at most: 3 at the first building, 4 at the second.
    static int MaxQueue(int line) { return line + 3; }

    // --- life cycle ---
    // No customers, empty queues, customer looks 1 to 14 free.
    void Create();
    // Does nothing: the customers stand in the map holder and vanish with it.
    void Dispose() {}
    // Nothing: the customers stand in the map holder and are hidden and shown with it.
    void Show() {}
    void Hide() {}

    // --- per frame ---
    // Walks the customers, removes those gone, lets a customer come to a line every 1.25 s while it
    // has more unsold dishes than customers and room in its queue, and serves the front of each
    // queue once a dish is ready. Nothing until the produce-food quest is solved and the map is on
    // screen, and nothing while the game is held paused or the result screen is open. dt in s.
    void Update(float dt) override;
    // After the time away was settled: sends away the latest customers of each line for whom no
    // dish is left.
    void CheckRemoveCustomers();

    // --- queue ---
    // A new customer of the line, behind the last one.
    Customer* SpawnCustomer(int building, bool fastService);
    Customer* CreateCustomer(const CustomerData& cd);
    void AddCustomer(Customer* c);
    // A customer of the line has finished buying: the queue behind it moves up one place.
    void NotchUpCustomers(int building);
    // Removes the latest `amount` customers of the line at once.
    void RemoveCustomers(int building, int amount);

    // Lines that run: line 0, and line 1 once the second building is owned.
    static int ActiveLines();

    bool isActive = false;
    // Every customer on the map, in order of arrival.
    std::vector<engine::ObjectHandle> customerList;
    // Per line, the customers that have not finished buying; also the place the next one gets.
    std::array<int, 2> customerQueue{};
    // Seconds until each line next checks for a new customer.
    std::array<float, 2> spawnCheckDelay{};
    // Customer looks (1 to 14) not on the map.
    std::vector<int> idsAvailable;

private:
    // Destroys the customer's object and frees its look.
    void Release(Customer& c);
};
