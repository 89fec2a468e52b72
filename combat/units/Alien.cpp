#include "combat/units/Alien.h"

#include "combat/units/AlienManager.h"
#include "engine/scene/SceneObject.h"

void Alien::Create(const AlienData& ad, AlienManager* p) {
    alienData = ad;
    parent = engine::Ref<AlienManager>(p);
}
