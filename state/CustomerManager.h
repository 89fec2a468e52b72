#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

// The customers who walk up to the production buildings and buy finished dishes. No customers
// walk yet.
//
// The game manager drives Update; the engine skips it (enabled is off).
class CustomerManager : public engine::Behaviour {
public:
    CustomerManager() { enabled = false; }

    // --- life cycle ---
    // No customers, empty queues, customer ids 1 to 14 free.
    void Create();
    // Does nothing: the customers stand in the map holder and vanish with it.
    void Dispose();

    // --- per frame ---
    // Does nothing yet: no customer comes. dt in seconds.
    void Update(float dt) override;
    // Called after the time away is settled; does nothing yet, as there are no customers.
    void CheckRemoveCustomers();
    // A full-screen menu opens or closes over the map; nothing to show or hide yet, as there are
    // no customers.
    void Show() {}
    void Hide() {}

    // Every customer on the map, in order of arrival.
    std::vector<engine::ObjectHandle> customerList;
    // Customers waiting at line 0 and line 1.
    std::array<int, 2> customerQueue{};
    // Seconds until each line next checks for a new customer.
    std::array<float, 2> spawnCheckDelay{};
    // Customer looks (1 to 14) not on the map.
    std::vector<int> idsAvailable;
};
