#include "combat/units/HeroHelper.h"

#include "combat/units/Squad.h"
#include "engine/scene/SceneObject.h"

void HeroHelper::Create(HeroHelperData* hhd, Squad* p) {
    heroHelperData = hhd;
    parent = engine::Ref<Squad>(p);
}
