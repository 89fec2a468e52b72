#include "combat/units/Alien.h"

#include "combat/units/AlienManager.h"
#include "engine/scene/SceneObject.h"

void Alien::Create(const AlienData& ad, AlienManager* p) {
    alienData = ad;
    alienData.unit = engine::Ref<Alien>(this);
    parent = engine::Ref<AlienManager>(p);
}
