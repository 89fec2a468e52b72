#include "core/GameEventManager.h"

#include <algorithm>
#include <utility>

#include "core/GameEventReceiver.h"
#include "core/GameManager.h"
#include "engine/scene/SceneObject.h"

GameEventManager* GameEventManager::instance = nullptr;

namespace {
// Enough for a busy frame, so that the queues rarely grow during play.
constexpr size_t kInitialQueueCapacity = 32;
constexpr size_t kInitialReceiverCapacity = 64;
} // namespace

GameEventManager::~GameEventManager() {
    // Objects freed without their destruction hook (program exit) must not leave the static behind.
    if (instance == this) instance = nullptr;
}

void GameEventManager::Awake() {
    if (instance) {
        Object().Destroy();
        return;
    }
    instance = this;
    InitEventSystem();
}

void GameEventManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameEventManager::InitEventSystem() {
    eventQueue.clear();
    eventQueueT2.clear();
    receiverList.clear();
    eventQueue.reserve(kInitialQueueCapacity);
    eventQueueT2.reserve(kInitialQueueCapacity);
    receiverList.reserve(kInitialReceiverCapacity);
    lockEventQueueT1 = false;
    nextReceiver = 0;
}

void GameEventManager::SendEvent(EventType et) { SendEvent(et, EventObject(), EventObject()); }

void GameEventManager::SendEvent(EventType et, EventObject o) { SendEvent(et, std::move(o), EventObject()); }

void GameEventManager::SendEvent(EventType et, EventObject o, EventObject o2) {
    std::vector<GameEvent>& queue = lockEventQueueT1 ? eventQueueT2 : eventQueue;
    queue.push_back(GameEvent{et, std::move(o), std::move(o2)});
}

void GameEventManager::Register(GameEventReceiver* r) {
    if (!r) return;
    if (std::find(receiverList.begin(), receiverList.end(), r) != receiverList.end()) return;
    receiverList.push_back(r);
}

void GameEventManager::Unregister(GameEventReceiver* r) {
    auto it = std::find(receiverList.begin(), receiverList.end(), r);
    if (it == receiverList.end()) return;
    const auto index = static_cast<size_t>(it - receiverList.begin());
    receiverList.erase(it);
    // A receiver already called this pass shifts the rest down; step back with them, so that the
    // receiver after it still gets the current event.
    if (lockEventQueueT1 && index < nextReceiver) --nextReceiver;
}

void GameEventManager::Clear() {
    eventQueue.clear();
    eventQueueT2.clear();
}

void GameEventManager::Update(float dt) {
    if (instance != this || lockEventQueueT1) return;
    const GameManager* gm = GameManager::instance;
    if (gm && gm->isLoading && !gm->showMenuLegal) return;
    Deliver();
}

void GameEventManager::Deliver() {
    lockEventQueueT1 = true;
    // Both lengths are read again on every pass: receivers register, unregister and clear the
    // queue while they handle an event.
    for (size_t i = 0; i < eventQueue.size(); ++i) {
        // Taken out of the queue, since Clear may empty it while a receiver still reads the event.
        const GameEvent ge = std::move(eventQueue[i]);
        for (nextReceiver = 0; nextReceiver < receiverList.size();) {
            GameEventReceiver* r = receiverList[nextReceiver++];
            r->OnEventReceived(ge);
        }
    }
    // Events sent meanwhile wait for the next frame; swapping keeps both buffers' capacity.
    eventQueue.clear();
    std::swap(eventQueue, eventQueueT2);
    nextReceiver = 0;
    lockEventQueueT1 = false;
}
