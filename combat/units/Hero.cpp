#include "combat/units/Hero.h"

#include "combat/units/HeroData.h"
#include "core/PrefabFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteLoader.h"

namespace {

// The stand-in figures, one per hero.
const char* StandInSprite(HeroData::HeroID id) {
    switch (id) {
        case HeroData::HeroID::DAUGHTER:
            return "GFX/Heroes/hero_standin_daughter";
        case HeroData::HeroID::DAD:
            return "GFX/Heroes/hero_standin_dad";
        case HeroData::HeroID::MOM:
            return "GFX/Heroes/hero_standin_mom";
        case HeroData::HeroID::NONE:
            break;
    }
    return "GFX/Heroes/hero_standin_daughter";
}

}  // namespace

void Hero::Create(HeroData* hd, Squad* p) {
    heroData = hd;
    engine::SceneObject* sprite = PrefabFactory::Create(PrefabFactory::EMPTY_SPRITE_PREFAB);
    if (!sprite) return;
    sprite->name = "HeroSprite";
    sprite->SetParent(&Object());
    sprite->transform.localPosition = {0, 0, 0};
    if (engine::SpriteRenderer* r = sprite->GetComponent<engine::SpriteRenderer>())
        r->sprite = engine::SpriteLoader::Get().LoadSprite(
            StandInSprite(hd ? hd->heroUnitID : HeroData::HeroID::NONE));
    heroSprite = sprite->Handle();
}
