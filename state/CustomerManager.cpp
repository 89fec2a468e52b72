#include "state/CustomerManager.h"

void CustomerManager::Create() {
    customerList.clear();
    customerQueue = {0, 0};
    spawnCheckDelay = {0, 0};
    idsAvailable.clear();
    for (int id = 1; id <= 14; ++id) idsAvailable.push_back(id);
}

void CustomerManager::Dispose() {}

void CustomerManager::Update(float dt) {}

void CustomerManager::CheckRemoveCustomers() {}
