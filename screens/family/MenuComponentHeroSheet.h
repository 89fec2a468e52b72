#pragma once

#include "combat/units/HeroData.h"
#include "engine/scene/ObjectHandle.h"
#include "ui/MenuBaseComponent.h"

class ComponentHeroSheet;

// The hero sheet's one panel: it holds the widget (ComponentHeroSheet) that builds and runs it.
class MenuComponentHeroSheet : public MenuBaseComponent {
public:
    void SetHeroID(HeroData::HeroID id) { heroID = id; }
    void AddComponents() override;

    engine::Ref<ComponentHeroSheet> heroSheetComponent;
    HeroData::HeroID heroID = HeroData::HeroID::DAUGHTER;
};
