/*
 * Runs the customer queues of the production lines and turns finished dishes into sales. Each
 * Update walks the customers first, then for each active line lets a newcomer in and serves
 * whoever waits at the front. customerQueue is raised by AddCustomer and lowered by
 * NotchUpCustomers when a purchase ends, or by RemoveCustomers when someone is sent away, so it
 * must stay in step with customerList. Looks are taken from idsAvailable on arrival and handed
 * back by Release.
 */
#include "state/CustomerManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefabFactory.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "state/CustomerData.h"
#include "state/FoodProductionManager.h"
#include "state/PlayerData.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"
#include "worldmap/Customer.h"
#include "worldmap/WorldMapManager.h"

namespace {

// Resolves a handle afresh on each use. An object already marked for destruction counts as gone,
// so a released customer is neither walked nor served again.
Customer* CustomerOf(const engine::ObjectHandle& h) {
    engine::SceneObject* o = h.Get();
    return o && !o->IsDestroyPending() ? o->GetComponent<Customer>() : nullptr;
}

}  // namespace

void CustomerManager::Create() {
    isActive = false;
    customerList.clear();
    customerQueue = {0, 0};
    // Zero delays make each line check for a customer on its first active frame.
    spawnCheckDelay = {0, 0};
    idsAvailable.clear();
    for (int id = 1; id <= LOOK_COUNT; ++id) idsAvailable.push_back(id);
}

int CustomerManager::ActiveLines() {
    const PlayerData* pd = GameManager::instance ? GameManager::instance->GetPlayerData() : nullptr;
    return pd && pd->productionUnlocked ? 2 : 1;
}

void CustomerManager::Update(float dt) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (!isActive) {
        const TutorialManager* tm = gm->GetTutorialManager();
        // Being on the world map matters only for this switch; once set, the flag is not cleared
        // by Update, so customers keep running elsewhere. The first walk and spawn happen on the
        // next call.
        isActive = tm &&
                   tm->HasTutorialQuestSolved(TutorialData::TutorialQuest::TUTORIAL_QUEST_PRODUCE_FOOD) &&
                   gm->IsInWorldMap();
        return;
    }
    if (gm->IsPaused() || gm->showLevelResultScreen) return;

    // The index advances only when nothing was erased, because erasing moves the next customer
    // into slot i.
    for (size_t i = 0; i < customerList.size();) {
        Customer* c = CustomerOf(customerList[i]);
        if (!c) {
            customerList.erase(customerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        c->Update(dt);
        if (c->customerData.customerState == CustomerData::CustomerState::STATE_END) {
            // The queue count is not touched here: it was already lowered when this customer
            // finished buying.
            Release(*c);
            customerList.erase(customerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    FoodProductionManager* fpm = gm->GetFoodProductionManager();
    if (!fpm) return;
    for (int line = 0; line < ActiveLines(); ++line) {
        const auto l = static_cast<size_t>(line);
        if (spawnCheckDelay[l] > 0) {
            spawnCheckDelay[l] -= dt;
        } else {
            if (customerQueue[l] < fpm->GetFoodCount(line) && customerQueue[l] < MaxQueue(line))
                SpawnCustomer(line, fpm->GetFoodReadyCount(line) > 3);
            // The wait restarts even if nobody came, so a line gains at most one customer per
            // check.
            spawnCheckDelay[l] = MAX_SPAWN_DELAY;
        }
        if (!fpm->IsFoodReadyForSale(line)) continue;
        // A copy: a sale may show a label, and nothing here may change the list while it is walked.
        const std::vector<engine::ObjectHandle> customers = customerList;
        for (const engine::ObjectHandle& h : customers) {
            Customer* c = CustomerOf(h);
            if (!c) continue;
            CustomerData& cd = c->customerData;
            // Readiness is asked again for each customer because an earlier sale in this loop may
            // have taken the last dish. A served customer keeps place 0 but leaves the waiting
            // state, so it is not served twice.
            if (cd.targetBuilding != line || cd.queuePosition != 0 ||
                cd.customerState != CustomerData::CustomerState::STATE_WAIT_FOR_SERVICE ||
                !fpm->IsFoodReadyForSale(line))
                continue;
            // The sale runs before GetService is entered, so the ready count read there is taken
            // after it.
            cd.GetService(fpm->SellNextFood(line));
        }
    }
}

Customer* CustomerManager::SpawnCustomer(int building, bool fastService) {
    int look = 0;
    if (idsAvailable.empty()) {
        look = engine::Random::Range(1, LOOK_COUNT + 1);
    } else {
        const int index = engine::Random::Range(0, static_cast<int>(idsAvailable.size()));
        look = idsAvailable[static_cast<size_t>(index)];
        idsAvailable.erase(idsAvailable.begin() + index);
    }
    CustomerData cd;
    // The count before joining is the new place: with 2 customers in line, the newcomer gets place
    // 2 and AddCustomer then raises the count to 3.
    cd.Create(building, customerQueue[static_cast<size_t>(building)], fastService, look);
    Customer* c = CreateCustomer(cd);
    if (!c) {
        idsAvailable.push_back(look);
        return nullptr;
    }
    AddCustomer(c);
    return c;
}

// Builds the customer in the map layer but does not register it; until AddCustomer runs, it is in
// neither the list nor the queue count.
Customer* CustomerManager::CreateCustomer(const CustomerData& cd) {
    auto* c = PrefabFactory::CreateWith<Customer>(PrefabFactory::CUSTOMER);
    if (!c) return nullptr;
    const WorldMapManager* wm = GameManager::instance ? GameManager::instance->GetWorldMapManager() : nullptr;
    c->Object().SetParent(wm ? wm->GetWorldMapLayer() : nullptr);
    c->Object().transform.localPosition = {cd.x, cd.y, WorldMapManager::GetObjectZOrder(cd.y)};
    c->Object().transform.localScale = {1, 1, 1};
    c->Create(cd, this);
    return c;
}

void CustomerManager::AddCustomer(Customer* c) {
    if (!c) return;
    customerList.push_back(c->Object().Handle());
    customerQueue[static_cast<size_t>(c->customerData.targetBuilding == 1 ? 1 : 0)] += 1;
}

void CustomerManager::NotchUpCustomers(int building) {
    for (const engine::ObjectHandle& h : customerList) {
        Customer* c = CustomerOf(h);
        if (!c) continue;
        CustomerData& cd = c->customerData;
        // Only those still walking or standing behind the front move up. With places 0, 1 and 2
        // taken, the last two become 0 and 1 and the count drops to 2, the place the next arrival
        // gets.
        if (cd.targetBuilding == building &&
            cd.customerState == CustomerData::CustomerState::STATE_WALK_QUEUE && cd.queuePosition > 0)
            cd.queuePosition -= 1;
    }
    if (building == 0 || building == 1) customerQueue[static_cast<size_t>(building)] -= 1;
}

void CustomerManager::CheckRemoveCustomers() {
    const FoodProductionManager* fpm =
        GameManager::instance ? GameManager::instance->GetFoodProductionManager() : nullptr;
    if (!fpm) return;
    for (int line = 0; line < ActiveLines(); ++line) {
        const int surplus = customerQueue[static_cast<size_t>(line)] - fpm->GetFoodCount(line);
        if (surplus > 0) RemoveCustomers(line, surplus);
    }
}

void CustomerManager::RemoveCustomers(int building, int amount) {
    if (building != 0 && building != 1) return;
    // Walking backwards takes the latest arrivals first and keeps the lower indices valid after an
    // erase.
    for (size_t i = customerList.size(); i-- > 0 && amount > 0;) {
        Customer* c = CustomerOf(customerList[i]);
        if (!c || c->customerData.targetBuilding != building) continue;
        Release(*c);
        customerList.erase(customerList.begin() + static_cast<std::ptrdiff_t>(i));
        customerQueue[static_cast<size_t>(building)] -= 1;
        --amount;
    }
}

void CustomerManager::Release(Customer& c) {
    // Callers must erase the list entry themselves and, if the customer had not finished buying,
    // lower the queue count.
    idsAvailable.push_back(c.customerData.kind);
    c.Object().Destroy();
}
