#include "combat/playfield/MapManager.h"

MapManager* MapManager::instance = nullptr;

MapManager::~MapManager() {
    if (instance == this) instance = nullptr;
}

void MapManager::Awake() {
    if (!instance) instance = this;
}

void MapManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}
