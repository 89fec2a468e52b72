#pragma once

#include "combat/units/HeroData.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentCharacter;

// One hero's panel on the family screen: it holds the hero's card (ComponentCharacter).
class MenuComponentCharacter : public MenuBaseComponent {
public:
    void SetHeroID(HeroData::HeroID id) { heroID = id; }
    // The card, as wide as the panel less its spacers.
    void AddComponents() override;

    engine::Ref<ComponentCharacter> characterComponent;
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
};
